// Every screen drawn on the headless renderer. With XQ_SCREENSHOT_DIR set
// the pictures are drawn at a phone's frame size into that folder for a
// look; without it they are drawn small into a scratch folder, and a few
// representative ones are compared with the references in references/
// (scripts/refresh-screen-references.sh draws those again).

#include <cstdlib>
#include <functional>
#include <initializer_list>

#include "PictureComparison.h"
#include "ScreensTestSupport.h"
#include "TestPaths.h"
#include "screens/GameGS.h"
#include "screens/MainGS.h"
#include "screens/MapGS.h"
#include "screens/SplashScene.h"
#include "ui/AboutLayer.h"
#include "ui/ToastLayer.h"

namespace {

class Screenshots : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        const rt::Size frame =
            std::getenv("XQ_SCREENSHOT_DIR") ? rt::Size{720, 1280} : rt::Size{240, 360};
        backend = std::make_unique<rt::HeadlessBackend>(frame);
        rt::director().setContentScaleFactor(1.3867f);
    }

    void TearDown() override {
        std::filesystem::remove_all(scratch());
        ScreensTest::TearDown();
    }

    static std::filesystem::path scratch() {
        return std::filesystem::temp_directory_path() /
               ("xq_screen_shots_" + std::to_string(::getpid()));
    }

    static std::filesystem::path folder() {
        const char* dir = std::getenv("XQ_SCREENSHOT_DIR");
        return dir ? std::filesystem::path(dir) : scratch();
    }
    static std::filesystem::path reference(const std::string& name) {
        return std::filesystem::path(testPaths::screenReferences()) / (name + ".png");
    }

    void shot(const std::string& name) {
        std::filesystem::create_directories(folder());
        EXPECT_TRUE(backend->shot((folder() / (name + ".png")).string())) << name;
    }

    // The game screen's wall clock moves by the minute: the frames compared
    // with a reference leave it out.
    void hideWallClock() {
        rt::Node* clock = getNodeByPath(runningGameScreen(), "valuesystime");
        ASSERT_NE(clock, nullptr);
        clock->setVisible(false);
        backend->frame();
    }

    // A shot that must look like its reference, which
    // XQ_UPDATE_SCREEN_REFERENCES=1 writes anew instead. A frame that does
    // not is kept in screen_differences/ of the working folder for a look.
    void shotLikeReference(const std::string& name) {
        shot(name);
        if (std::getenv("XQ_SCREENSHOT_DIR")) return;  // references are of the small frame
        const std::filesystem::path drawn = folder() / (name + ".png");
        if (std::getenv("XQ_UPDATE_SCREEN_REFERENCES")) {
            std::filesystem::copy_file(drawn, reference(name),
                                       std::filesystem::copy_options::overwrite_existing);
            return;
        }
        const rt::testing::PictureDifference difference = rt::testing::compare(
            rt::testing::readPicture(drawn), rt::testing::readPicture(reference(name)));
        if (difference.alike()) return;
        const std::filesystem::path kept = std::filesystem::current_path() / "screen_differences";
        std::filesystem::create_directories(kept);
        std::filesystem::copy_file(drawn, kept / (name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
        ADD_FAILURE() << name << " is unlike " << reference(name) << ": " << difference.describe()
                      << "; the frame drawn is in " << kept / (name + ".png");
    }
};

TEST_F(Screenshots, Splash) {
    IntrusivePtr<SplashScene> splash = SplashScene::create();
    ASSERT_NE(splash, nullptr);
    run(splash.get());
    wait(0.6);
    shot("splash");
}

// The comparison itself, on the main menu: the frame drawn now is like its
// reference, while a blank frame, the screen moved by a pixel, the screen
// without one of its buttons and another screen are not.
TEST_F(Screenshots, ReferenceComparisonRefusesBlankMovedOrWrongFrames) {
    using namespace rt::testing;
    if (std::getenv("XQ_SCREENSHOT_DIR") || std::getenv("XQ_UPDATE_SCREEN_REFERENCES"))
        GTEST_SKIP() << "compares the small frame with the references as they stand";
    const Picture reference = readPicture(Screenshots::reference("main_menu"));
    ASSERT_FALSE(reference.empty());
    run(MainGS::scene());
    wait(0.6);
    shot("main_menu");
    const Picture drawn = readPicture(folder() / "main_menu.png");
    EXPECT_TRUE(compare(drawn, reference).alike()) << compare(drawn, reference).describe();

    Picture blank = drawn;
    std::fill(blank.pixels.begin(), blank.pixels.end(), rt::Color4B{0, 0, 0, 255});
    Picture moved = drawn;
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 1; x < drawn.width; ++x)
            moved.pixels[size_t(y * drawn.width + x)] = drawn.at(x - 1, y);
    Picture cropped = drawn;
    cropped.height -= 1;
    cropped.pixels.resize(size_t(cropped.width * cropped.height));
    ASSERT_NE(item("mainmenu/about"), nullptr);
    item("mainmenu/about")->setVisible(false);
    backend->frame();
    shot("main_menu_without_about");
    const Picture withoutAbout = readPicture(folder() / "main_menu_without_about.png");
    const Picture otherScreen = readPicture(Screenshots::reference("game"));

    const std::pair<const char*, const Picture*> unlike[] = {{"blank", &blank},
                                                             {"moved", &moved},
                                                             {"cropped", &cropped},
                                                             {"without about", &withoutAbout},
                                                             {"game", &otherScreen}};
    for (const auto& [what, picture] : unlike) {
        const PictureDifference difference = compare(*picture, reference);
        EXPECT_FALSE(difference.alike()) << what << ": " << difference.describe();
    }
}

