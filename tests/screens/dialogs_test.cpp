#include "ScreensTestSupport.h"
#include "game/RuleChoice.h"
#include "screens/GameGS.h"
#include "ui/AudioEngine.h"
#include "ui/Language.h"
#include "ui/OptionLayer.h"
#include "ui/ToastLayer.h"
#include "ui/mlMenuItem.h"

namespace {

class OptionTest : public ScreensTest {
protected:
    OptionLayer* open() {
        chooseGameMode(kModePrimary);
        rt::director().runWithScene(rt::Scene::create());  // the map below
        rt::director().pushScene(GameGS::scene());
        wait(1.5);
        press("menu/option");
        wait(0.6);
        return top<OptionLayer>();
    }
    rt::Color3B musicColour() const { return item("menu/music")->color(); }
};

TEST_F(OptionTest, MusicSwitchPausesGreysAndPersists) {
    AudioEngine::shared().musicEnabled(true);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(musicColour(), (rt::Color3B{255, 255, 255}));
    rt::audio().takeRecordedEvents();
    press("menu/music");
    EXPECT_FALSE(AudioEngine::shared().isMusicEnabled());
    EXPECT_FALSE(rt::settings().getBool("music_enabled", true));
    EXPECT_EQ(musicColour(), (rt::Color3B{166, 166, 166}));
    bool paused = false;
    for (const auto& event : rt::audio().takeRecordedEvents())
        paused = paused || event.kind == rt::AudioEvent::Kind::MusicPause;
    EXPECT_TRUE(paused);
    press("menu/music");
    EXPECT_TRUE(rt::settings().getBool("music_enabled", false));
    EXPECT_EQ(musicColour(), (rt::Color3B{255, 255, 255}));
}

std::string buttonText(rt::MenuItem* button) {
    auto* item = dynamic_cast<mlMenuItem*>(button);
    return item && item->getLabelNormal() ? item->getLabelNormal()->string() : "<no label>";
}

TEST_F(OptionTest, RulesChoiceStepsThroughTheRuleSetsAndShowsOnTheBoard) {
    // A name no rule set has counts as the first choice, the game's rules.
    rt::settings().setString(kRulesKey, "federation");
    ASSERT_NE(open(), nullptr);
    const Language& language = Language::shared();
    const std::string asian = language.string("rules_asian");
    const std::string game = language.string("rules_game");
    ASSERT_NE(asian, game);
    EXPECT_EQ(buttonText(item("menu/rules")), game);
    EXPECT_EQ(chosenRules(), RuleSet::Game);
    EXPECT_TRUE(logged("unknown rules \"federation\""));
    press("menu/rules");
    EXPECT_EQ(rt::settings().getString(kRulesKey, ""), "asian");
    EXPECT_EQ(chosenRules(), RuleSet::Asian);
    EXPECT_EQ(buttonText(item("menu/rules")), asian);
    backend->back();
    wait(0.5);
    EXPECT_EQ(labelText("valuerules"), asian);
    press("menu/option");
    wait(0.6);
    EXPECT_EQ(buttonText(item("menu/rules")), asian);
    press("menu/rules");
    EXPECT_EQ(chosenRules(), RuleSet::Game);
    EXPECT_EQ(buttonText(item("menu/rules")), game);
}

TEST_F(OptionTest, TapsInsideThePanelBandKeepItOpen) {
    OptionLayer* option = open();
    ASSERT_NE(option, nullptr);
    ASSERT_LT(option->panelBottom(), option->panelTop());
    const float middle = (option->panelBottom() + option->panelTop()) / 2;
    backend->tap({5, middle});  // beside the panel, within its height
    wait(0.5);
    EXPECT_NE(top<OptionLayer>(), nullptr);
    backend->tap({320, option->panelTop() + 10});
    wait(0.5);
    EXPECT_EQ(layerCount(), 1u);
    EXPECT_TRUE(runningGameScreen()->isRunning());
}

TEST_F(OptionTest, BackKeyOnlyCloses) {
    ASSERT_NE(open(), nullptr);
    backend->back();
    wait(0.5);
    EXPECT_EQ(layerCount(), 1u);
    EXPECT_NE(runningGameScreen(), nullptr);
    EXPECT_EQ(rt::director().sceneCount(), 2u);
}

TEST_F(OptionTest, RestartStartsTheGameAgain) {
    ASSERT_NE(open(), nullptr);
    BoardView& game = runningGameScreen()->board();
    press("menu/restart");
    wait(0.5);
    EXPECT_EQ(layerCount(), 1u);
    EXPECT_EQ(plies(game), 0);
    EXPECT_TRUE(game.isMoving()) << "the pieces arrive again";
}

TEST_F(OptionTest, LeaveReturnsToTheMap) {
    ASSERT_NE(open(), nullptr);
    press("menu/leave");
    wait(0.5);
    EXPECT_EQ(rt::director().sceneCount(), 1u);
    EXPECT_EQ(runningGameScreen(), nullptr);
}

TEST_F(OptionTest, ToastShowsItsTextsAndTakesEveryTouch) {
    ASSERT_NE(open(), nullptr);
    backend->back();
    wait(0.5);
    auto toast = ToastLayer::create("标题", "prose with #no# keys");
    smartScene()->pushLayer(toast.get(), true);
    wait(0.6);
    EXPECT_EQ(labelText("title"), "标题");
    EXPECT_EQ(labelText("description"), "prose with #no# keys");
    backend->back();
    backend->tap({320, 100});
    wait(0.5);
    EXPECT_NE(top<ToastLayer>(), nullptr);
    press("menu/close");
    EXPECT_EQ(layerCount(), 1u);
}

}  // namespace
