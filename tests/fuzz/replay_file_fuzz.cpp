// A replay file on any bytes: it is read or refused with a reason, never a fault, and what is read
// writes back to bytes that read the same. The input's last eight bytes are replaced by the checksum
// of the rest, so the fuzzer gets past the check that would otherwise refuse almost every input.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/automation/replay_codec.h"
#include "tests/fuzz/fuzz_folder.h"

namespace {

constexpr std::size_t kChecksumBytes = 8;

std::string signedInput(std::string_view bytes) {
    std::string out(bytes);
    if (out.size() < kChecksumBytes) {
        return out;
    }
    const std::size_t body = out.size() - kChecksumBytes;
    const std::uint64_t checksum = engine::automation::replayChecksum(std::string_view(out).substr(0, body));
    for (std::size_t i = 0; i < kChecksumBytes; ++i) {
        out[body + i] = static_cast<char>(checksum >> (8 * i));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    const std::string input = signedInput(fuzz::text(data, size));
    const engine::automation::ReplayReadResult read = engine::automation::decodeReplay(input);
    if (read.replay.has_value() == !read.error.empty()) {
        std::abort();
    }
    if (!read.replay) {
        return 0;
    }
    const std::string written = engine::automation::encodeReplay(*read.replay);
    const engine::automation::ReplayReadResult again = engine::automation::decodeReplay(written);
    if (!again.replay || engine::automation::encodeReplay(*again.replay) != written) {
        std::abort();
    }
    return 0;
}
