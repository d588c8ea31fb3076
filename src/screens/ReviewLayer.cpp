#include "screens/ReviewLayer.h"

#include <algorithm>

#include "engine/Notation.h"
#include "game/Match.h"
#include "runtime/ActionInstant.h"
#include "runtime/Director.h"
#include "runtime/EventDispatcher.h"
#include "runtime/EventListener.h"
#include "runtime/Touch.h"
#include "screens/AnalysisEntry.h"
#include "screens/BoardArrow.h"
#include "screens/BoardDiagram.h"
#include "screens/ColorBox.h"
#include "screens/GradeStyle.h"
#include "screens/ReviewCurveView.h"
#include "ui/AudioEngine.h"
#include "ui/ButtonCallbacks.h"
#include "ui/DialogEntrance.h"
#include "ui/Language.h"
#include "ui/NodePath.h"
#include "ui/Sounds.h"
#include "ui/Text.h"

namespace {

constexpr rt::Size kCurveSize{500, 170};
constexpr rt::Size kBarSize{400, 12};
constexpr int kListRows = 10;
constexpr float kRowHeight = 28;
constexpr float kMarkSide = 14;
// The small board's arrows, in the full board's points: a third as large
// on the screen, still clear of the pieces' faces.
constexpr BoardArrow::Shape kSmallBoardArrow{
    .shaftWidth = 26, .headLength = 48, .headWidth = 70, .tipInset = 18};
// Where a row's grade starts, right of its move.
constexpr float kGradeColumn = 200;
// Moves of the engine's line shown after the better move.
constexpr size_t kLineMoves = 4;
const rt::Color4B kBarTrack{122, 92, 62, 90};
const rt::Color4B kBarFill{179, 38, 30, 255};
const rt::Color4B kInk{59, 36, 20, 255};

Text* inkLabel(rt::Node* parent, rt::Vec2 at, rt::Vec2 anchor, unsigned size) {
    Text* label = Text::create();
    label->setTTFFontName("fonts/sans.ttf");
    label->setFontSize(size);
    label->setTextColor(kInk);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

}  // namespace

IntrusivePtr<ReviewLayer> ReviewLayer::create(const Match& game) {
    return create(game.startFen(), game.history(), game.human() == PlayerSide::Black);
}

IntrusivePtr<ReviewLayer> ReviewLayer::create(const std::string& fen,
                                              const std::vector<uint16_t>& moves, bool fromBlack) {
    IntrusivePtr<ReviewLayer> layer(new ReviewLayer);
    layer->fromBlack_ = fromBlack;
    if (!layer->init(fen, moves)) return {};
    return layer;
}

bool ReviewLayer::init(const std::string& startFen, const std::vector<uint16_t>& gameMoves) {
    if (!LayerExt::init()) return false;
    listenToTouches();
    setDisapparanceOnBackButton();
    load("ini/gamegs", "review.xml");
    fen = startFen;
    moves = gameMoves;
    wxf = Language::shared().currentCode() == "en";
    gameNames = nameGame(fen.c_str(), moves.data(), static_cast<int>(moves.size()));
    if (rt::Node* place = getNodeByPath(this, "curve")) {
        curve = ReviewCurveView::create(kCurveSize);
        place->addChild(curve);
    }
    if (rt::Node* place = getNodeByPath(this, "list")) {
        for (int row = 0; row < kListRows; ++row) {
            const float y = -kRowHeight * static_cast<float>(row);
            auto* mark = ColorBox::create({kMarkSide, kMarkSide}, kInk);
            mark->setPosition(0, y - kMarkSide * 0.5f);
            place->addChild(mark);
            markBoxes.push_back(mark);
            rowLabels.push_back(inkLabel(place, {26, y}, {0, 0.5f}, 20));
            gradeLabels.push_back(inkLabel(place, {kGradeColumn, y}, {0, 0.5f}, 20));
        }
    }
    if (rt::Node* place = getNodeByPath(this, "board")) {
        diagram = BoardDiagram::create();
        if (diagram) {
            diagram->setArrowShape(kSmallBoardArrow);
            diagram->setTurned(fromBlack_);
            place->addChild(diagram);
        }
    }
    if (rt::Node* place = getNodeByPath(this, "bar")) {
        place->addChild(ColorBox::create(kBarSize, kBarTrack));
        barFill = ColorBox::create(kBarSize, kBarFill);
        barFill->setAnchorPoint({0, 0});
        barFill->setScaleX(0);
        place->addChild(barFill);
    }
    startReview();
    if (!runEvent("appearance")) dropIn(*this);
    return true;
}

// Taps on the curve choose a position; the layer swallows the rest, so the
// result below stays as it is.
void ReviewLayer::listenToTouches() {
    auto* touches = rt::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](rt::Touch& touch) { return onCurveTouched(touch); };
    rt::director().eventDispatcher().addListenerWithSceneGraphPriority(touches, this);
}

