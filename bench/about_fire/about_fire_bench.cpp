// The cost of one frame of the about box's fire, against the 20 ms between frames, drawn at a
// device pixel ratio of 1 and of 2. Run offscreen:
//   bench_about_fire --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "desktop/fire_widget.h"
#include "ui/scaled_picture.h"

namespace {

void moveAndDraw(benchmark::State& state) {
    const auto ratio = static_cast<int>(state.range(0));
    FireWidget fire(ScaledPicture::load(QStringLiteral(":/assets/about.png")), nullptr);
    QImage target(FireWidget::kWidth * ratio, FireWidget::kHeight * ratio, QImage::Format_RGB32);
    target.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        fire.burn();
        fire.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(moveAndDraw)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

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
