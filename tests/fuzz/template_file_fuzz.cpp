// Template files on any bytes: the loader builds the template whole or names its problems and builds
// nothing, without a fault.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "tests/fuzz/content_fixture.h"
#include "tests/fuzz/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::ContentFixture& content = fuzz::ContentFixture::instance();
    const std::filesystem::path file = content.assets() / "Fuzz.json";
    fuzz::writeFile(file, fuzz::text(data, size));
    engine::Scene scene("FuzzTemplates", -1);
    std::vector<std::string> problems;
    const engine::GameObject* root = content.loader().buildTemplateFile(file, "Fuzz.json", scene, problems);
    if ((root == nullptr) == problems.empty()) {
        std::abort();
    }
    return 0;
}