bool ReviewLayer::onCurveTouched(rt::Touch& touch) {
    if (!curve) return true;
    const int ply = curve->plyAt(curve->convertToNodeSpace(touch.location()));
    if (ply >= 0) selectPly(ply);
    return true;
}

void ReviewLayer::startReview() {
    ReviewRunner::Listener listener;
    listener.onProgress = [this](int analysed, int total) { showProgress(analysed, total); };
    listener.onMove = [this](const ReviewedMove&) { showReview(); };
    listener.onFinished = [this] {
        // The curve's marks are the mistakes and blunders.
        const std::vector<CurvePoint> points = runner.curve();
        const auto firstMarked = std::find_if(
            points.begin(), points.end(), [](const CurvePoint& p) { return p.mark.has_value(); });
        selectPly(firstMarked != points.end() ? firstMarked->ply : 1);
        setVisibleAt("bar", false);
        setVisibleAt("menu/analysis", true);
    };
    runner.start(fen, moves, ReviewLimits{}, std::move(listener));
    showProgress(0, runner.positionCount());
    showReview();
}

void ReviewLayer::setVisibleAt(const char* path, bool visible) {
    if (rt::Node* node = getNodeByPath(this, path)) node->setVisible(visible);
}

void ReviewLayer::showProgress(int analysed, int total) {
    const Language& language = Language::shared();
    setText("progress", analysed < total
                            ? language.string("review_progress") + " " + std::to_string(analysed) +
                                  " / " + std::to_string(total)
                            : std::string());
    if (barFill) barFill->setScaleX(total > 0 ? static_cast<float>(analysed) / total : 1.0f);
}

void ReviewLayer::showReview() {
    // A count is only told of the whole game: "no mistakes" halfway through
    // would claim too much.
    const Language& language = Language::shared();
    const bool whole = !runner.isRunning();
    setText("red_counts",
            whole ? gradeCountsText(language, "review_red", runner.counts()[0]) : " ");
    setText("black_counts",
            whole ? gradeCountsText(language, "review_black", runner.counts()[1]) : " ");
    if (curve) {
        curve->setCurve(runner.curve(), runner.positionCount());
        curve->setSelectedPly(selected);
    }
    showList();
    showSelection();
}

const ReviewedMove* ReviewLayer::selectedMove() const {
    const auto& graded = runner.moves();
    if (selected < 1 || selected > static_cast<int>(graded.size())) return nullptr;
    return &graded[selected - 1];
}

void ReviewLayer::selectPly(int ply) {
    const int graded = static_cast<int>(runner.moves().size());
    selected = graded == 0 ? 0 : std::clamp(ply, 1, graded);
    showReview();
}

// A page of the list that holds the selected move, the selection's row
// marked with an arrow.
void ReviewLayer::showList() {
    const auto& graded = runner.moves();
    const int count = static_cast<int>(graded.size());
    const int first = std::max(0, std::min(selected - kListRows / 2, count - kListRows));
    for (int row = 0; row < static_cast<int>(rowLabels.size()); ++row) {
        const int index = first + row;
        const bool shown = index < count;
        markBoxes[row]->setVisible(shown);
        if (!shown) {
            rowLabels[row]->setString(" ");
            gradeLabels[row]->setString(" ");
            continue;
        }
        const ReviewedMove& reviewed = graded[index];
        markBoxes[row]->setFill(gradeColor(reviewed.grade));
        const std::string number =
            std::to_string((reviewed.ply + 1) / 2) + (reviewed.side == 0 ? ". " : "... ");
        rowLabels[row]->setString((reviewed.ply == selected ? "> " : "") + number +
                                  moveName(reviewed.ply, reviewed.move));
        gradeLabels[row]->setString(Language::shared().string(gradeKey(reviewed.grade)));
    }
}

// The board before the selected move: the move played and, when the
// engine preferred another, that one too.
void ReviewLayer::showBoard(const ReviewedMove* reviewed) {
    if (!diagram) return;
    const int before = reviewed ? reviewed->ply - 1 : 0;
    diagram->showPosition(fen, std::vector<uint16_t>(moves.begin(), moves.begin() + before));
    std::vector<BoardDiagram::Arrow> arrows;
    // The move played drawn last: often the shorter, from the same piece.
    if (reviewed) {
        if (reviewed->bestMove != reviewed->move)
            arrows.push_back({reviewed->bestMove, kArrowBetter});
        arrows.push_back({reviewed->move, kArrowPlayed});
    }
    diagram->showArrows(arrows);
}

