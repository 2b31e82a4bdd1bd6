// The country lookup's reply on any bytes: it is used or refused with a reason, never a fault.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/sdk/http_country_lookup.h"
#include "tests/fuzz/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto location = engine::sdk::HttpCountryLookup::parseReply(fuzz::text(data, size), error);
    if (location.has_value() == !error.empty() || (location && location->country.empty())) {
        std::abort();
    }
    return 0;
}
