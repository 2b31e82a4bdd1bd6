// The property-list codec beside libplist on the same documents: a generated save-like list of about
// 2 MB and the shipped static data. Throughput is bytes of document text per second. pugixml reading
// the same text into its own tree, and no further, is the mark the codec's parse is held against.
#include <benchmark/benchmark.h>

#include <plist/plist.h>
#include <pugixml.hpp>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/plist_codec.h"

namespace {

using engine::io::Hashtable;
using engine::io::makeArrayList;
using engine::io::makeHashtable;
using engine::io::PlistValue;

// Records shaped like the game's data: texts, numbers, flags, dates, nested tables and lists.
std::string generatedDocument() {
    const Hashtable root = makeHashtable();
    // A fixed start date rather than the clock keeps the generated text the same on every run, so
    // results stay comparable.
    const engine::io::PlistDate start{std::chrono::seconds{1798000000}};
    for (int i = 0; i < 1600; ++i) {
        // Both numbers are stored as text: record 100 gets damage "3" (100 % 97) and range "300".
        const auto stats =
            makeHashtable({{"damage", std::to_string(i % 97)}, {"range", std::to_string(i * 3)}});
        const auto levels = makeArrayList();
        // Levels 0 and 2 come out Locked, 1 and 3 Cleared, so each record carries a list of four
        // small tables.
        for (int level = 0; level < 4; ++level) {
            levels->push_back(makeHashtable({{"status", level % 2 ? "Cleared" : "Locked"},
                                             {"levelNumber", std::to_string(level)},
                                             {"levelStars", "3"}}));
        }
        // The index in the key keeps the 1600 keys distinct. The description holds an ampersand
        // and angle brackets, which XML must escape, so reading and writing both pay for that
        // work. Record 7, for example, has price 875, ratio 1.0, enabled false and a date 427
        // seconds after the start.
        root->emplace("record" + std::to_string(i),
                      makeHashtable({
                          {"name", "Record number " + std::to_string(i) + " with a longer display name"},
                          {"description", "Guard the harbor & stop the <crew> before they reach the docks."},
                          {"price", std::int32_t{i * 125}},
                          {"ratio", static_cast<float>(i) / 7.0f},
                          {"enabled", i % 3 == 0},
                          {"when", start + std::chrono::seconds{i * 61}},
                          {"stats", stats},
                          {"levels", levels},
                      }));
    }
    std::string text;
    engine::io::PlistCodec::write(root, text);
    return text;
}

// Both texts are made on the first call and kept until the program ends, so the returned reference
// stays valid. Each benchmark calls this before its loop, which keeps generating and file reading
// out of the timing. Any index other than 0 selects the shipped file.
const std::string& document(int which) {
    static const std::string generated = generatedDocument();
    static const std::string shipped =
        engine::io::readText(std::string(STILLSHOT_ASSETS) + "/StaticData.plist").value_or(std::string());
    return which == 0 ? generated : shipped;
}

// Call it after the timing loop, when the iteration count is final. The write benchmarks are also
// rated by the size of the input document, not of what they produce, so both writers are measured
// against the same byte count.
void setLabel(benchmark::State& state, int which) {
    state.SetLabel(which == 0 ? "generated" : "StaticData.plist");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(document(which).size()));
}

void BM_Parse_Stillshot(benchmark::State& state) {
    const std::string& text = document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Hashtable table;
        benchmark::DoNotOptimize(engine::io::PlistCodec::parse(text, table));
        benchmark::DoNotOptimize(table);
        // Freeing the tree is not parsing; both readers free theirs outside the timing.
        state.PauseTiming();
        // Left to its destructor, the table would be freed at the end of the scope, after the
        // clock had resumed.
        table.reset();
        state.ResumeTiming();
    }
    setLabel(state, static_cast<int>(state.range(0)));
}

void BM_Parse_Libplist(benchmark::State& state) {
    const std::string& text = document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        plist_t plist = nullptr;
        // libplist allocates the tree and hands over ownership, so each pass has to free it.
        plist_from_xml(text.data(), static_cast<std::uint32_t>(text.size()), &plist);
        benchmark::DoNotOptimize(plist);
        state.PauseTiming();
        plist_free(plist);
        state.ResumeTiming();
    }
    setLabel(state, static_cast<int>(state.range(0)));
}

void BM_Parse_Pugixml(benchmark::State& state) {
    const std::string& text = document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Holding the document through a pointer lets it be destroyed while the clock is paused.
        auto doc = std::make_unique<pugi::xml_document>();
        // load_buffer parses a private copy and leaves the shared text intact for the next pass;
        // the copying is part of the measured time.
        benchmark::DoNotOptimize(doc->load_buffer(text.data(), text.size()));
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    setLabel(state, static_cast<int>(state.range(0)));
}

void BM_Write_Stillshot(benchmark::State& state) {
    const std::string& text = document(static_cast<int>(state.range(0)));
    Hashtable table;
    // Parsed once ahead of the loop, so only writing is timed.
    engine::io::PlistCodec::parse(text, table);
    for (auto _ : state) {
        // A new string each pass makes the writer pay for growing its buffer every time, and
        // freeing it is timed too, as it is for libplist.
        std::string out;
        benchmark::DoNotOptimize(engine::io::PlistCodec::write(table, out));
        benchmark::DoNotOptimize(out);
    }
    setLabel(state, static_cast<int>(state.range(0)));
}

void BM_Write_Libplist(benchmark::State& state) {
    const std::string& text = document(static_cast<int>(state.range(0)));
    plist_t plist = nullptr;
    plist_from_xml(text.data(), static_cast<std::uint32_t>(text.size()), &plist);
    for (auto _ : state) {
        char* out = nullptr;
        std::uint32_t length = 0;
        plist_to_xml(plist, &out, &length);
        benchmark::DoNotOptimize(out);
        // The buffer belongs to libplist's allocator and goes back through its own free function.
        plist_to_xml_free(out);
    }
    plist_free(plist);
    setLabel(state, static_cast<int>(state.range(0)));
}

// The codec logs nothing on these documents; keep the console quiet anyway.
const bool kQuiet = [] {
    // Runs while the file's statics are initialised, before main starts the benchmarks.
    engine::Log::setConsoleEnabled(false);
    return true;
}();

}  // namespace

// Argument 0 is the generated document and 1 the shipped one, as document() and setLabel() read
// them.
BENCHMARK(BM_Parse_Stillshot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse_Libplist)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse_Pugixml)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write_Stillshot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write_Libplist)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
