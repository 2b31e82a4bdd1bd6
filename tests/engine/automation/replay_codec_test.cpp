/*
 * Checks that a replay decodes to what was encoded, stays small, and is refused with a stated
 * reason when its bytes or counts are wrong. The tests start from sampleReplay and break it at one
 * of two stages: in the Replay before encodeReplay, so the checksum already fits, or in the
 * encoded bytes, which need resigned to get past the checksum. decodeReplay sets replay on success
 * and otherwise leaves the reason in error.
 */
#include "engine/automation/replay_codec.h"

#include <bit>
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace engine::automation {
namespace {

using Kind = ReplayEvent::Kind;

// Later tests search the encoded bytes for its texts and count its parts, so a change here moves
// what they expect: 5 steps, 11 events and 3 figures. Frame 5, equal to the number of steps, is
// still accepted for an event.
Replay sampleReplay() {
    Replay replay;
    replay.gameVersion = "1.2.3";
    replay.contentHash = 0xfeedfacecafebeefull;
    replay.seed = 42;
    replay.host = "bot";
    replay.hostArgument = "0-MainMissions-0";
    replay.title = "Old Town";
    replay.wallClockMillis = 1798900000123;
    replay.utcOffsetMinutes = -300;
    replay.screen = {1560, 720};
    // The explicit length 21 keeps the zero byte inside the text. Without it the string would end
    // after its first 7 characters, and the round trip would not show that file bytes may hold
    // zeros.
    replay.files.push_back({"GameStateData.plist", std::string("<plist>\0bytes</plist>", 21)});
    replay.steps = {1.0f / 60.0f, 1.0f / 60.0f, 0.02f, 1.0f / 60.0f, 0.0f};
    replay.events.push_back({Kind::PointerDown, 0, 3, {640.5f, 360.25f}, {}, 0.0f, "", ""});
    replay.events.push_back({Kind::PointerMove, 2, 3, {-10.0f, 1e6f}, {}, 0.0f, "", ""});
    replay.events.push_back({Kind::PointerUp, 2, 3, {1.0f, 2.0f}, {}, 0.0f, "", ""});
    replay.events.push_back({Kind::PointerCancel, 3, -1, {}, {}, 0.0f, "", ""});
    replay.events.push_back({Kind::KeyPress, 3, 0, {}, {}, 0.0f, "Space", ""});
    replay.events.push_back({Kind::KeyRelease, 4, 0, {}, {}, 0.0f, "Space", ""});
    replay.events.push_back({Kind::KeyTap, 4, 0, {}, {}, 0.0f, "P", ""});
    replay.events.push_back({Kind::Slider, 4, 0, {}, {}, 6.0f, "Canvas/Zoom Slider", ""});
    replay.events.push_back({Kind::Screen, 5, 0, {}, {800, 600}, 0.0f, "", ""});
    replay.events.push_back({Kind::Scene, 5, 0, {}, {}, 0.0f, "IntroScene", ""});
    replay.events.push_back({Kind::Action, 5, 0, {}, {}, 0.0f, "select", "0-MainMissions-0"});
    replay.outcomes.push_back({"0-MainMissions-0", {{"won", 1}, {"kills", 3}, {"moneyPaid", -5}}});
    return replay;
}

// Gives altered bytes a sound checksum again, so a test reaches the check behind it.
std::string resigned(std::string bytes) {
    // The last 8 bytes are the checksum of the bytes before them, so the input must be at least 8
    // long.
    const std::string body = bytes.substr(0, bytes.size() - 8);
    const std::uint64_t checksum = replayChecksum(body);
    for (int i = 0; i < 8; ++i) {
        // Lowest byte first: a checksum ending in 0x0102 stores 0x02 and then 0x01.
        bytes[body.size() + i] = static_cast<char>(checksum >> (8 * i));
    }
    return bytes;
}

// The bytes of a replay whose field at `marker` (a text the sample holds once) is preceded by its
// length; replaces the length byte with `lengthBytes`.
std::string withLengthOf(const std::string& bytes, const std::string& marker,
                         const std::string& lengthBytes) {
    // The marker must be present and its old length must take one byte, as 3 does for "won". The
    // new length may take more, and the text after it then shifts.
    const std::size_t at = bytes.find(marker);
    std::string out = bytes;
    out.replace(at - 1, 1, lengthBytes);
    return resigned(out);
}

TEST(ReplayCodec, a_replay_reads_back_as_it_was_written) {
    const Replay replay = sampleReplay();
    ReplayReadResult read = decodeReplay(encodeReplay(replay));
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(*read.replay, replay);
}

TEST(ReplayCodec, five_minutes_of_a_finger_moving_every_frame_take_well_under_a_megabyte) {
    Replay replay = sampleReplay();
    // 5 * 60 * 60 is 18000 frames, or 300 seconds at 60 a second. The limit of 300 KiB below
    // leaves about 17 bytes for a frame's step and event together.
    replay.steps.assign(5 * 60 * 60, 1.0f / 60.0f);
    replay.events.clear();
    for (std::uint32_t frame = 0; frame < replay.steps.size(); ++frame) {
        const float x = 100.0f + static_cast<float>(frame % 500) * 0.37f;
        replay.events.push_back({Kind::PointerMove, frame, 1, {x, 300.0f + x / 3.0f}, {}, 0.0f, "", ""});
    }
    const std::string bytes = encodeReplay(replay);
    EXPECT_LT(bytes.size(), 300u * 1024u);
    ReplayReadResult read = decodeReplay(bytes);
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(read.replay->events.size(), replay.events.size());
}

TEST(ReplayCodec, a_damaged_or_hostile_file_is_refused_with_its_reason) {
    const std::string good = encodeReplay(sampleReplay());
    // Splitting here puts "extra" ahead of the checksum, so the last 8 bytes are still the
    // checksum's place when resigned fills them.
    const std::size_t checksumAt = good.size() - 8;
    struct Case {
        const char* name;
        std::function<std::string()> bytes;
        const char* error;
    };
    // Lengths are written 7 bits to a byte, lowest first, with the top bit meaning that more
    // follow: ff 7f is 127 + 127 * 128 = 16383, and a run of twelve ff bytes has no end. The 0x3f
    // given to "won" claims 63 bytes, more than remain.
    const Case cases[] = {
        {"empty", [] { return std::string(); }, "it is not a replay"},
        {"another kind of file", [] { return std::string("<?xml version=\"1.0\"?><plist/>"); },
         "it is not a replay"},
        {"the tag alone", [] { return std::string("SSREPLAY"); }, "it is cut short"},
        {"cut short", [&] { return good.substr(0, good.size() / 2); }, "it is damaged or cut short"},
        {"one byte changed",
         [&] {
             std::string bytes = good;
             bytes[good.size() / 2] ^= 0x40;
             return bytes;
         },
         "it is damaged or cut short (its checksum does not match)"},
        {"a later format",
         [&] {
             std::string bytes = good;
             // The format number follows the 8 characters of the tag, so it is at offset 8.
             bytes[8] = 9;
             return resigned(bytes);
         },
         "it is in replay format 9; this game reads format 1"},
        {"bytes after its end",
         [&] { return resigned(good.substr(0, checksumAt) + "extra" + good.substr(checksumAt)); },
         "it has bytes after its end"},
        {"a text longer than its file", [&] { return withLengthOf(good, "won", "\x3f"); },
         "it ends inside its figure's name"},
        {"a text over its limit", [&] { return withLengthOf(good, "Old Town", std::string("\xff\x7f", 2)); },
         "its title (16383) is over the limit of 256"},
        {"a number that never ends", [&] { return withLengthOf(good, "Old Town", std::string(12, '\xff')); },
         "its title is not a number"},
        {"a file name with a folder",
         [&] {
             std::string bytes = good;
             // Both names are 19 characters, so the length in front still holds and the check of
             // the name itself is what refuses.
             bytes.replace(bytes.find("GameStateData.plist"), 19, "../../etc/passwd.xx");
             return resigned(bytes);
         },
         "its file name \"../../etc/passwd.xx\" is not a plain name"},
        {"a frame step of infinity",
         [&] {
             std::string bytes = good;
             const float step = 1.0f / 60.0f;
             char raw[4];
             std::memcpy(raw, &step, 4);
             // The search relies on steps being stored as raw 4-byte floats in this machine's byte
             // order; it finds the sample's first step.
             const std::size_t at = bytes.find(std::string(raw, 4));
             const float infinity = std::bit_cast<float>(0x7f800000u);
             std::memcpy(bytes.data() + at, &infinity, 4);
             return resigned(bytes);
         },
         "its frame step is not a finite number"},
    };
    for (const Case& c : cases) {
        ReplayReadResult read = decodeReplay(c.bytes());
        EXPECT_FALSE(read.replay) << c.name;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.name << ": " << read.error;
    }
}

TEST(ReplayCodec, counts_and_events_outside_the_run_are_refused) {
    struct Case {
        const char* name;
        std::function<void(Replay&)> change;
        const char* error;
    };
    // encodeReplay writes these out-of-range values without complaint; the limits are applied on
    // reading. Event numbers in the errors count from 1, so the last of the 11 is event 11. The 40
    // added figures join the sample's 3 to make 43.
    const Case cases[] = {
        {"an event after the last frame", [](Replay& r) { r.events.back().frame = 99; },
         "its event 11 falls after the last frame"},
        {"a step of a minute", [](Replay& r) { r.steps[1] = 60.0f; },
         "its frame step 60 is outside 0 to 10 seconds"},
        {"too many files", [](Replay& r) { r.files.resize(ReplayLimits::kMaxFiles + 1, r.files.front()); },
         "its count of files (9) is over the limit of 8"},
        {"too many figures",
         [](Replay& r) {
             for (int i = 0; i < 40; ++i) {
                 r.outcomes.front().figures["f" + std::to_string(i)] = i;
             }
         },
         "its count of figures (43) is over the limit of 32"},
    };
    for (const Case& c : cases) {
        Replay replay = sampleReplay();
        c.change(replay);
        ReplayReadResult read = decodeReplay(encodeReplay(replay));
        EXPECT_FALSE(read.replay) << c.name;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.name << ": " << read.error;
    }
}

TEST(ReplayCodec, an_unknown_event_kind_is_refused) {
    Replay replay = sampleReplay();
    replay.events.resize(1);
    replay.events[0] = {Kind::Scene, 0, 0, {}, {}, 0.0f, "MARK", ""};
    std::string bytes = encodeReplay(replay);
    // The byte before the text is its length, 4, and the one before that is the event's kind. 0x33
    // is 51, the number the error shows.
    bytes[bytes.find("MARK") - 2] = 0x33;
    ReplayReadResult read = decodeReplay(resigned(bytes));
    EXPECT_FALSE(read.replay);
    EXPECT_EQ(read.error, "its event 1 is of an unknown kind (51)");
}

}  // namespace
}  // namespace engine::automation