void ReviewLayer::showSelection() {
    const Language& language = Language::shared();
    const ReviewedMove* reviewed = selectedMove();
    showBoard(reviewed);
    if (!reviewed) {
        setText("played", " ");
        setText("better", " ");
        setText("line", " ");
        return;
    }
    setText("played", language.string("review_played") + " " +
                          moveName(reviewed->ply, reviewed->move) + "  " +
                          language.string(gradeKey(reviewed->grade)));
    const bool same = reviewed->bestMove == reviewed->move || reviewed->bestMove == 0;
    setText("better", same ? language.string("review_engine_agrees")
                           : language.string("review_better") + " " +
                                 moveName(reviewed->ply, reviewed->bestMove));
    setText("line", same ? std::string(" ") : lineText(*reviewed));
}

void ReviewLayer::setText(const char* path, const std::string& text) {
    if (auto* label = dynamic_cast<Text*>(getNodeByPath(this, path))) label->setString(text);
}

// The name of a move made at a ply (1 the first) of the game: the game's
// moves before it are played first, on a position of the name's own. The
// game's own moves are named once.
std::string ReviewLayer::moveName(int ply, uint16_t move) const {
    const size_t index = static_cast<size_t>(ply - 1);
    if (index < gameNames.size() && moves[index] == move)
        return wxf ? gameNames[index].wxf : gameNames[index].chinese;
    std::vector<uint16_t> played(moves.begin(), moves.begin() + (ply - 1));
    played.push_back(move);
    const std::vector<MoveNames> names =
        nameGame(fen.c_str(), played.data(), static_cast<int>(played.size()));
    if (names.size() != played.size()) return moveToIccs(move);
    return wxf ? names.back().wxf : names.back().chinese;
}

std::string ReviewLayer::lineText(const ReviewedMove& reviewed) const {
    std::vector<uint16_t> played(moves.begin(), moves.begin() + (reviewed.ply - 1));
    const size_t before = played.size();
    const size_t shown = std::min(reviewed.bestLine.size(), kLineMoves);
    played.insert(played.end(), reviewed.bestLine.begin(), reviewed.bestLine.begin() + shown);
    const std::vector<MoveNames> names =
        nameGame(fen.c_str(), played.data(), static_cast<int>(played.size()));
    std::string text;
    for (size_t k = before; k < names.size(); ++k)
        text += (text.empty() ? "" : " ") + (wxf ? names[k].wxf : names[k].chinese);
    return text.empty() ? std::string(" ") : Language::shared().string("review_line") + " " + text;
}

ButtonCallback ReviewLayer::get_callback_by_description(const std::string& description) {
    return callbackFromMembers<ReviewLayer>(this, description,
                                            {
                                                {"cb_close", &ReviewLayer::cb_close},
                                                {"cb_prev", &ReviewLayer::cb_prev},
                                                {"cb_next", &ReviewLayer::cb_next},
                                                {"cb_analysis", &ReviewLayer::cb_analysis},
                                            });
}

void ReviewLayer::cb_close(rt::Ref*) {
    AudioEngine::shared().playEffect2(sounds::kButton);
    disappearance();
}

void ReviewLayer::cb_prev(rt::Ref*) {
    AudioEngine::shared().playEffect2(sounds::kButton);
    selectPly(selected - 1);
}

void ReviewLayer::cb_next(rt::Ref*) {
    AudioEngine::shared().playEffect2(sounds::kButton);
    selectPly(selected + 1);
}

// The position the selected move was played in, so the engine's lines
// there are the alternatives to it. Only a whole review opens the board:
// leaving the stage would end the review in hand.
void ReviewLayer::cb_analysis(rt::Ref*) {
    if (runner.isRunning()) return;
    AudioEngine::shared().playEffect2(sounds::kButton);
    openAnalysisBoard(fen, moves, std::max(0, selected - 1), fromBlack_);
}

// Leaving on the next frame keeps the back key that closed the review from
// also reaching the result below; the search stops at once.
void ReviewLayer::disappearance() {
    runner.cancel();
    runAction(rt::CallFunc::create([this] {
        IntrusivePtr<ReviewLayer> keep(this);
        removeFromParent();
    }));
}

void ReviewLayer::onExit() {
    runner.cancel();
    LayerExt::onExit();
}
