#include "screens/Victory.h"

#include "game/GameManager.h"
#include "game/Match.h"
#include "game/RepetitionNotice.h"
#include "runtime/ActionEase.h"
#include "runtime/ActionInterval.h"
#include "runtime/Director.h"
#include "runtime/EventDispatcher.h"
#include "runtime/EventListener.h"
#include "runtime/Log.h"
#include "screens/AnalysisEntry.h"
#include "screens/Interstitial.h"
#include "screens/Navigation.h"
#include "screens/PuzzleTexts.h"
#include "screens/ReviewLayer.h"
#include "ui/AudioEngine.h"
#include "ui/ButtonCallbacks.h"
#include "ui/DialogEntrance.h"
#include "ui/Language.h"
#include "ui/NodePath.h"
#include "ui/SmartScene.h"
#include "ui/Sounds.h"
#include "ui/Text.h"

Victory::Victory(const Match& game, Restarts restarts)
    : game(game), restarts(std::move(restarts)) {}

IntrusivePtr<Victory> Victory::create(const Match& game, Restarts restarts, bool notLost, int score,
                                      int gold) {
    IntrusivePtr<Victory> layer(new Victory(game, std::move(restarts)));
    if (!layer->init(notLost, score, gold)) return {};
    return layer;
}

bool Victory::init(bool notLost, int, int) {
    if (!LayerExt::init()) return false;
    auto* touches = rt::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](rt::Touch& touch) { return onTouchBegan(touch); };
    rt::director().eventDispatcher().addListenerWithSceneGraphPriority(touches, this);
    // The game below is over, so back leaves it as the main-menu button does.
    auto* keys = rt::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int key) {
        if (key == rt::kKeyBack) cb_main(this);
    };
    rt::director().eventDispatcher().addListenerWithSceneGraphPriority(keys, this);

    load("ini/gamegs", notLost ? "victory.xml" : "defeat.xml");
    fillLabels(notLost);
    // A draw may restyle either layout: a drawn endgame is not solved and
    // opens the defeat's.
    if (game.outcome() == Outcome::Draw) runEvent("on_draw");
    if (!game.isScored()) showVerdict();
    if (notLost) {
        runEvent("on_rotate");
        showLadderUpgrade();
    }
    fadeenter();
    return true;
}

bool Victory::onTouchBegan(rt::Touch&) {
    return true;
}

void Victory::setLabel(const char* key, const char* fallback, const std::string& text) {
    const std::string path = getParamCollection().get(key, fallback);
    if (auto* label = dynamic_cast<Text*>(getNodeByPath(this, path))) label->setString(text);
}

void Victory::fillLabels(bool notLost) {
    const GameManager& profile = GameManager::shared();
    const int deltaScore = game.deltaScore();
    const int deltaGold = game.deltaGold();
    setLabel("pathto_scoretext", "valuescore", std::to_string(profile.getScore()));
    setLabel("pathto_scoredelta", "valuescore",
             deltaScore >= 0 ? "+" + std::to_string(deltaScore) : std::to_string(deltaScore));
    setLabel("pathto_goldtext", "valuegold", std::to_string(profile.getGold()));
    setLabel("pathto_golddelta", "valuegold", notLost ? "+" + std::to_string(deltaGold) : "+0");
    setLabel("pathto_reason", "valuereason", repetitionEndTextKey(game));
    setLabel("pathto_puzzle", "valuepuzzle", puzzleResultText(game));
}

// A game of two players says who won, in its banner too; a practice game
// that it counted for nothing.
void Victory::showVerdict() {
    const char* key = !game.isTwoPlayers()                   ? "practice_unscored"
                      : game.outcome() == Outcome::RedWins   ? "red_wins"
                      : game.outcome() == Outcome::BlackWins ? "black_wins"
                                                             : "draw_result";
    setLabel("pathto_verdict", "valueverdict", Language::shared().string(key));
    runEvent("unscored");
    if (game.isTwoPlayers() && game.outcome() == Outcome::RedWins) runEvent("red_won");
    if (game.isTwoPlayers() && game.outcome() == Outcome::BlackWins) runEvent("black_won");
}

// The game booked the ladder's move with its result; finishing the basic
// ladder is celebrated here.
void Victory::showLadderUpgrade() {
    if (chosenGameMode() == kModeEndGameBasic && GameManager::shared().basicLadderDone)
        runEvent("upgrade");
}

void Victory::fadeenter() {
    if (!runEvent("appearance")) dropIn(*this);
    scheduleInterstitialCheck(this);
}

void Victory::playBtnEffect() {
    AudioEngine::shared().playEffect2(sounds::kButton);
}

ButtonCallback Victory::get_callback_by_description(const std::string& description) {
    return callbackFromMembers<Victory>(this, description,
                                        {
                                            {"cb_continue", &Victory::cb_continue},
                                            {"cb_restart", &Victory::cb_restart},
                                            {"cb_main", &Victory::cb_main},
                                            {"cb_review", &Victory::cb_review},
                                            {"cb_analysis", &Victory::cb_analysis},
                                        });
}

// The next game of a series: the senior ladder after the basic one is
// finished, and the classical endgames one after another in a ring.
void Victory::cb_continue(rt::Ref*) {
    playBtnEffect();
    switch (chosenGameMode()) {
        case kModeEndGameBasic:
            if (GameManager::shared().basicLadderDone) {
                rt::log("切换游戏模式到大展宏图");
                chooseGameMode(kModeEndGameSenior);
            }
            break;
        case kModeEndGameQxjh:
            chooseGameMode(kModeEndGameQyxl);
            break;
        case kModeEndGameQyxl:
            chooseGameMode(kModeEndGameYmct);
            break;
        case kModeEndGameYmct:
            chooseGameMode(kModeEndGameQldx);
            break;
        case kModeEndGameQldx:
            chooseGameMode(kModeEndGameQxjh);
            break;
        default:
            break;
    }
    closeThen(restarts.next);
}

// The same position again, even after the ladder has moved on.
void Victory::cb_restart(rt::Ref*) {
    closeThen(restarts.replay);
}

void Victory::closeThen(const std::function<void()>& start) {
    IntrusivePtr<Victory> keep(this);  // removing the layer may drop its last holder
    const std::function<void()> starting = start;
    removeFromParent();
    if (starting) starting();
}

void Victory::cb_analysis(rt::Ref*) {
    playBtnEffect();
    openAnalysisBoard(game.startFen(), game.history(), static_cast<int>(game.history().size()),
                      game.human() == PlayerSide::Black);
}

void Victory::cb_review(rt::Ref*) {
    playBtnEffect();
    IntrusivePtr<ReviewLayer> review = ReviewLayer::create(game);
    if (SmartScene* scene = getSmartScene(); scene && review) scene->pushLayer(review.get(), true);
}

void Victory::cb_main(rt::Ref*) {
    playBtnEffect();
    navigation::outOfGame();
}
