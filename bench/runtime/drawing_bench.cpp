// Costs of drawing work that happens between frames: laying a label out
// again when its text changes, and one pass of the covered-screen blur.
#include <benchmark/benchmark.h>

#include <string>

#include "runtime/FontCache.h"
#include "runtime/Label.h"
#include "runtime/OffscreenSurface.h"
#include "runtime/RenderTarget.h"

namespace {

// A heads-up counter whose text changes every time (a clock, a score).
void BM_LabelNewText(benchmark::State& state) {
    if (rt::fontCache().systemFallback().empty()) {
        state.SkipWithError("no font installed");
        return;
    }
    rt::RefPtr<rt::Label> label(rt::Label::createWithSystemFont("", "", 28));
    if (state.range(0)) label->enableOutline({0, 0, 0, 255}, 2);
    int n = 0;
    for (auto _ : state) label->setString("用时 " + std::to_string(n++) + " 秒");
    state.SetLabel(state.range(0) ? "with outline" : "plain");
}
BENCHMARK(BM_LabelNewText)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same text again: what a screen pays for refreshing labels every frame.
void BM_LabelSameText(benchmark::State& state) {
    rt::RefPtr<rt::Label> label(rt::Label::createWithSystemFont("金币 1200", "", 28));
    for (auto _ : state) label->setString("金币 1200");
}
BENCHMARK(BM_LabelSameText);

// A server's message of N characters in a toast's label (400 points wide,
// four lines shown): the wrap measures the whole text, so the time shows
// how it grows with the length.
void BM_LabelWrapsALongMessage(benchmark::State& state) {
    if (rt::fontCache().systemFallback().empty()) {
        state.SkipWithError("no font installed");
        return;
    }
    std::string text;
    while (text.size() < size_t(state.range(0))) text += "兑换码无效 the code is not valid ";
    text.resize(size_t(state.range(0)));
    rt::RefPtr<rt::Label> label(rt::Label::createWithSystemFont("", "", 26));
    label->setMaxLineWidth(400);
    label->setMaxLines(4);
    for (auto _ : state) {
        label->setString(text);
        label->setString("");
    }
}
BENCHMARK(BM_LabelWrapsALongMessage)
    ->Arg(300)
    ->Arg(3000)
    ->Arg(30000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);

// One blur pass over a 640 x 960 render target (read back, box blur, upload).
void BM_BlurPassOfCoveredScreen(benchmark::State& state) {
    rt::OffscreenSurface surface(640, 960);
    rt::RefPtr<rt::RenderTarget> target(rt::RenderTarget::create(640, 960));
    rt::Renderer& renderer = surface.renderer();
    renderer.beginFrame({640, 960}, 1, {0, 0});
    if (!target->begin(renderer)) {
        state.SkipWithError("no render target");
        return;
    }
    renderer.drawRect({100, 100, 300, 500}, rt::AffineTransform::identity(), {200, 80, 40, 255});
    target->end(renderer);
    for (auto _ : state) target->blur(renderer, int(state.range(0)));
}
BENCHMARK(BM_BlurPassOfCoveredScreen)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
