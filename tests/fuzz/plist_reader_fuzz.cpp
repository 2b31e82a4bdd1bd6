// The property-list reader on any bytes: it must refuse or read them without a fault, and whatever it
// reads must be written and read back to the same values, written the same way the second time.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/io/plist_codec.h"
#include "engine/io/plist_value.h"
#include "tests/fuzz/fuzz_folder.h"

using engine::io::Hashtable;
using engine::io::PlistCodec;
using engine::io::PlistValue;

namespace {

[[noreturn]] void fault(const char* what, const std::string& written) {
    std::fprintf(stderr, "%s\n--- written ---\n%s\n", what, written.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool s_quiet = (fuzz::quietLog(), true);
    (void)s_quiet;
    Hashtable first;
    if (!PlistCodec::parse(fuzz::text(data, size), first)) {
        return 0;
    }
    std::string written;
    if (!PlistCodec::write(first, written)) {
        fault("a document the reader accepted could not be written", written);
    }
    Hashtable second;
    if (!PlistCodec::parse(written, second)) {
        fault("the written document does not read back", written);
    }
    std::string rewritten;
    if (!PlistCodec::write(second, rewritten) || rewritten != written) {
        fault("the document read back is written differently", written);
    }
    // Not-a-number never equals itself; the identical second writing above covers such documents.
    if (!(PlistValue(first) == PlistValue(second)) && written.find("nan") == std::string::npos) {
        fault("the document read back holds other values", written);
    }
    return 0;
}
