#pragma once

#include <string>

#include "game/GameMode.h"
#include "ui/IntrusivePtr.h"
#include "ui/LayerBlur.h"
#include "ui/LayerExt.h"
#include "ui/mlMenuItem.h"

class SmartScene;
class Text;

// The mode map: the buttons of the game type chosen in the main menu, the
// stronger modes locked until they are earned, and a game scene pushed for
// the mode pressed.
class MapGS : public WithBlur<LayerExt> {
public:
    static SmartScene* scene();

    bool init() override;
    ButtonCallback get_callback_by_description(const std::string& description) override;
    // Back: from the classical endgames to the endgame group, else to the main menu.
    void disappearance() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void switchToGameGS(ChessGameMode mode);
    void lockButtons();
    void initButtons();
    void setFullGameButtonsVisible(bool visible);
    void setEndGameButtonsVisible(bool visible);
    void setClassicGameButtonsVisible(bool visible);
    void addScoreLayer();
    static void playBtnEffect();

protected:
    MapGS() = default;

private:
    enum Button {
        kPrimary,
        kMedium,
        kSenior,
        kSuper,
        kEgBasic,
        kEgSenior,
        kEgClassic,
        kQxjh,
        kQyxl,
        kYmct,
        kQldx,
        kBack,
        kBack2,
        kShop,
        kTwoPlayers,
        kSide,
        kChooseBasic,
        kChooseSenior,
        kButtonCount
    };
    static void setVisible(const IntrusivePtr<mlMenuItem>& button, bool visible);
    static void setEnabled(const IntrusivePtr<mlMenuItem>& button, bool enabled);
    void listenToKeys();
    void showClassic();
    void showHints(int score, bool endgamesOpen);
    void showLadderProgress();
    // The next of red, black and random, kept in the store.
    void cycleSide();
    void showSideChoice();
    // The puzzle picker of a ladder, over the map.
    void showPicker(ChessGameMode mode);
    void playPuzzle(ChessGameMode mode, int32_t ladderIndex);

    IntrusivePtr<mlMenuItem> buttons[kButtonCount];
    // The line with the score and the next unlock, and the endgames' unlock
    // line (hidden once they are open); either may be missing.
    Text* scoreLine = nullptr;
    Text* endgameLine = nullptr;
    // How much of each ladder is solved, on its button.
    Text* basicProgress = nullptr;
    Text* seniorProgress = nullptr;
    bool classicShown = false;
};
