// Frame time of the game scene as the player sees it: the launched game on
// the headless renderer at the design size, a game in mid-play on the board
// with its display refreshed every frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/GameApp.h"
#include "app/GameDump.h"
#include "engine/Static.h"
#include "game/GameMode.h"
#include "runtime/Application.h"
#include "runtime/Audio.h"
#include "runtime/Director.h"
#include "runtime/Files.h"
#include "runtime/HeadlessBackend.h"
#include "runtime/Settings.h"
#include "screens/GameGS.h"
#include "ui/SmartScene.h"

namespace {

void BM_GameSceneFrame(benchmark::State& state) {
    const auto profile =
        std::filesystem::temp_directory_path() / ("xq_bench_app_" + std::to_string(::getpid()));
    std::filesystem::remove_all(profile);
    rt::files().setResourceRoot(XQ_RESOURCE_DIR);
    rt::settings().open(rt::settingsFileIn(profile));
    rt::audio().useRecorder();
    rt::useFilesForResources();
    {
        rt::HeadlessBackend backend({640, 960});
        GameApp app;
        app.applicationDidFinishLaunching();
        chooseGameMode(kModePrimary);
        rt::director().replaceScene(GameGS::scene());
        backend.advance(2.0);  // the pieces arrive
        BoardView& board = runningGameScreen()->board();
        board.hint();  // a move and the engine's reply, so markers show
        backend.advance(2.5);
        for (auto _ : state) backend.frame();
        state.counters["moves"] = static_cast<double>(board.match().history().size());
    }
    rt::director().reset();
    rt::settings().close();
    std::filesystem::remove_all(profile);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMillisecond);

// Frames of the game scene while its engine searches, at the strength whose
// budget is the argument. The game plays itself through hints and replies,
// so the engine thinks for most of the run; frames run as the desktop runs
// them (no waiting for the engine), and only those drawn while a search is
// under way count. Reported: how many, their mean, 99th percentile and worst.
void BM_GameSceneFrameWhileEngineThinks(benchmark::State& state) {
    const auto budget = static_cast<int>(state.range(0));
    const ChessGameMode modes[] = {kModePrimary, kModeMedium, kModeSenior, kModeSuper};
    ChessGameMode mode = kModePrimary;
    for (const ChessGameMode candidate : modes)
        if (CCStatic::MAX_SEARCH_TIME[maxSearchTimeIndex(candidate)] == budget) mode = candidate;
    const auto profile =
        std::filesystem::temp_directory_path() / ("xq_bench_think_" + std::to_string(::getpid()));
    std::filesystem::remove_all(profile);
    rt::files().setResourceRoot(XQ_RESOURCE_DIR);
    rt::settings().open(rt::settingsFileIn(profile));
    rt::audio().useRecorder();
    rt::useFilesForResources();
    std::vector<double> thinking;
    {
        rt::HeadlessBackend backend({640, 960});
        GameApp app;
        app.applicationDidFinishLaunching();
        chooseGameMode(mode);
        rt::director().replaceScene(GameGS::scene());
        backend.advance(2.0);  // the pieces arrive
        GameGS& scene = *runningGameScreen();
        for (auto _ : state) {
            const Match& game = scene.match();
            if (game.phase() == MatchPhase::Over) scene.restartGame();
            if (game.phase() == MatchPhase::HumanToMove && !scene.board().isMoving())
                scene.board().hint();
            const bool searching = game.isEngineThinking();
            const auto start = std::chrono::steady_clock::now();
            rt::director().mainLoop(rt::HeadlessBackend::kFrameSeconds);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            if (searching && game.isEngineThinking()) thinking.push_back(ms);
        }
    }
    rt::director().reset();
    rt::settings().close();
    std::filesystem::remove_all(profile);
    if (thinking.empty()) return;
    std::sort(thinking.begin(), thinking.end());
    double total = 0;
    for (const double ms : thinking) total += ms;
    state.counters["frames"] = static_cast<double>(thinking.size());
    state.counters["mean_ms"] = total / static_cast<double>(thinking.size());
    state.counters["p99_ms"] = thinking[thinking.size() * 99 / 100];
    state.counters["worst_ms"] = thinking.back();
}
BENCHMARK(BM_GameSceneFrameWhileEngineThinks)
    ->Arg(500)
    ->Arg(800)
    ->Arg(1200)
    ->Arg(5000)
    ->Iterations(3000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
