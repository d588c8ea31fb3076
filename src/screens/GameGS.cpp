#include "screens/GameGS.h"

#include <cstdio>
#include <ctime>

#include "game/GameManager.h"
#include "game/GameStart.h"
#include "game/PuzzleChoice.h"
#include "game/PuzzleProgress.h"
#include "game/RuleChoice.h"
#include "game/SavedGame.h"
#include "game/SideChoice.h"
#include "platform/AdsPlugin.h"
#include "runtime/ActionInstant.h"
#include "runtime/ActionInterval.h"
#include "runtime/Director.h"
#include "runtime/EventDispatcher.h"
#include "runtime/EventListener.h"
#include "runtime/Sprite.h"
#include "screens/AbandonQuestion.h"
#include "screens/Navigation.h"
#include "screens/PuzzleTexts.h"
#include "screens/RecordLayer.h"
#include "screens/RelifeLayer.h"
#include "screens/ScreenLinks.h"
#include "screens/Victory.h"
#include "ui/AudioEngine.h"
#include "ui/ButtonCallbacks.h"
#include "ui/ConfirmLayer.h"
#include "ui/Language.h"
#include "ui/NodePath.h"
#include "ui/NoticeToast.h"
#include "ui/OptionLayer.h"
#include "ui/SmartScene.h"
#include "ui/Sounds.h"

namespace {

// Pieces and markers lie over the board and under the buttons.
constexpr int kPiecesZOrder = 10;
constexpr const char* kResignLayout = "ini/resign.xml";
constexpr const char* kDrawTitle = "draw_title";
constexpr const char* kDrawRefused = "draw_refused";

}  // namespace

GameGS::GameGS() = default;

GameGS::~GameGS() = default;

SmartScene* GameGS::scene(std::unique_ptr<MatchEngine> engine) {
    const std::optional<GameStart> start = takeChosenGameStart();
    IntrusivePtr<GameGS> layer(new GameGS);
    layer->engine_ = std::move(engine);
    layer->init();
    if (start) {
        if (!layer->board_->startFrom(*start)) return nullptr;
    } else if (const std::optional<int32_t> picked = takeChosenPuzzle()) {
        layer->board_->newGameAt(chosenGameMode(), *picked);
    } else {
        layer->board_->newGame(chosenGameMode(), sideForNewGame(chosenGameMode()));
    }
    layer->showTwoPlayerButtons();
    return SmartScene::create(layer.get());
}

SmartScene* GameGS::resumeScene(const SavedGame& saved) {
    chooseGameMode(static_cast<ChessGameMode>(saved.mode));
    IntrusivePtr<GameGS> layer(new GameGS);
    layer->init();
    layer->startClock(saved.seconds);
    layer->board_->resume(saved);
    layer->showTwoPlayerButtons();
    return SmartScene::create(layer.get());
}

// The director's clock runs under dialogs, shops and the result layer; on
// the headless virtual clock it counts the frames' time.
long GameGS::secondsPlayed() const {
    return earlierSeconds + static_cast<long>(rt::director().totalTime() - openedAt);
}

void GameGS::onExit() {
    if (board_ && hasSavedGame()) board_->match().saveProgress();
    WithBlur<LayerExt>::onExit();
}

bool GameGS::init() {
    if (!LayerExt::init()) return false;
    winSize = rt::director().designSize();
    setDisapparanceOnBackButton();
    load("ini/gamegs", "gamelayer.xml");
    if (auto* board = dynamic_cast<rt::Sprite*>(getChildByPath("board"))) {
        boardSize = board->contentSize();
        boardLeftTop = {(winSize.width - boardSize.width) * 0.5f + 5.0f,
                        (winSize.height + boardSize.height) * 0.5f - 5.0f};
    }
    findLabels();
    startClock(0);
    board_ = std::make_unique<BoardView>(*this, std::move(engine_));
    listenToTouches();
    scheduleUpdate();
    return true;
}

Text* GameGS::labelAt(const char* key, const char* fallback) {
    const std::string path = getParamCollection().get(key, fallback);
    return dynamic_cast<Text*>(getNodeByPath(this, path));
}

