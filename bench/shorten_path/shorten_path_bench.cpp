// ShortenPath on an entry of many short folders ending in a short name, with the real font
// measure: the name fits and the whole entry does not, so every folder is cut in turn. The goal:
// a 1 MB entry in under 50 ms. Run offscreen: QT_QPA_PLATFORM=offscreen bench_shorten_path
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <string>

#include "platform/qt_text_measure.h"
#include "playlist/shorten_path.h"
#include "ui/window_fonts.h"

namespace {

// "/a/a/.../a/b": 2 bytes a folder.
std::string deepPath(std::size_t bytes) {
    std::string path;
    path.reserve(bytes);
    while (path.size() + 2 < bytes) {
        path += "/a";
    }
    path += "/b";
    return path;
}

void BM_ShortenDeepPath(benchmark::State& state) {
    const QtTextMeasure measure(window_fonts::playlist());
    const std::string path = deepPath(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ShortenPath(path, kShortenBudget, measure));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * path.size()));
}
// 40,000 folders (80 KB), and 1 MB.
BENCHMARK(BM_ShortenDeepPath)
    ->Arg(80'000)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
