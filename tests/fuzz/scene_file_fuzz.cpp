// Scene files on any bytes: the loader builds the scene or names its problems, without a fault.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "tests/fuzz/content_fixture.h"
#include "tests/fuzz/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::ContentFixture& content = fuzz::ContentFixture::instance();
    fuzz::writeFile(content.scenesFolder() / "Fuzz.scene.json", fuzz::text(data, size));
    engine::Scene scene("Fuzz", -1);
    const std::vector<std::string> problems = content.loader().buildScene("Fuzz", scene);
    (void)problems;
    return 0;
}