void GameGS::findLabels() {
    titleLabel = labelAt("pathto_title", "valuetitle");
    goalLabel = labelAt("pathto_goal", "valuegoal");
    progressLabel = labelAt("pathto_progress", "valueprogress");
    sysTimeLabel = labelAt("pathto_systime", "valuetime");
    useTimeLabel = labelAt("pathto_usetime", "valuetime");
    takebackLabel = labelAt("pathto_takeback", "valuetakeback");
    hintLabel = labelAt("pathto_hint", "valuehint");
    scoreLabel = labelAt("pathto_score", "valuescore");
    goldLabel = labelAt("pathto_gold", "valuegold");
    thinkingSign = labelAt("pathto_thinking", "valuethinking");
    rulesLabel = labelAt("pathto_rules", "valuerules");
    if (thinkingSign) thinkingSign->setVisible(false);
    solutionButton =
        getNodeByPath(this, getParamCollection().get("pathto_solution", "puzzlemenu/solution"));
}

void GameGS::listenToTouches() {
    auto* listener = rt::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](rt::Touch& touch) { return onTouchBegan(touch); };
    listener->onTouchEnded = [this](rt::Touch& touch) { onTouchEnded(touch); };
    rt::director().eventDispatcher().addListenerWithSceneGraphPriority(listener, this);
}

bool GameGS::onTouchBegan(rt::Touch&) {
    return true;
}

void GameGS::onTouchEnded(rt::Touch& touch) {
    if (GameManager::shared().getScore() < 1) {
        addScoreLayer();
        return;
    }
    board_->tapAt(touch.location());
}

void GameGS::setLabel(Text* label, const std::string& text) {
    // Setting the same text again would only redraw it.
    if (label && label->string() != text) label->setString(text);
}

void GameGS::update(float) {
    showThinking(match().isEngineThinking());
    const GameManager& profile = GameManager::shared();
    setLabel(takebackLabel.get(), std::to_string(profile.getTakebackRest()));
    setLabel(hintLabel.get(), std::to_string(profile.getHintRest()));
    setLabel(sysTimeLabel.get(), getSysTime());
    setLabel(useTimeLabel.get(), getUseTime());
    setLabel(scoreLabel.get(), std::to_string(profile.getScore()));
    setLabel(goldLabel.get(), std::to_string(profile.getGold()));
    setLabel(titleLabel.get(), getGameTitle());
    setLabel(goalLabel.get(), puzzleGoalText(match()));
    setLabel(progressLabel.get(), puzzleProgressText(match()));
    setLabel(rulesLabel.get(), Language::shared().string(chosenRulesTextKey()));
    if (solutionButton) solutionButton->setVisible(ladderSize(match().mode()) > 0);
}

// A slow pulse while the engine searches, gone when it answers.
void GameGS::showThinking(bool thinking) {
    if (!thinkingSign || thinkingSign->isVisible() == thinking) return;
    thinkingSign->setVisible(thinking);
    thinkingSign->stopAllActions();
    thinkingSign->setOpacity(255);
    if (thinking)
        thinkingSign->runAction(rt::RepeatForever::create(
            rt::Sequence::create({rt::FadeTo::create(0.6f, 90), rt::FadeTo::create(0.6f, 255)})));
}

std::string GameGS::getSysTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
    return text;
}

std::string GameGS::formatUseTime(long seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", seconds / 3600, (seconds / 60) % 60,
                  seconds % 60);
    return text;
}

// The frames' time: on the desktop the wall clock, headless the virtual one.
std::string GameGS::getUseTime() const {
    return formatUseTime(secondsPlayed());
}

std::string GameGS::getGameTitle() const {
    const Language& language = Language::shared();
    // The ladder position of the game on the board: the next one is only
    // named once its game starts.
    const int32_t position = board_ ? match().ladderIndex() : 0;
    const auto ladder = [&](const char* name, int index) {
        return language.string(name) + language.string("position_at") + std::to_string(index + 1) +
               language.string("position_level");
    };
    switch (board_ ? match().mode() : chosenGameMode()) {
        case kModePrimary:
            return language.string("primary");
        case kModeMedium:
            return language.string("medium");
        case kModeSenior:
            return language.string("senior");
        case kModeSuper:
            return language.string("super");
        case kModeEndGameBasic:
            return ladder("eg_basic", position);
        case kModeEndGameSenior:
            return ladder("eg_senior", position);
        case kModeEndGameQxjh:
            return language.string("qxjh");
        case kModeEndGameQyxl:
            return language.string("qyxl");
        case kModeEndGameYmct:
            return language.string("ymct");
        case kModeEndGameQldx:
            return language.string("qldx");
        case kModeTwoPlayers:
            return language.string("two_players");
    }
    return {};
}

