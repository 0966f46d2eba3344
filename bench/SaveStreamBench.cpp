// Writing and reading a save with 10,000 dropped items and 10,000 custom ints, the graph the peer
// program times on the runtime (tools/nrbf-peer: bench 10000 RUNS; tools/nrbf-peer/bench.sh runs
// both and prints the ratios); and reading tables that claim far more buckets than they hold.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/serialization/HashPrimes.h"
#include "platform/serialization/SaveStream.h"
#include "tests/support/ClaimedBuckets.h"
#include "tillora/core/save/PlayerData.h"

namespace {

constexpr int kEntries = 10000;

// As the peer builds it: "drop00000" onwards, every record different.
Tillora::PlayerData BenchSave(int count) {
    Tillora::PlayerData p;
    p.filename = "bench";
    p.version = "0.1.0";
    p.last_save = platform::SaveDateTime::FromCivil(2024, 3, 5, 14, 30, 15, platform::DateTimeKind::Local);
    p.last_save.ticks += 1234567;
    for (int i = 0; i < count; i++) {
        std::string uid = std::to_string(i);
        uid = "drop" + std::string(5 - uid.size(), '0') + uid;
        p.dropped_items.Set(uid, std::make_shared<Tillora::DroppedItemData>(Tillora::DroppedItemData{
                                     uid, "wood", "Farm", {static_cast<float>(i), 0.5f, static_cast<float>(-i)},
                                     i % 50, static_cast<float>(i) * 0.25f}));
    }
    for (int i = 0; i < count; i++) {
        std::string n = std::to_string(i);
        p.SetCustomInt("count" + std::string(5 - n.size(), '0') + n, i);
    }
    return p;
}

const Tillora::PlayerData& Graph() {
    static const Tillora::PlayerData graph = BenchSave(kEntries);
    return graph;
}

const std::vector<uint8_t>& Bytes() {
    static const std::vector<uint8_t> bytes = platform::SaveStream::Write(Graph()).Value();
    return bytes;
}

void BM_WriteSave(benchmark::State& state) {
    for (auto _ : state) {
        auto bytes = platform::SaveStream::Write(Graph());
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(Bytes().size());
}
BENCHMARK(BM_WriteSave)->Unit(benchmark::kMillisecond);

void BM_ReadSave(benchmark::State& state) {
    Tillora::PlayerData probe;
    if (!platform::SaveStream::ReadDirect(Bytes(), probe)) state.SkipWithError("the stream is not read straight");
    for (auto _ : state) {
        auto data = platform::SaveStream::Read<Tillora::PlayerData>(Bytes());
        if (!data) state.SkipWithError(data.Error().c_str());
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_ReadSave)->Unit(benchmark::kMillisecond);

// The same through the generic graph, as the tools and the faulty streams go.
void BM_WriteSaveThroughGraph(benchmark::State& state) {
    for (auto _ : state) {
        auto bytes = platform::NrbfWriter::Write(platform::SaveStream::ToGraph(Graph()));
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_WriteSaveThroughGraph)->Unit(benchmark::kMillisecond);

void BM_ReadSaveThroughGraph(benchmark::State& state) {
    for (auto _ : state) {
        auto data = platform::SaveStream::ReadThroughGraph<Tillora::PlayerData>(Bytes());
        if (!data) state.SkipWithError(data.Error().c_str());
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_ReadSaveThroughGraph)->Unit(benchmark::kMillisecond);

// The untyped layer alone: stream to graph and back.
void BM_ReadGraph(benchmark::State& state) {
    for (auto _ : state) {
        auto graph = platform::NrbfReader::Read(Bytes());
        benchmark::DoNotOptimize(graph);
    }
}
BENCHMARK(BM_ReadGraph)->Unit(benchmark::kMillisecond);

void BM_WriteGraph(benchmark::State& state) {
    const platform::NrbfGraph graph = platform::SaveStream::ToGraph(Graph());
    for (auto _ : state) {
        auto bytes = platform::NrbfWriter::Write(graph);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_WriteGraph)->Unit(benchmark::kMillisecond);

// About a megabyte of one-entry tables sharing their entries, claiming the buckets they need or
// the runtime's largest count: both read in the same time, linear in the stream.
void BM_ReadClaimedBuckets(benchmark::State& state) {
    constexpr int kTables = 32000;
    const auto bytes =
        platform::testing::ClaimedBuckets::Stream(kTables, static_cast<int32_t>(state.range(0)), true);
    for (auto _ : state) {
        auto data = platform::SaveStream::Read<platform::testing::ClaimedBuckets>(bytes);
        if (!data) state.SkipWithError(data.Error().c_str());
        benchmark::DoNotOptimize(data);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReadClaimedBuckets)->Arg(3)->Arg(platform::HashPrimes::kMaxPrimeArrayLength)->Unit(benchmark::kMillisecond);

}  // namespace
