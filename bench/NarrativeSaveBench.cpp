// Saving and loading a narrative record whose dialogue history holds 10,000 lines, the record the
// save peer times on the runtime (tools/tillora-save-peer: bench-tm 10000 RUNS; its bench.sh runs
// both side by side and prints the ratios); and how the cost of a save grows with the history,
// which is never trimmed and written whole at every save.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/serialization/SaveStream.h"
#include "platform/storage/PersistentData.h"
#include "talemoot/narrative/save/NarrativeData.h"
#include "talemoot/narrative/save/SaveSystem.h"
#include "tests/support/TempFolder.h"

namespace {

using Talemoot::NarrativeData;

// As the peer builds it: three speakers in turn, every text its own.
std::shared_ptr<NarrativeData> History(int count) {
    auto n = std::make_shared<NarrativeData>("bench");
    n->version = "0.1.0";
    n->last_save = platform::SaveDateTime::FromCivil(2024, 3, 5, 14, 30, 15, platform::DateTimeKind::Local);
    const char* ids[] = {"npc_mayor", "npc_smith", "player"};
    const char* titles[] = {"Mayor", "Smith", "You"};
    for (int i = 0; i < count; ++i) {
        char text[64];
        std::snprintf(text, sizeof text, "Line %05d of the story so far.", i);
        n->AddToHistory({ids[i % 3], titles[i % 3], text});
    }
    n->SetTriggerCount("intro", 1);
    n->StartQuest("q1");
    n->SetCustomInt("gates", 2);
    return n;
}

platform::testing::TempFolder& Folder() {
    static platform::testing::TempFolder folder("narrative-bench");
    platform::PersistentData::SetPath(folder.Path());
    return folder;
}

// The whole save: stamp, make current, write the stream to a new file and rename it over the old.
void BM_NarrativeSave(benchmark::State& state) {
    Folder();
    auto data = History(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!NarrativeData::Save("bench", data)) state.SkipWithError("the save failed");
    }
    const auto bytes = platform::SaveStream::Write(*data).Value().size();
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["bytes_per_line"] = state.range(0) ? static_cast<double>(bytes) / static_cast<double>(state.range(0)) : 0;
    NarrativeData::Unload();
}
BENCHMARK(BM_NarrativeSave)->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The whole load of a file of another name: read, check and build the record.
void BM_NarrativeLoad(benchmark::State& state) {
    Folder();
    Talemoot::SaveSystem::SaveFile("bench", *History(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        NarrativeData::Unload();
        if (!NarrativeData::Load("bench")) state.SkipWithError("the load failed");
    }
    NarrativeData::Unload();
}
BENCHMARK(BM_NarrativeLoad)->Arg(10000)->Unit(benchmark::kMillisecond);

// The stream alone, to compare with the runtime's serializer on the same record.
void BM_NarrativeWriteStream(benchmark::State& state) {
    auto data = History(10000);
    for (auto _ : state) benchmark::DoNotOptimize(platform::SaveStream::Write(*data));
}
BENCHMARK(BM_NarrativeWriteStream)->Unit(benchmark::kMillisecond);

void BM_NarrativeReadStream(benchmark::State& state) {
    const auto bytes = platform::SaveStream::Write(*History(10000)).Value();
    for (auto _ : state) {
        auto read = platform::SaveStream::Read<NarrativeData>(bytes);
        if (!read) state.SkipWithError(read.Error().c_str());
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_NarrativeReadStream)->Unit(benchmark::kMillisecond);

// One message shown: the history's own growth, without any save.
void BM_NarrativeAddToHistory(benchmark::State& state) {
    NarrativeData data("bench");
    for (auto _ : state) data.AddToHistory({"npc_mayor", "Mayor", "Line 00000 of the story so far."});
    state.counters["lines"] = static_cast<double>(data.dialogue_history.size());
}
BENCHMARK(BM_NarrativeAddToHistory);

}  // namespace