ButtonCallback GameGS::get_callback_by_description(const std::string& description) {
    return callbackFromMembers<GameGS>(this, description,
                                       {
                                           {"cb_option", &GameGS::cb_option},
                                           {"cb_shop", &GameGS::cb_shop},
                                           {"cb_takeback", &GameGS::cb_takeback},
                                           {"cb_hint", &GameGS::cb_hint},
                                           {"cb_score", &GameGS::cb_score},
                                           {"cb_gold", &GameGS::cb_gold},
                                           {"cb_record", &GameGS::cb_record},
                                           {"cb_solution", &GameGS::cb_solution},
                                       });
}

void GameGS::cb_option(rt::Ref*) {
    playEffect(sounds::kButton);
    OptionLayer::Hooks hooks;
    hooks.restartGame = [this] { askBeforeAbandoning([this] { replayGame(); }); };
    hooks.leaveGame = [this] { disappearance(); };
    hooks.resign = [this] { askBeforeResigning(); };
    hooks.offerDraw = [this] { offerDraw(); };
    IntrusivePtr<OptionLayer> options = OptionLayer::create(std::move(hooks));
    // Two players take no hints but may have the board turn to the mover.
    if (options && match().isTwoPlayers()) {
        if (rt::Node* hintChoice = getNodeByPath(options.get(), "menu/hint_mode"))
            hintChoice->setVisible(false);
        if (rt::Node* turnChoice = getNodeByPath(options.get(), "menu/turn_board"))
            turnChoice->setVisible(true);
    }
    pushLayer(options.get());
}

void GameGS::cb_shop(rt::Ref*) {
    playEffect(sounds::kButton);
    addItemShopLayer();
}

// Two players take back for free, one ply at a time.
void GameGS::cb_takeback(rt::Ref*) {
    playEffect(sounds::kButton);
    if (!match().isTwoPlayers() && GameManager::shared().getTakebackRest() <= 0) {
        addItemShopLayer();
        return;
    }
    board_->takeBack();
}

void GameGS::cb_hint(rt::Ref*) {
    playEffect(sounds::kButton);
    if (match().isTwoPlayers()) return;
    if (GameManager::shared().getHintRest() <= 0) {
        addItemShopLayer();
        return;
    }
    board_->hint();
}

void GameGS::cb_score(rt::Ref*) {
    addScoreLayer();
}

void GameGS::cb_gold(rt::Ref*) {
    addShopLayer();
}

void GameGS::cb_record(rt::Ref*) {
    playEffect(sounds::kButton);
    pushLayer(RecordLayer::create(match(), getGameTitle()).get());
}

// Priced as one hint: it gives the whole line away, but the game then pays
// nothing and the puzzle stays unsolved, so it should cost no more than the
// single move a hint shows.
void GameGS::cb_solution(rt::Ref*) {
    playEffect(sounds::kButton);
    if (GameManager::shared().getHintRest() <= 0) {
        addItemShopLayer();
        return;
    }
    board_->showSolution();
}

void GameGS::addSprite(rt::Node* sprite) {
    addChild(sprite, kPiecesZOrder);
}

void GameGS::removeSprite(rt::Node* sprite) {
    removeChild(sprite, true);
}

void GameGS::playEffect(const std::string& name) {
    AudioEngine::shared().playEffect2(name);
}

void GameGS::gameOver(bool notLost) {
    if (match().isTwoPlayers()) {
        // Either player may have won; there is nothing to revive.
        addVictoryLayer(true);
    } else if (notLost && isPuzzleMode(match().mode()) && !match().solvedPuzzle()) {
        // A drawn endgame is not solved: there is nothing to revive, only
        // the position to try again.
        addVictoryLayer(false);
    } else if (notLost) {
        addVictoryLayer(true);
    } else {
        addRelifeLayer();
    }
    AdsPlugin::shared().isTimeOut();
}

