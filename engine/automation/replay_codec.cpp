/*
 * Turns a Replay into the bytes of a file and back. encodeReplay packs the fields through Writer
 * and ends with a checksum; decodeReplay checks size, tag, format and checksum in that order, then
 * unpacks the same fields through Reader. Nothing in the bytes names a field, so both sides must
 * handle the same fields in the same order. Reader keeps the first error, and the loops stop on
 * it. The frame steps come before the events, because readEvents checks each event's frame against
 * them.
 */
#include "engine/automation/replay_codec.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/bit_cast.h"
#include "engine/io/files.h"

namespace engine::automation {

namespace {

constexpr std::string_view kTag = "SSREPLAY";
// Any change to the order or packing of fields needs a new number here, since decodeReplay refuses
// every number but this one.
constexpr std::uint8_t kFormat = 1;
constexpr std::size_t kChecksumBytes = 8;

using Kind = ReplayEvent::Kind;

// These three predicates decide which fields an event has in the file. writeEvents and readEvents
// both ask them, so a change here alters the layout for both.
bool hasPointer(Kind kind) {
    return kind == Kind::PointerDown || kind == Kind::PointerMove || kind == Kind::PointerUp ||
           kind == Kind::PointerCancel;
}

bool hasPosition(Kind kind) {
    return kind == Kind::PointerDown || kind == Kind::PointerMove || kind == Kind::PointerUp;
}

bool hasText(Kind kind) {
    return kind == Kind::KeyPress || kind == Kind::KeyRelease || kind == Kind::KeyTap ||
           kind == Kind::Slider || kind == Kind::Scene || kind == Kind::Action;
}

// Maps small negative numbers to small unsigned ones, so that they pack short: 0, -1, 1, -2 become
// 0, 1, 2, 3. The right shift gives all ones for a negative value and zero otherwise, and the
// exclusive or then flips the bits of negatives only.
std::uint64_t zigzag(std::int64_t value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

// The lowest bit holds the sign: 3 gives 1 ^ -1, which is -2, and 2 gives 1 ^ 0, which is 1.
std::int64_t unzigzag(std::uint64_t value) {
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

class Writer {
public:
    void byte(std::uint8_t value) { m_out.push_back(static_cast<char>(value)); }
    // Writes seven bits a byte, lowest first, with the top bit set on every byte but the last. 300
    // becomes 0xAC 0x02: its low seven bits are 0x2C, marked with 0x80, and 300 >> 7 leaves 2.
    void number(std::uint64_t value) {
        while (value >= 0x80) {
            byte(static_cast<std::uint8_t>(value | 0x80));
            value >>= 7;
        }
        byte(static_cast<std::uint8_t>(value));
    }
    void signedNumber(std::int64_t value) { number(zigzag(value)); }
    // Stores the exact bits, low byte first whatever the machine's own order, so a step or
    // position comes back bit for bit.
    void real(float value) {
        std::uint32_t bits = engine::bitCast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) {
            byte(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
    }
    void text(std::string_view value) {
        number(value.size());
        m_out.append(value);
    }
    std::string& bytes() { return m_out; }

private:
    std::string m_out;
};

/// Reads the packed values; the first thing that does not fit ends the reading with its reason.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }
    bool atEnd() const { return m_at == m_bytes.size(); }
    // The first reason is kept; failures that merely follow from it do not replace it.
    void fail(std::string reason) {
        if (m_error.empty()) {
            m_error = std::move(reason);
        }
    }

    // After a failure every read gives 0 without moving on, so callers may read several fields in
    // a row and check failed() once.
    std::uint8_t byte(const char* what) {
        if (failed()) {
            return 0;
        }
        if (m_at >= m_bytes.size()) {
            fail(fmt::format("it ends before its {}", what));
            return 0;
        }
        return static_cast<std::uint8_t>(m_bytes[m_at++]);
    }
    // Undoes Writer::number. If the bytes run out midway, the bits gathered so far are returned,
    // so the value counts only while failed() is false.
    std::uint64_t number(const char* what) {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64 && !failed(); shift += 7) {
            std::uint8_t b = byte(what);
            // Nine bytes carry 63 bits, so the tenth has room for one more. A larger value there
            // would overflow 64 bits or announce an eleventh byte.
            if (shift == 63 && b > 1) {
                break;
            }
            value |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if ((b & 0x80) == 0) {
                return value;
            }
        }
        fail(fmt::format("its {} is not a number", what));
        return 0;
    }
    /// A count no larger than `limit`.
    std::size_t count(const char* what, std::size_t limit) {
        std::uint64_t value = number(what);
        if (!failed() && value > limit) {
            fail(fmt::format("its {} ({}) is over the limit of {}", what, value, limit));
            return 0;
        }
        return static_cast<std::size_t>(value);
    }
    std::int64_t signedNumber(const char* what) { return unzigzag(number(what)); }
    std::int32_t int32(const char* what) {
        std::int64_t value = signedNumber(what);
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            fail(fmt::format("its {} is out of range", what));
            return 0;
        }
        return static_cast<std::int32_t>(value);
    }
    float real(const char* what) {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            bits |= static_cast<std::uint32_t>(byte(what)) << (8 * i);
        }
        float value = engine::bitCast<float>(bits);
        // Infinities and NaN are refused here because a NaN would pass the range check in
        // readSteps, where both comparisons with it are false.
        if (!failed() && !std::isfinite(value)) {
            fail(fmt::format("its {} is not a finite number", what));
            return 0.0f;
        }
        return value;
    }
    std::string text(const char* what, std::size_t limit) {
        std::size_t size = count(what, limit);
        if (failed()) {
            return {};
        }
        // m_at never passes the end, so this subtraction cannot wrap, and the length is compared
        // with the bytes really left before a string of that size is made.
        if (size > m_bytes.size() - m_at) {
            fail(fmt::format("it ends inside its {}", what));
            return {};
        }
        std::string value(m_bytes.substr(m_at, size));
        m_at += size;
        return value;
    }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
    std::string m_error;
};

// Accepts a single name only: separators, a colon and the two dot names could lead outside the
// folder it is joined to, and a zero byte would cut the name short in C calls.
bool plainFileName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && name != "." && name != ".." &&
           name.find_first_of("/\\:") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

void writeEvents(Writer& out, const Replay& replay) {
    out.number(replay.events.size());
    std::uint32_t frame = 0;
    for (const ReplayEvent& event : replay.events) {
        // Frames are stored as the distance from the previous event: 5, 5, 9 is written as 5, 0,
        // 4. The events must be in order of frame, since a step back would wrap around in unsigned
        // arithmetic.
        out.number(event.frame - frame);
        frame = event.frame;
        out.byte(static_cast<std::uint8_t>(event.kind));
        if (hasPointer(event.kind)) {
            out.signedNumber(event.pointerId);
        }
        if (hasPosition(event.kind)) {
            out.real(event.position.x);
            out.real(event.position.y);
        }
        if (hasText(event.kind)) {
            out.text(event.text);
        }
        if (event.kind == Kind::Slider) {
            out.real(event.value);
        }
        if (event.kind == Kind::Action) {
            out.text(event.argument);
        }
        if (event.kind == Kind::Screen) {
            out.number(static_cast<std::uint32_t>(event.size.x));
            out.number(static_cast<std::uint32_t>(event.size.y));
        }
    }
}

void readEvents(Reader& in, Replay& replay) {
    const std::size_t count = in.count("event count", ReplayLimits::kMaxEvents);
    // The running sum is 64 bits wide, so adding a distance cannot wrap it before the check
    // against the steps.
    std::uint64_t frame = 0;
    for (std::size_t i = 0; i < count && !in.failed(); ++i) {
        ReplayEvent event;
        frame += in.count("event's frame", ReplayLimits::kMaxFrames);
        // A frame equal to the number of steps is allowed: InputRecorder gives that number to
        // inputs fed after the last frame began.
        if (frame > replay.steps.size()) {
            in.fail(fmt::format("its event {} falls after the last frame", i + 1));
            return;
        }
        event.frame = static_cast<std::uint32_t>(frame);
        const std::uint8_t kind = in.byte("event's kind");
        // The check relies on the kinds being numbered without gaps from PointerDown to Action. A
        // kind added after Action needs the upper bound moved.
        if (kind < static_cast<std::uint8_t>(Kind::PointerDown) ||
            kind > static_cast<std::uint8_t>(Kind::Action)) {
            in.fail(fmt::format("its event {} is of an unknown kind ({})", i + 1, kind));
            return;
        }
        event.kind = static_cast<Kind>(kind);
        if (hasPointer(event.kind)) {
            event.pointerId = in.int32("pointer id");
        }
        if (hasPosition(event.kind)) {
            event.position.x = in.real("pointer position");
            event.position.y = in.real("pointer position");
        }
        if (hasText(event.kind)) {
            event.text = in.text("event's name", ReplayLimits::kMaxText);
        }
        if (event.kind == Kind::Slider) {
            event.value = in.real("slider value");
        }
        if (event.kind == Kind::Action) {
            event.argument = in.text("action's argument", ReplayLimits::kMaxText);
        }
        if (event.kind == Kind::Screen) {
            // Reader::count bounds the size, so the cast to int cannot overflow.
            event.size.x = static_cast<int>(in.count("screen width", 16384));
            event.size.y = static_cast<int>(in.count("screen height", 16384));
        }
        replay.events.push_back(std::move(event));
    }
}

void writeSteps(Writer& out, const std::vector<float>& steps) {
    std::vector<std::pair<float, std::size_t>> runs;
    for (float step : steps) {
        // Compares bits, not values: 0.0 and -0.0 are equal as floats, and joining them would lose
        // the sign on the way back.
        if (!runs.empty() &&
            engine::bitCast<std::uint32_t>(runs.back().first) == engine::bitCast<std::uint32_t>(step)) {
            ++runs.back().second;
        } else {
            runs.emplace_back(step, 1);
        }
    }
    out.number(runs.size());
    for (const auto& [step, length] : runs) {
        out.real(step);
        out.number(length);
    }
}

void readSteps(Reader& in, std::vector<float>& steps) {
    const std::size_t runs = in.count("count of frame steps", ReplayLimits::kMaxFrames);
    for (std::size_t i = 0; i < runs && !in.failed(); ++i) {
        const float step = in.real("frame step");
        // The limit shrinks by the frames already read, so all runs together stay within
        // kMaxFrames. After 4,000,000 frames the next run may hold at most 194,304. Without this,
        // a few bytes for each run could ask for huge amounts of memory.
        const std::size_t length = in.count("run of frames", ReplayLimits::kMaxFrames - steps.size());
        if (in.failed()) {
            return;
        }
        if (step < 0.0f || step > ReplayLimits::kMaxStepSeconds) {
            in.fail(fmt::format("its frame step {} is outside 0 to {} seconds", step,
                                ReplayLimits::kMaxStepSeconds));
            return;
        }
        // writeSteps starts each run at length 1, so it never writes an empty one.
        if (length == 0) {
            in.fail("it has an empty run of frames");
            return;
        }
        steps.insert(steps.end(), length, step);
    }
}

}  // namespace

