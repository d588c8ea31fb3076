#include "screens/MapGS.h"

#include "game/GameManager.h"
#include "game/GameMode.h"
#include "game/ModeLocks.h"
#include "game/PuzzleChoice.h"
#include "game/ScoreTable.h"
#include "game/SideChoice.h"
#include "platform/AdsPlugin.h"
#include "runtime/Director.h"
#include "runtime/EventDispatcher.h"
#include "runtime/EventListener.h"
#include "runtime/Settings.h"
#include "screens/AbandonQuestion.h"
#include "screens/MapHints.h"
#include "screens/Navigation.h"
#include "screens/PuzzlePicker.h"
#include "screens/PuzzleTexts.h"
#include "screens/ScreenLinks.h"
#include "ui/AudioEngine.h"
#include "ui/ButtonCallbacks.h"
#include "ui/NodePath.h"
#include "ui/SmartScene.h"
#include "ui/Sounds.h"
#include "ui/Text.h"

SmartScene* MapGS::scene() {
    IntrusivePtr<MapGS> layer(new MapGS);
    layer->init();
    return SmartScene::create(layer.get());
}

bool MapGS::init() {
    if (!LayerExt::init()) return false;
    load("ini/map", "maplayer.xml");
    initButtons();
    scoreLine = dynamic_cast<Text*>(
        getNodeByPath(this, getParamCollection().get("pathto_scorehint", "scorehint")));
    endgameLine = dynamic_cast<Text*>(
        getNodeByPath(this, getParamCollection().get("pathto_endgamehint", "endgamehint")));
    basicProgress = dynamic_cast<Text*>(
        getNodeByPath(this, getParamCollection().get("pathto_basicprogress", "basicprogress")));
    seniorProgress = dynamic_cast<Text*>(
        getNodeByPath(this, getParamCollection().get("pathto_seniorprogress", "seniorprogress")));
    if (GameManager::shared().gameType == kGameTypeFull) {
        setEndGameButtonsVisible(false);
    } else {
        setFullGameButtonsVisible(false);
    }
    lockButtons();
    showSideChoice();
    listenToKeys();
    scheduleUpdate();
    return true;
}

void MapGS::initButtons() {
    static const std::pair<const char*, const char*> paths[kButtonCount] = {
        {"pathto_primary", "valueprimary"},
        {"pathto_medium", "valuemedium"},
        {"pathto_senior", "valuesenior"},
        {"pathto_super", "valuesuper"},
        {"pathto_egbasic", "basic"},
        {"pathto_egsenior", "senior"},
        {"pathto_egclassic", "classic"},
        {"pathto_qxjh", "qxjh"},
        {"pathto_qyxl", "qyxl"},
        {"pathto_ymct", "ymct"},
        {"pathto_qldx", "qldx"},
        {"pathto_back", "back"},
        {"pathto_back2", "back2"},
        {"pathto_shop", "shop"},
        {"pathto_twoplayers", "two_players"},
        {"pathto_side", "side"},
        {"pathto_choosebasic", "choose_basic"},
        {"pathto_choosesenior", "choose_senior"},
    };
    for (int i = 0; i < kButtonCount; ++i) {
        const std::string path = getParamCollection().get(paths[i].first, paths[i].second);
        buttons[i] = dynamic_cast<mlMenuItem*>(getNodeByPath(this, path));
    }
}

// Any key released goes back, as the back button does.
void MapGS::listenToKeys() {
    auto* listener = rt::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](int) { disappearance(); };
    rt::director().eventDispatcher().addListenerWithSceneGraphPriority(listener, this);
}

void MapGS::setVisible(const IntrusivePtr<mlMenuItem>& button, bool visible) {
    if (button) button->setVisible(visible);
}

void MapGS::setEnabled(const IntrusivePtr<mlMenuItem>& button, bool enabled) {
    if (button) button->setEnabled(enabled);
}

void MapGS::setFullGameButtonsVisible(bool visible) {
    for (int i : {kPrimary, kMedium, kSenior, kSuper, kBack2, kShop, kTwoPlayers, kSide})
        setVisible(buttons[i], visible);
}

void MapGS::setEndGameButtonsVisible(bool visible) {
    for (int i : {kEgBasic, kEgSenior, kEgClassic, kBack, kChooseBasic, kChooseSenior})
        setVisible(buttons[i], visible);
}

void MapGS::setClassicGameButtonsVisible(bool visible) {
    for (int i : {kQxjh, kQyxl, kYmct, kQldx, kBack}) setVisible(buttons[i], visible);
}

void MapGS::lockButtons() {
    setEnabled(buttons[kMedium], isModeUnlocked(kModeMedium));
    setEnabled(buttons[kSenior], isModeUnlocked(kModeSenior));
    setEnabled(buttons[kSuper], isModeUnlocked(kModeSuper));
    setEnabled(buttons[kEgSenior], isModeUnlocked(kModeEndGameSenior));
    setEnabled(buttons[kChooseSenior], isModeUnlocked(kModeEndGameSenior));
    setEnabled(buttons[kEgClassic], isModeUnlocked(kModeEndGameQxjh));
    showHints(GameManager::shared().getScore(), isModeUnlocked(kModeEndGameSenior));
}

