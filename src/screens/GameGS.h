#pragma once

#include <memory>
#include <string>

#include "screens/BoardView.h"
#include "screens/GameScreen.h"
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
// buttons. It owns the board and its game, hands the board the taps,
// refreshes the display every frame and opens the result or the revive
// offer at the end.
class GameGS : public WithBlur<LayerExt>, public GameScreen {
public:
    // `engine` null: the real engine on a thread of its own. The game
    // handed over with chooseGameStart when there is one, else a new game
    // of the chosen mode; null when the handed-over game cannot be played.
    static SmartScene* scene(std::unique_ptr<MatchEngine> engine = nullptr);
    // The scene of an unfinished game brought back from the store.
    static SmartScene* resumeScene(const SavedGame& saved);

    ~GameGS() override;

    bool init() override;
    ButtonCallback get_callback_by_description(const std::string& description) override;
    // Leaves the game for the map; an unfinished one is kept for Resume.
    void disappearance() override;
    void update(float dt) override;
    // Leaving the stage (the program ending too): a game in progress keeps
    // the time played up to now.
    void onExit() override;

    bool onTouchBegan(rt::Touch& touch) override;
    void onTouchEnded(rt::Touch& touch) override;

    BoardView& board() { return *board_; }
    const Match& match() const { return board_->match(); }
    rt::Size getBoardSize() const override { return boardSize; }
    virtual void setBoardSize(rt::Size size) { boardSize = size; }
    rt::Vec2 getBoardLeftTop() const override { return boardLeftTop; }
    virtual void setBoardLeftTop(rt::Vec2 leftTop) { boardLeftTop = leftTop; }
    rt::Size getWinSize() const override { return winSize; }

    void addSprite(rt::Node* sprite) override;
    void removeSprite(rt::Node* sprite) override;
    void playEffect(const std::string& name) override;
    void gameOver(bool notLost) override;
    // The layout's "checksign" pops up over the board for a moment.
    void showCheck() override;
    // Long enough to read; the banner goes as the next move is made anyway.
    static constexpr float kRuleWarningSeconds = 3.0f;
    void showRuleWarning(const std::string& key) override;
    void drawAnswered(bool taken) override;
    long secondsPlayed() const override;

    bool relife();
    // The next game of the chosen mode (a ladder's next position), or the
    // same position again.
    void restartGame();
    void replayGame();
    // "Resign this game?" first: yes books the loss and shows the result.
    void askBeforeResigning();
    void offerDraw();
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
    void showTwoPlayerButtons();
    Text* labelAt(const char* key, const char* fallback);
    static void setLabel(Text* label, const std::string& text);
    void listenToTouches();
    void showThinking(bool thinking);
    bool endsHoldFirst();
    // Every game and puzzle counts its time from here, after `earlier`
    // seconds played before (a resumed game's).
    void startClock(long earlier);

    void cb_option(rt::Ref* sender);
    void cb_shop(rt::Ref* sender);
    void cb_takeback(rt::Ref* sender);
    void cb_hint(rt::Ref* sender);
    void cb_score(rt::Ref* sender);
    void cb_gold(rt::Ref* sender);
    void cb_record(rt::Ref* sender);
    void cb_solution(rt::Ref* sender);

    rt::Size boardSize;
    rt::Vec2 boardLeftTop;
    rt::Size winSize;
    // The director's time when the scene opened, and the seconds a resumed
    // game had been played before.
    double openedAt = 0;
    long earlierSeconds = 0;
    std::unique_ptr<MatchEngine> engine_;
    std::unique_ptr<BoardView> board_;
    IntrusivePtr<Text> takebackLabel;
    IntrusivePtr<Text> hintLabel;
    IntrusivePtr<Text> sysTimeLabel;
    IntrusivePtr<Text> useTimeLabel;
    IntrusivePtr<Text> scoreLabel;
    IntrusivePtr<Text> goldLabel;
    IntrusivePtr<Text> titleLabel;
    // An endgame's goal and a ladder's progress, under the title.
    IntrusivePtr<Text> goalLabel;
    IntrusivePtr<Text> progressLabel;
    IntrusivePtr<Text> thinkingSign;
    // The rules the game is judged by, under the board.
    IntrusivePtr<Text> rulesLabel;
    // The ladders' Solution button.
    IntrusivePtr<rt::Node> solutionButton;
};