std::uint64_t replayChecksum(std::string_view bytes) {
    // FNV-1a: enough to tell a damaged file from a sound one; a replay is no secret.
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : bytes) {
        // The cast keeps a char above 0x7f from being sign-extended into the upper bits, which
        // would make the result depend on whether char is signed. The product is meant to wrap at
        // 64 bits.
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
    }
    return hash;
}

// The order of the writes below is the file format; decodeReplay reads in exactly this order.
std::string encodeReplay(const Replay& replay) {
    Writer out;
    out.bytes().append(kTag);
    out.byte(kFormat);
    out.text(replay.gameVersion);
    out.number(replay.contentHash);
    out.number(replay.seed);
    out.text(replay.host);
    out.text(replay.hostArgument);
    out.text(replay.title);
    out.signedNumber(replay.wallClockMillis);
    out.signedNumber(replay.utcOffsetMinutes);
    out.number(static_cast<std::uint32_t>(replay.screen.x));
    out.number(static_cast<std::uint32_t>(replay.screen.y));
    out.number(replay.files.size());
    for (const ReplayFile& file : replay.files) {
        out.text(file.name);
        out.text(file.bytes);
    }
    writeSteps(out, replay.steps);
    writeEvents(out, replay);
    out.number(replay.outcomes.size());
    for (const ReplayOutcome& outcome : replay.outcomes) {
        out.text(outcome.label);
        out.number(outcome.figures.size());
        for (const auto& [name, value] : outcome.figures) {
            out.text(name);
            out.signedNumber(value);
        }
    }
    // Taken before its own bytes are appended, so it covers the tag, the format and all packed
    // fields.
    const std::uint64_t checksum = replayChecksum(out.bytes());
    for (std::size_t i = 0; i < kChecksumBytes; ++i) {
        out.byte(static_cast<std::uint8_t>(checksum >> (8 * i)));
    }
    // bytes() gives a reference to the writer's string, so without the move the whole file would
    // be copied.
    return std::move(out.bytes());
}

