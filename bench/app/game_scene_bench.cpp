// Frame time of the game scene as the player sees it: the launched game on
// the headless renderer at the design size, a game in mid-play on the board
// with its display refreshed every frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/GameApp.h"
#include "game/Game.h"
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
        Game::setGameMode(kModePrimary);
        rt::director().replaceScene(GameGS::scene());
        backend.advance(2.0);  // the pieces arrive
        Game& game = GameGS::getInstance()->getGame();
        game.gameHint();  // a move and the engine's reply, so markers show
        backend.advance(2.5);
        for (auto _ : state) backend.frame();
        state.counters["moves"] = game.getMoveCount();
    }
    rt::director().reset();
    rt::settings().close();
    std::filesystem::remove_all(profile);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
