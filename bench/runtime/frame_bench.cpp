// Frame time of the runtime: a busy scene drawn on the headless renderer,
// and the scene-graph work of a frame (timers, actions) without drawing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "runtime/ActionEase.h"
#include "runtime/ActionInterval.h"
#include "runtime/Director.h"
#include "runtime/Label.h"
#include "runtime/OffscreenSurface.h"
#include "runtime/Scene.h"
#include "runtime/Sprite.h"
#include "runtime/Texture.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A 64 x 64 picture with a coloured frame, written once per process.
std::string piecePicture() {
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path() / "xq_frame_bench_piece.png";
        rt::OffscreenSurface canvas(64, 64);
        rt::Renderer& r = canvas.renderer();
        r.beginFrame({64, 64}, 1, {0, 0}, {0, 0, 0, 0});
        r.drawRect({0, 0, 64, 64}, rt::AffineTransform::identity(), {200, 40, 30, 255});
        r.drawRect({8, 8, 48, 48}, rt::AffineTransform::identity(), {240, 220, 180, 255});
        r.savePng(file.string());
        return file.string();
    }();
    return path;
}

rt::ActionInterval* backAndForth(rt::Vec2 delta, float seconds) {
    return rt::Sequence::create(
        {rt::ActionEase::create(rt::MoveBy::create(seconds, delta), rt::EaseKind::SineInOut),
         rt::ActionEase::create(rt::MoveBy::create(seconds, delta * -1), rt::EaseKind::SineInOut)});
}

// 32 sprites (moving, turning, fading) and 20 labels (pulsing) on a 640 x 960
// design area, the size of the game's screens.
rt::Scene* busyScene(rt::Texture* piece) {
    rt::Scene* scene = rt::Scene::create();
    for (int i = 0; i < 32; ++i) {
        rt::Sprite* sprite = rt::Sprite::createWithTexture(piece);
        sprite->setPosition(40.0f + float(i % 8) * 75, 120.0f + float(i / 8) * 150);
        sprite->runAction(
            rt::RepeatForever::create(backAndForth({30, 20}, 0.5f + 0.05f * float(i % 5))));
        if (i % 2 == 0) sprite->runAction(rt::RepeatForever::create(rt::RotateBy::create(2, 360)));
        if (i % 4 == 1)
            sprite->runAction(rt::RepeatForever::create(rt::Sequence::create(
                {rt::FadeTo::create(0.4f, 80), rt::FadeTo::create(0.4f, 255)})));
        scene->addChild(sprite, i % 3);
    }
    for (int i = 0; i < 20; ++i) {
        const std::string text = "Label " + std::to_string(i) + ": 12345";
        rt::Label* label = rt::Label::createWithSystemFont(text, "", 24);
        if (!label) continue;
        label->setPosition(160.0f + float(i % 2) * 320, 60.0f + float(i / 2) * 90);
        label->runAction(rt::RepeatForever::create(rt::Sequence::create(
            {rt::ScaleTo::create(0.3f, 1.2f, 1.2f), rt::ScaleTo::create(0.3f, 1, 1)})));
        scene->addChild(label, 5);
    }
    return scene;
}

void BM_FrameOfBusySceneOnHeadlessRenderer(benchmark::State& state) {
    rt::OffscreenSurface surface(640, 960);
    rt::RefPtr<rt::Texture> piece = rt::Texture::fromFile(piecePicture());
    if (!surface.valid() || !piece) {
        state.SkipWithError("no software renderer or picture");
        return;
    }
    rt::director().setFrameSize({640, 960});
    rt::director().setDesignResolution(640, 960);
    rt::director().setRenderer(&surface.renderer());
    rt::director().runWithScene(busyScene(piece.get()));
    rt::director().mainLoop(kFrame);  // uploads textures and lays out labels once
    for (auto _ : state) rt::director().mainLoop(kFrame);
    state.counters["triangles"] = surface.renderer().trianglesThisFrame();
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    rt::director().setRenderer(nullptr);
    rt::director().reset();
}
BENCHMARK(BM_FrameOfBusySceneOnHeadlessRenderer)->Unit(benchmark::kMillisecond);

// Timers and actions alone: `range(0)` nodes, each with three running
// actions and a per-frame timer.
void BM_FrameOfActionsAndTimers(benchmark::State& state) {
    rt::Scene* scene = rt::Scene::create();
    int ticks = 0;
    for (int i = 0; i < state.range(0); ++i) {
        rt::Node* node = rt::Node::create();
        node->runAction(rt::RepeatForever::create(backAndForth({10, 0}, 0.5f)));
        node->runAction(rt::RepeatForever::create(rt::RotateBy::create(1, 90)));
        node->runAction(rt::RepeatForever::create(
            rt::Sequence::create({rt::FadeOut::create(0.3f), rt::FadeIn::create(0.3f)})));
        node->schedule([&ticks](float) { ++ticks; }, "tick");
        scene->addChild(node);
    }
    rt::director().runWithScene(scene);
    for (auto _ : state) rt::director().mainLoop(kFrame);
    benchmark::DoNotOptimize(ticks);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    rt::director().reset();
}
BENCHMARK(BM_FrameOfActionsAndTimers)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