ReplayReadResult decodeReplay(std::string_view bytes) {
    ReplayReadResult result;
    if (bytes.size() > ReplayLimits::kMaxBytes) {
        result.error = fmt::format("it is larger than a replay may be ({} bytes)", ReplayLimits::kMaxBytes);
        return result;
    }
    if (!bytes.starts_with(kTag)) {
        result.error = "it is not a replay";
        return result;
    }
    // The shortest length is 8 + 1 + 8 = 17 bytes. The reads of the format byte and the checksum
    // below rely on it, as does the subtraction that gives the body.
    if (bytes.size() < kTag.size() + 1 + kChecksumBytes) {
        result.error = "it is cut short";
        return result;
    }
    // Tested before the checksum, so a file in another format is reported as such and not as
    // damaged.
    if (static_cast<std::uint8_t>(bytes[kTag.size()]) != kFormat) {
        result.error = fmt::format("it is in replay format {}; this game reads format {}",
                                   static_cast<int>(static_cast<std::uint8_t>(bytes[kTag.size()])), kFormat);
        return result;
    }
    const std::string_view body = bytes.substr(0, bytes.size() - kChecksumBytes);
    std::uint64_t stored = 0;
    for (std::size_t i = 0; i < kChecksumBytes; ++i) {
        // The inner cast stops a negative char from filling the higher bytes with ones.
        stored |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes[body.size() + i])) << (8 * i);
    }
    if (stored != replayChecksum(body)) {
        result.error = "it is damaged or cut short (its checksum does not match)";
        return result;
    }

    // Starts behind the tag and the format byte, and ends before the checksum.
    Reader in(body.substr(kTag.size() + 1));
    Replay replay;
    replay.gameVersion = in.text("game version", 64);
    replay.contentHash = in.number("content hash");
    replay.seed = in.number("seed");
    replay.host = in.text("host", 32);
    replay.hostArgument = in.text("host's argument", ReplayLimits::kMaxText);
    replay.title = in.text("title", ReplayLimits::kMaxText);
    replay.wallClockMillis = in.signedNumber("date");
    replay.utcOffsetMinutes = in.int32("time zone");
    replay.screen.x = static_cast<int>(in.count("screen width", 16384));
    replay.screen.y = static_cast<int>(in.count("screen height", 16384));
    const std::size_t files = in.count("count of files", ReplayLimits::kMaxFiles);
    for (std::size_t i = 0; i < files && !in.failed(); ++i) {
        ReplayFile file;
        file.name = in.text("file name", 64);
        // A failed read gives an empty name, which says nothing about the file, so the name is
        // judged only after a good read.
        if (!in.failed() && !plainFileName(file.name)) {
            in.fail(fmt::format("its file name \"{}\" is not a plain name", file.name));
        }
        file.bytes = in.text("file", ReplayLimits::kMaxFileBytes);
        replay.files.push_back(std::move(file));
    }
    readSteps(in, replay.steps);
    readEvents(in, replay);
    const std::size_t outcomes = in.count("count of outcomes", ReplayLimits::kMaxOutcomes);
    for (std::size_t i = 0; i < outcomes && !in.failed(); ++i) {
        ReplayOutcome outcome;
        outcome.label = in.text("outcome's label", ReplayLimits::kMaxText);
        const std::size_t figures = in.count("count of figures", ReplayLimits::kMaxFigures);
        for (std::size_t f = 0; f < figures && !in.failed(); ++f) {
            // The name needs its own statement: in an assignment the right side is evaluated
            // first, so reading both in one line would take the value before the name. If a name
            // occurs twice, the later figure replaces the earlier.
            std::string name = in.text("figure's name", 64);
            outcome.figures[std::move(name)] = in.signedNumber("figure");
        }
        replay.outcomes.push_back(std::move(outcome));
    }
    // Bytes left over mean that the fields did not line up with the layout, even though each one
    // could be read.
    if (!in.failed() && !in.atEnd()) {
        in.fail("it has bytes after its end");
    }
    if (in.failed()) {
        result.error = in.error();
        return result;
    }
    // The replay is set only here, after every check, so a result holds either a replay or an
    // error and never a half-read run.
    result.replay = std::move(replay);
    return result;
}

ReplayReadResult readReplayFile(const std::filesystem::path& path) {
    ReplayReadResult result;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        result.error = fmt::format("it cannot be read ({})", error.message());
        return result;
    }
    if (size > ReplayLimits::kMaxBytes) {
        result.error = fmt::format("it is larger than a replay may be ({} bytes)", ReplayLimits::kMaxBytes);
        return result;
    }
    std::ifstream file(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // Fails also when the file could not be opened or has shrunk since its size was taken. An
    // empty file passes and is then refused by decodeReplay for lacking the tag.
    if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        result.error = "it cannot be read";
        return result;
    }
    return decodeReplay(bytes);
}

bool writeReplayFile(const std::filesystem::path& path, const Replay& replay) {
    return io::atomicWrite(path, encodeReplay(replay));
}

}  // namespace engine::automation
