#pragma once

#include <string>

#include "game/Game.h"
#include "game/GameScreen.h"
#include "ui/IntrusivePtr.h"
#include "ui/LayerBlur.h"
#include "ui/LayerExt.h"
#include "ui/Text.h"

class SmartScene;
struct SavedGame;
namespace rt {
class Touch;
}

// The screen a game is played on: the board, the heads-up display (title,
// clock, time played, takebacks and hints left, score, gold) and the
// buttons. It owns the game, hands it the taps on the board, refreshes the
// display every frame and opens the result or the revive offer at the end.
class GameGS : public WithBlur<LayerExt>, public GameScreen {
public:
    static SmartScene* scene();
    // The scene of an unfinished game brought back from the store.
    static SmartScene* resumeScene(const SavedGame& saved);
    // The most recently built game scene, null once it is gone.
    static GameGS* getInstance();

    ~GameGS() override;

    bool init() override;
    ButtonCallback get_callback_by_description(const std::string& description) override;
    // Leaves the game for the map; a saved game is no longer offered.
    void disappearance() override;
    void update(float dt) override;

    bool onTouchBegan(rt::Touch& touch) override;
    void onTouchEnded(rt::Touch& touch) override;

    Game& getGame() { return game; }
    rt::Size getBoardSize() const override { return boardSize; }
    virtual void setBoardSize(rt::Size size) { boardSize = size; }
    rt::Vec2 getBoardLeftTop() const override { return boardLeftTop; }
    virtual void setBoardLeftTop(rt::Vec2 leftTop) { boardLeftTop = leftTop; }
    rt::Size getWinSize() const override { return winSize; }

    void addSprite(rt::Node* sprite) override;
    void removeSprite(rt::Node* sprite) override;
    void playEffect(const std::string& name) override;
    void gameOver(bool notLost, int score, int gold) override;
    // The layout's "checksign" pops up over the board for a moment.
    void showCheck() override;
    // Long enough to read; the banner goes as the next move is made anyway.
    static constexpr float kRuleWarningSeconds = 3.0f;
    void showRuleWarning(const std::string& key) override;
    long secondsPlayed() const override;

    void relife();
    void restartGame();
    void cancelRelife();

    void pushLayer(LayerExt* layer);
    void addVictoryLayer(bool notLost);
    void addRelifeLayer();
    void addItemShopLayer();
    void addScoreLayer();
    void addShopLayer();

    std::string getGameTitle() const;
    static std::string getSysTime();
    std::string getUseTime() const;
    // hh:mm:ss of a number of seconds.
    static std::string formatUseTime(long seconds);

protected:
    GameGS();

private:
    void findLabels();
    Text* labelAt(const char* key, const char* fallback);
    static void setLabel(Text* label, const std::string& text);
    void listenToTouches();
    void showThinking(bool thinking);

    void cb_option(rt::Ref* sender);
    void cb_shop(rt::Ref* sender);
    void cb_takeback(rt::Ref* sender);
    void cb_hint(rt::Ref* sender);
    void cb_score(rt::Ref* sender);
    void cb_gold(rt::Ref* sender);
    void cb_record(rt::Ref* sender);

    rt::Size boardSize;
    rt::Vec2 boardLeftTop;
    Game game;
    rt::Size winSize;
    double playedSeconds = 0;
    IntrusivePtr<Text> takebackLabel;
    IntrusivePtr<Text> hintLabel;
    IntrusivePtr<Text> sysTimeLabel;
    IntrusivePtr<Text> useTimeLabel;
    IntrusivePtr<Text> scoreLabel;
    IntrusivePtr<Text> goldLabel;
    IntrusivePtr<Text> titleLabel;
    IntrusivePtr<Text> thinkingSign;
    // The rules the game is judged by, under the board.
    IntrusivePtr<Text> rulesLabel;
};
