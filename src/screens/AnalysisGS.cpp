#include "screens/AnalysisGS.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>

#include "engine/GameData.h"
#include "engine/GameReplay.h"
#include "engine/Static.h"
#include "game/GameStart.h"
#include "game/ReviewCurve.h"
#include "game/RuleChoice.h"
#include "runtime/ActionInstant.h"
#include "runtime/Director.h"
#include "runtime/EventDispatcher.h"
#include "runtime/EventListener.h"
#include "runtime/Touch.h"
#include "screens/AbandonQuestion.h"
#include "screens/AnalysisTexts.h"
#include "screens/BoardArrow.h"
#include "screens/BoardDiagram.h"
#include "screens/ColorBox.h"
#include "screens/Navigation.h"
#include "ui/AudioEngine.h"
#include "ui/ButtonCallbacks.h"
#include "ui/Language.h"
#include "ui/NodePath.h"
#include "ui/Sounds.h"
#include "ui/Text.h"

namespace {

constexpr const char* kLineLabels[kAnalysisLines] = {"line1", "line2", "line3"};
constexpr rt::Size kBarSize{520, 14};
const rt::Color4B kBarRed{179, 38, 30, 255};
const rt::Color4B kBarBlack{43, 43, 43, 255};
// Moves of the variation listed under the board, the latest last.
constexpr size_t kVariationMovesShown = 8;

// Millions with one decimal, thousands below a million.
std::string nodeCountText(uint64_t nodes) {
    char text[32];
    if (nodes >= 1000000)
        std::snprintf(text, sizeof text, "%.1fM", static_cast<double>(nodes) / 1e6);
    else
        std::snprintf(text, sizeof text, "%lluK", static_cast<unsigned long long>(nodes / 1000));
    return text;
}

}  // namespace

IntrusivePtr<AnalysisGS> AnalysisGS::create(const std::string& fen,
                                            const std::vector<uint16_t>& moves, int ply,
                                            bool playable, bool fromBlack) {
    IntrusivePtr<AnalysisGS> layer(new AnalysisGS(fen, moves, ply, playable, fromBlack));
    if (!layer->init()) return {};
    return layer;
}

AnalysisGS::AnalysisGS(const std::string& fen, const std::vector<uint16_t>& moves, int ply,
                       bool playable, bool fromBlack)
    : analysed_(fen.empty() ? std::string(CCStatic::DEFAULT_FEN) : fen, moves, ply, chosenRules()),
      playable_(playable),
      fromBlack_(fromBlack) {}

AnalysisGS::~AnalysisGS() {
    worker_.stop();
}

bool AnalysisGS::init() {
    if (!LayerExt::init()) return false;
    setDisapparanceOnBackButton();
    load("ini/analysis", "board.xml");
    wxf_ = Language::shared().currentCode() == "en";
    if (rt::Node* place = getNodeByPath(this, "board")) {
        diagram_ = BoardDiagram::create();
        if (diagram_) {
            diagram_->setTurned(fromBlack_);
            place->addChild(diagram_);
        }
    }
    if (rt::Node* place = getNodeByPath(this, "bar")) {
        place->addChild(ColorBox::create(kBarSize, kBarBlack));
        redShare_ = ColorBox::create(kBarSize, kBarRed);
        redShare_->setAnchorPoint({0, 0});
        place->addChild(redShare_);
    }
    listenToTouches();
    positionChanged();
    return true;
}

void AnalysisGS::listenToTouches() {
    auto* listener = rt::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](rt::Touch&) { return true; };
    listener->onTouchEnded = [this](rt::Touch& touch) { tapAt(touch.location()); };
    rt::director().eventDispatcher().addListenerWithSceneGraphPriority(listener, this);
}

bool AnalysisGS::redToMove() const {
    const std::vector<uint16_t> moves = analysed_.shownMoves();
    const std::unique_ptr<CCGameData> position =
        replayGame(analysed_.startFen().c_str(), moves.data(), static_cast<int>(moves.size()));
    return !position || position->side == CCStatic::SIDE_RED;
}

