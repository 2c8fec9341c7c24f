// The cost of one frame of the about box's fire, against the 20 ms between frames. Run offscreen:
//   bench_about_fire --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "desktop/fire_widget.h"

namespace {

void moveAndDraw(benchmark::State& state) {
    FireWidget fire(QImage(QStringLiteral(":/assets/about.png")), nullptr);
    QImage target(FireWidget::kWidth, FireWidget::kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        fire.burn();
        fire.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(moveAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