void GameGS::showCheck() {
    rt::Node* sign = getNodeByPath(this, "checksign");
    if (!sign) return;
    sign->stopAllActions();
    sign->setScale(0.4f);
    sign->runAction(
        rt::Sequence::create({rt::Show::create(), rt::ScaleTo::create(0.12f, 1.1f, 1.1f),
                              rt::ScaleTo::create(0.08f, 1.0f, 1.0f), rt::DelayTime::create(1.0f),
                              rt::ScaleTo::create(0.12f, 1.0f, 0.0f), rt::Hide::create()}));
}

void GameGS::showRuleWarning(const std::string& key) {
    rt::Node* banner = getNodeByPath(this, "rulewarning");
    if (!banner) return;
    if (auto* text = dynamic_cast<Text*>(getNodeByPath(banner, "text"))) text->setString(key);
    banner->stopAllActions();
    banner->runAction(rt::Sequence::create(
        {rt::Show::create(), rt::DelayTime::create(kRuleWarningSeconds), rt::Hide::create()}));
}

bool GameGS::relife() {
    return board_->revive();
}

// The held final position of a decided game always leads to its result;
// the player restarts from there.
bool GameGS::endsHoldFirst() {
    if (!board_->isHoldingFinalPosition()) return false;
    board_->endHoldNow();
    return true;
}

void GameGS::restartGame() {
    if (endsHoldFirst()) return;
    startClock(0);
    board_->newGame(chosenGameMode(), sideForNewGame(chosenGameMode()));
    showTwoPlayerButtons();
}

// Two players have no hints and no counters of takebacks to buy.
void GameGS::showTwoPlayerButtons() {
    const bool twoPlayers = match().isTwoPlayers();
    for (const char* path : {"menu/hint", "valuehint"})
        if (rt::Node* node = getNodeByPath(this, path)) node->setVisible(!twoPlayers);
    if (takebackLabel) takebackLabel->setVisible(!twoPlayers);
}

void GameGS::replayGame() {
    if (endsHoldFirst()) return;
    startClock(0);
    board_->replay();
}

void GameGS::startClock(long earlier) {
    openedAt = rt::director().totalTime();
    earlierSeconds = earlier;
}

void GameGS::askBeforeResigning() {
    if (match().isOver()) return;
    ConfirmLayer::ask(kResignLayout, [this] {
        if (board_->resign()) addVictoryLayer(false);
    });
}

void GameGS::offerDraw() {
    board_->offerDraw();
}

// A refusal is only a toast: the game goes on.
void GameGS::drawAnswered(bool taken) {
    if (taken)
        addVictoryLayer(true);
    else
        showNotice(kDrawTitle, kDrawRefused);
}

void GameGS::cancelRelife() {
    addVictoryLayer(false);
}

// A layer pushed here lives on this screen's own scene and goes with it, so
// the hooks it is given may hold the screen.
void GameGS::pushLayer(LayerExt* layer) {
    if (!layer) return;
    IntrusivePtr<LayerExt> keep(layer);
    if (SmartScene* scene = getSmartScene()) scene->pushLayer(layer, true);
}

void GameGS::addVictoryLayer(bool notLost) {
    const GameManager& profile = GameManager::shared();
    pushLayer(Victory::create(match(), {[this] { restartGame(); }, [this] { replayGame(); }},
                              notLost, profile.getScore(), profile.getGold())
                  .get());
}

void GameGS::addRelifeLayer() {
    RelifeLayer::Choices choices;
    choices.revive = [this] { return relife(); };
    choices.decline = [this] { cancelRelife(); };
    choices.openItemShop = [this] { addItemShopLayer(); };
    pushLayer(RelifeLayer::create(std::move(choices), GameManager::shared().getRelife()).get());
}

void GameGS::addItemShopLayer() {
    pushLayer(makeItemShop().get());
}

void GameGS::addScoreLayer() {
    pushLayer(makeScoreShop().get());
}

void GameGS::addShopLayer() {
    pushLayer(makeGoldShop().get());
}

void GameGS::disappearance() {
    // An unfinished game stays in the store, with its time, for Resume.
    board_->match().saveProgress();
    board_->abandon();
    navigation::outOfGame();
}