void MapGS::showHints(int score, bool endgamesOpen) {
    if (scoreLine) {
        const std::string line = scoreHint(score);
        if (line != scoreLine->string()) scoreLine->showText(line);
    }
    if (endgameLine) endgameLine->setVisible(!endgamesOpen);
}

void MapGS::showLadderProgress() {
    const std::pair<Text*, ChessGameMode> ladders[] = {
        {basicProgress, kModeEndGameBasic},
        {seniorProgress, kModeEndGameSenior},
    };
    for (const auto& [label, mode] : ladders) {
        if (!label) continue;
        const std::string line = ladderProgressText(mode);
        if (line != label->string()) label->setString(line);
    }
}

void MapGS::update(float) {
    lockButtons();
    showLadderProgress();
}

ButtonCallback MapGS::get_callback_by_description(const std::string& description) {
    static const std::pair<const char*, ChessGameMode> modes[] = {
        {"cb_primary", kModePrimary},        {"cb_medium", kModeMedium},
        {"cb_senior", kModeSenior},          {"cb_super", kModeSuper},
        {"cb_eg_basic", kModeEndGameBasic},  {"cb_eg_senior", kModeEndGameSenior},
        {"cb_qxjh", kModeEndGameQxjh},       {"cb_qyxl", kModeEndGameQyxl},
        {"cb_ymct", kModeEndGameYmct},       {"cb_qldx", kModeEndGameQldx},
        {"cb_two_players", kModeTwoPlayers},
    };
    for (const auto& entry : modes) {
        if (description != entry.first) continue;
        const ChessGameMode mode = entry.second;
        return [this, mode](rt::Ref*) { switchToGameGS(mode); };
    }
    static const std::pair<const char*, ChessGameMode> pickers[] = {
        {"cb_choose_basic", kModeEndGameBasic},
        {"cb_choose_senior", kModeEndGameSenior},
    };
    for (const auto& [name, mode] : pickers) {
        if (description == name) return [this, mode = mode](rt::Ref*) { showPicker(mode); };
    }
    return callbackFromActions(description, {
                                                {"cb_eg_classic", [this] { showClassic(); }},
                                                {"cb_back",
                                                 [this] {
                                                     playBtnEffect();
                                                     disappearance();
                                                 }},
                                                {"cb_shop", [this] { addScoreLayer(); }},
                                                {"cb_side", [this] { cycleSide(); }},
                                            });
}

namespace {

constexpr const char* kSides[] = {"red", "black", "random"};

size_t storedSideIndex() {
    const std::string stored = rt::settings().getString(kPlayerSideKey, kSides[0]);
    for (size_t i = 0; i < std::size(kSides); ++i)
        if (stored == kSides[i]) return i;
    return 0;
}

}  // namespace

void MapGS::cycleSide() {
    playBtnEffect();
    rt::settings().setString(kPlayerSideKey, kSides[(storedSideIndex() + 1) % std::size(kSides)]);
    showSideChoice();
}

void MapGS::showSideChoice() {
    if (!buttons[kSide]) return;
    const std::string key = std::string("player_side_") + kSides[storedSideIndex()];
    for (Text* label : {buttons[kSide]->getLabelNormal(), buttons[kSide]->getLabelSelected(),
                        buttons[kSide]->getLabelDisabled()}) {
        if (!label) continue;
        label->setSourceString(key);
        label->setString(key);
    }
}

void MapGS::showClassic() {
    playBtnEffect();
    classicShown = true;
    setEndGameButtonsVisible(false);
    setClassicGameButtonsVisible(true);
}

void MapGS::switchToGameGS(ChessGameMode mode) {
    playBtnEffect();
    AdsPlugin::shared().hideBanner();
    askBeforeAbandoning([mode] {
        chooseGameMode(mode);
        navigation::intoGame();
    });
}

void MapGS::showPicker(ChessGameMode mode) {
    playBtnEffect();
    IntrusivePtr<PuzzlePicker> picker = PuzzlePicker::create(
        mode, [this, mode](int32_t ladderIndex) { playPuzzle(mode, ladderIndex); });
    if (SmartScene* scene = getSmartScene(); scene && picker) scene->pushLayer(picker.get(), true);
}

void MapGS::playPuzzle(ChessGameMode mode, int32_t ladderIndex) {
    AdsPlugin::shared().hideBanner();
    askBeforeAbandoning([mode, ladderIndex] {
        chooseGameMode(mode);
        choosePuzzle(ladderIndex);
        navigation::intoGame();
    });
}

void MapGS::disappearance() {
    if (classicShown) {
        classicShown = false;
        setClassicGameButtonsVisible(false);
        setEndGameButtonsVisible(true);
        return;
    }
    navigation::toMainMenu();
}

void MapGS::addScoreLayer() {
    IntrusivePtr<LayerExt> shop = makeScoreShop();
    if (SmartScene* scene = getSmartScene(); scene && shop) scene->pushLayer(shop.get(), true);
}

void MapGS::playBtnEffect() {
    AudioEngine::shared().playEffect2(sounds::kButton);
}

void MapGS::onEnter() {
    WithBlur<LayerExt>::onEnter();
    scheduleUpdate();
    AdsPlugin::shared().showBanner();
}

void MapGS::onExit() {
    WithBlur<LayerExt>::onExit();
    unscheduleUpdate();
}
