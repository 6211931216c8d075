// The desktop program's start-up text work: the translation tags of a large
// desktop configuration replaced before its second reading.
#include "ConfigData.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// A configuration text of `tables` tables, each title and header a tag, and
// the map of their translations (one with a quote to escape).
std::pair<std::string, std::map<std::string, std::string>> document(int tables) {
    std::string text = "{\n  \"table\": {\n";
    std::map<std::string, std::string> tags;
    for (int i = 0; i < tables; ++i) {
        const std::string n = std::to_string(i);
        text += "    \"T" + n + "\": {\"ephFile\": \"($JSON_EPH_DIR)t" + n +
                ".json\", \"displayedText\": \"+TEXT_" + n + "+\", \"header\": [\"+H_" + n +
                "+\", \"Dec\"]},\n";
        tags["+TEXT_" + n + "+"] = "Table \"" + n + "\" of positions";
        tags["+H_" + n + "+"] = "Right ascension";
    }
    text += "  }\n}\n";
    return {text, tags};
}

void BM_ReplaceJsonTag(benchmark::State& state) {
    const auto [text, tags] = document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string copy = text;
        replaceJsonTag(copy, tags);
        benchmark::DoNotOptimize(copy);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReplaceJsonTag)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