TEST_F(Screenshots, MainMenu) {
    run(MainGS::scene());
    wait(0.6);
    shotLikeReference("main_menu");
    press("mainmenu/about");
    wait(0.6);
    shot("about");
    press("menu/close");
    press("mainmenu/gift");
    wait(0.3);
    shot("gift");
}

TEST_F(Screenshots, EnglishMenuAndGame) {
    Language::shared().set("en");
    run(MainGS::scene());
    wait(0.6);
    shot("main_menu_en");
    chooseGameMode(kModeEndGameSenior);
    rt::director().pushScene(GameGS::scene());
    wait(1.2);
    shot("game_en");
    Language::shared().set("zh");
}

TEST_F(Screenshots, ModeMaps) {
    profile.gameType = kGameTypeFull;
    run(MapGS::scene());
    wait(0.5);
    shot("map_full");
    profile.gameType = kGameTypeEnd;
    profile.setIsUnlockEndgameSenior(true);
    rt::director().replaceScene(MapGS::scene());
    wait(0.5);
    shot("map_endgames");
}

TEST_F(Screenshots, GameAndItsLayers) {
    chooseGameMode(kModeEndGameBasic);
    run(GameGS::scene());
    wait(1.2);
    hideWallClock();
    shotLikeReference("game");
    press("menu/option");
    wait(0.6);
    shotLikeReference("option");
    backend->back();
    wait(0.6);
    runningGameScreen()->gameOver(true);
    wait(0.6);
    shot("victory");
    press("menu/restart");
    wait(1.2);
    runningGameScreen()->gameOver(false);
    wait(0.6);
    shot("relife");
    press("menu/cancel");
    wait(0.6);
    shot("defeat");
}

// Plays ICCS moves by tapping their cells, waiting out each reply.
void playMoves(std::initializer_list<const char*> moves, const std::function<void(double)>& wait) {
    BoardView& game = runningGameScreen()->board();
    for (const char* move : moves) {
        game.tapAt(game.geometry().centre({9 - (move[1] - '0'), move[0] - 'a'}));
        game.tapAt(game.geometry().centre({9 - (move[3] - '0'), move[2] - 'a'}));
        wait(2.5);
    }
}

TEST_F(Screenshots, BoardAidsAndRecord) {
    chooseGameMode(kModePrimary);
    run(GameGS::scene());
    wait(1.2);
    const auto waiting = [this](double seconds) { wait(seconds); };
    playMoves({"h2e2", "h0g2", "i0h0"}, waiting);
    BoardView& game = runningGameScreen()->board();
    game.tapAt(game.geometry().centre({7, 4}));  // the central cannon
    wait(0.1);
    shot("board_dots");
    runningGameScreen()->showCheck();
    wait(0.3);
    shot("check_sign");
    press("menu/record");
    wait(0.8);
    shot("record");
}

TEST_F(Screenshots, EnglishRecord) {
    Language::shared().set("en");
    chooseGameMode(kModePrimary);
    run(GameGS::scene());
    wait(1.2);
    playMoves({"h2e2", "h0g2", "i0h0", "c3c4"}, [this](double seconds) { wait(seconds); });
    press("menu/record");
    wait(0.8);
    shot("record_en");
    Language::shared().set("zh");
}

TEST_F(Screenshots, Shops) {
    chooseGameMode(kModePrimary);
    run(GameGS::scene());
    wait(1.2);
    const std::pair<const char*, const char*> shops[] = {
        {"menu/shop", "item_shop"}, {"menu/score", "score_shop"}, {"menu/gold", "gold_shop"}};
    for (const auto& [button, picture] : shops) {
        press(button);
        wait(0.8);
        shot(picture);
        topLayer()->removeFromParent();
        wait(0.1);
    }
}

TEST_F(Screenshots, Toast) {
    run(MainGS::scene());
    wait(0.2);
    smartScene()->pushLayer(ToastLayer::create("兑换成功", "获得金币 500").get(), true);
    wait(0.6);
    shot("toast");
}

}  // namespace