// A piece of the side to move, then one of its dotted destinations; a tap
// anywhere else drops the selection.
void AnalysisGS::tapAt(rt::Vec2 point) {
    if (!diagram_ || analysed_.isOver()) return;
    const std::optional<BoardPoint> cell = diagram_->pointAt(diagram_->convertToNodeSpace(point));
    if (!cell) {
        diagram_->select(std::nullopt);
        return;
    }
    if (const std::optional<BoardPoint> from = diagram_->selected()) {
        const uint16_t move = moveBetween(*from, *cell);
        const std::vector<uint16_t>& dotted = diagram_->dottedMoves();
        if (std::find(dotted.begin(), dotted.end(), move) != dotted.end()) {
            const bool capture = diagram_->pieceAt(*cell) != '0';
            if (analysed_.play(move)) {
                AudioEngine::shared().playEffect2(capture ? sounds::kCapture : sounds::kMove);
                positionChanged();
            } else {
                AudioEngine::shared().playEffect2(sounds::kIllegal);
            }
            return;
        }
    }
    const char letter = diagram_->pieceAt(*cell);
    const bool own =
        letter != '0' && (std::isupper(static_cast<unsigned char>(letter)) != 0) == redToMove();
    diagram_->select(own ? cell : std::nullopt);
}

void AnalysisGS::positionChanged() {
    const std::vector<uint16_t> moves = analysed_.shownMoves();
    if (diagram_) {
        diagram_->showPosition(analysed_.startFen(), moves);
        diagram_->showArrows({});
    }
    news_ = AnalysisNews{};
    showLines();
    showEvaluation();
    showPlace();
    if (leaving_ || analysed_.isOver()) {
        worker_.stop();
        return;
    }
    worker_.analyse(analysed_.startFen(), moves, chosenRules(),
                    [this](const AnalysisNews& news) { heard(news); });
}

void AnalysisGS::heard(const AnalysisNews& news) {
    news_ = news;
    showLines();
    showEvaluation();
    if (!diagram_) return;
    std::vector<BoardDiagram::Arrow> arrows;
    // The best line's arrow last, so that it lies over the others.
    for (size_t k = news_.lines.size(); k-- > 0;)
        arrows.push_back({news_.lines[k].moves.front(), k == 0 ? kArrowBetter : kArrowOtherLine});
    diagram_->showArrows(arrows);
}

void AnalysisGS::showLines() {
    const Language& language = Language::shared();
    const std::vector<uint16_t> moves = analysed_.shownMoves();
    for (int k = 0; k < kAnalysisLines; ++k) {
        const size_t index = static_cast<size_t>(k);
        if (index >= news_.lines.size()) {
            setText(kLineLabels[k], k == 0 && !analysed_.isOver() && news_.lines.empty()
                                        ? language.string("analysis_searching")
                                        : std::string(" "));
            continue;
        }
        const EngineLine& line = news_.lines[index];
        setText(kLineLabels[k],
                std::to_string(k + 1) + ".  " + analysisScoreText(line.redScore, language) + "   " +
                    analysisLineText(analysed_.startFen(), moves, line.moves, wxf_));
    }
}

void AnalysisGS::showEvaluation() {
    const Language& language = Language::shared();
    std::string text = " ";
    if (analysed_.isOver())
        text = language.string("analysis_over");
    else if (!news_.lines.empty())
        text = analysisScoreText(news_.lines.front().redScore, language) + "   " +
               language.string("analysis_depth") + " " + std::to_string(news_.depth) + "   " +
               language.string("analysis_nodes") + " " + nodeCountText(news_.nodes);
    setText("eval", text);
    // Red's share of the bar, from the left: half for an even position.
    const float advantage = news_.lines.empty() ? 0 : curveAdvantage(news_.lines.front().redScore);
    if (redShare_) redShare_->setScaleX((1 + advantage) * 0.5f);
}

