// RebuildViewList and Sort on 100,000 realistic entries, with the real font measure and the real
// locale collation. Run it offscreen: QT_QPA_PLATFORM=offscreen bench_playlist_model
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>

#include "bench/support/path_generator.h"
#include "bench/support/real_text_services.h"
#include "ui/player.h"

namespace {

constexpr int kEntries = 100'000;

// A player on the real text measure and collation, with fakes for everything else.
struct BenchPlayer : RealTextServices {
    Player player{realTextServices()};

    explicit BenchPlayer(const std::vector<std::string>& paths) {
        for (const std::string& path : paths) {
            player.PathList.append(path);
        }
    }
};

const std::vector<std::string>& paths() {
    static const std::vector<std::string> generated = realisticPaths(kEntries);
    return generated;
}

// The first rebuild measures every name.
void BM_FirstRebuild(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<BenchPlayer>(paths());
        state.ResumeTiming();
        bench->player.RebuildViewList();
        benchmark::DoNotOptimize(bench->player.ViewList.count());
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstRebuild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// Later rebuilds (after Add, Del, Sort) meet names measured before.
void BM_Rebuild(benchmark::State& state) {
    BenchPlayer bench(paths());
    bench.player.RebuildViewList();
    for (auto _ : state) {
        bench.player.RebuildViewList();
        benchmark::DoNotOptimize(bench.player.ViewList.count());
    }
}
BENCHMARK(BM_Rebuild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// Sort, including its rebuild.
void BM_Sort(benchmark::State& state) {
    BenchPlayer bench(paths());
    bench.player.RebuildViewList();
    for (auto _ : state) {
        state.PauseTiming();
        bench.player.PathList.clear();
        for (const std::string& path : paths()) {
            bench.player.PathList.append(path);
        }
        state.ResumeTiming();
        bench.player.Sort1Click();
        benchmark::DoNotOptimize(bench.player.ViewList.count());
    }
}
BENCHMARK(BM_Sort)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