// Where the shown position stands: the game's ply, or the variation and its moves.
void AnalysisGS::showPlace() {
    const Language& language = Language::shared();
    const std::string ply =
        std::to_string(analysed_.gamePly()) + " / " + std::to_string(analysed_.gameMoves().size());
    if (!analysed_.inVariation()) {
        setText("place", language.string("analysis_game_line") + "  " + ply);
        setText("variation", " ");
        setVisibleAt("menu/game", false);
        setVisibleAt("menu/play", playable_ && !analysed_.isOver());
        return;
    }
    setText("place", language.string("analysis_variation") + "  " +
                         std::to_string(analysed_.variationPly()) + " / " +
                         std::to_string(analysed_.variation().size()) + "   (" +
                         language.string("analysis_game_line") + " " + ply + ")");
    const std::vector<uint16_t>& variation = analysed_.variation();
    std::vector<uint16_t> before(analysed_.gameMoves().begin(),
                                 analysed_.gameMoves().begin() + analysed_.gamePly());
    const size_t skipped =
        variation.size() > kVariationMovesShown ? variation.size() - kVariationMovesShown : 0;
    before.insert(before.end(), variation.begin(), variation.begin() + skipped);
    const std::vector<uint16_t> shown(variation.begin() + skipped, variation.end());
    setText("variation",
            (skipped > 0 ? "… " : "") +
                analysisLineText(analysed_.startFen(), before, shown, wxf_, kVariationMovesShown));
    setVisibleAt("menu/game", true);
    setVisibleAt("menu/play", playable_ && !analysed_.isOver());
}

void AnalysisGS::setText(const char* path, const std::string& text) {
    if (auto* label = dynamic_cast<Text*>(getNodeByPath(this, path))) label->setString(text);
}

void AnalysisGS::setVisibleAt(const char* path, bool visible) {
    if (rt::Node* node = getNodeByPath(this, path)) node->setVisible(visible);
}

ButtonCallback AnalysisGS::get_callback_by_description(const std::string& description) {
    return callbackFromMembers<AnalysisGS>(this, description,
                                           {
                                               {"cb_first", &AnalysisGS::cb_first},
                                               {"cb_prev", &AnalysisGS::cb_prev},
                                               {"cb_next", &AnalysisGS::cb_next},
                                               {"cb_last", &AnalysisGS::cb_last},
                                               {"cb_game", &AnalysisGS::cb_game},
                                               {"cb_back", &AnalysisGS::cb_back},
                                               {"cb_play", &AnalysisGS::cb_play},
                                           });
}

void AnalysisGS::cb_first(rt::Ref*) {
    AudioEngine::shared().playEffect2(sounds::kButton);
    if (analysed_.first()) positionChanged();
}

void AnalysisGS::cb_prev(rt::Ref*) {
    AudioEngine::shared().playEffect2(sounds::kButton);
    if (analysed_.prev()) positionChanged();
}

void AnalysisGS::cb_next(rt::Ref*) {
    AudioEngine::shared().playEffect2(sounds::kButton);
    if (analysed_.next()) positionChanged();
}

void AnalysisGS::cb_last(rt::Ref*) {
    AudioEngine::shared().playEffect2(sounds::kButton);
    if (analysed_.last()) positionChanged();
}

void AnalysisGS::cb_game(rt::Ref*) {
    AudioEngine::shared().playEffect2(sounds::kButton);
    if (analysed_.backToGame()) positionChanged();
}

void AnalysisGS::cb_back(rt::Ref*) {
    AudioEngine::shared().playEffect2(sounds::kButton);
    disappearance();
}

// A practice game from the shown position, the player on the side to move
// at the level chosen last.
void AnalysisGS::cb_play(rt::Ref*) {
    AudioEngine::shared().playEffect2(sounds::kButton);
    if (!playable_ || analysed_.isOver()) return;
    GameStart start{lastChosenLevel(), redToMove() ? PlayerSide::Red : PlayerSide::Black,
                    analysed_.startFen(), analysed_.shownMoves()};
    askBeforeAbandoning([start = std::move(start)] {
        chooseGameStart(start);
        navigation::intoGame();
    });
}

// The screen that opened the board comes back on the next frame, so the
// back key that left does not reach it too; the search stops at once.
void AnalysisGS::disappearance() {
    if (leaving_) return;
    leaving_ = true;
    worker_.stop();
    runAction(rt::CallFunc::create([this] {
        IntrusivePtr<AnalysisGS> keep(this);
        removeFromParent();
    }));
}

// A dialog over the board (the desktop's quit question) stops the search
// too; it starts again when the board is uncovered.
void AnalysisGS::onExit() {
    worker_.stop();
    covered_ = true;
    LayerExt::onExit();
}

void AnalysisGS::onEnter() {
    LayerExt::onEnter();
    if (!covered_ || leaving_) return;
    covered_ = false;
    positionChanged();
}
