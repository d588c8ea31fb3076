#include "screens/BoardView.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/GameReplay.h"
#include "game/GameStart.h"
#include "game/MatchEngine.h"
#include "game/RepetitionNotice.h"
#include "game/SavedGame.h"
#include "runtime/ActionInstant.h"
#include "runtime/ActionInterval.h"
#include "runtime/Log.h"
#include "runtime/Scheduler.h"
#include "runtime/Settings.h"
#include "runtime/Sprite.h"
#include "screens/BoardAids.h"
#include "screens/BoardArrow.h"
#include "screens/ChessPiece.h"
#include "screens/GameScreen.h"
#include "ui/Sounds.h"

namespace {

constexpr const char* kHoldTimer = "final_hold";

// The engine's piece moves after a pause, so that the player sees the own
// move land first; the player's piece rests a moment where it landed.
constexpr float kReplyPause = 0.7f;
constexpr float kLandingRest = 0.1f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kBounceBackSeconds = 0.25f;

bool isRedLetter(char letter) {
    return std::isupper(static_cast<unsigned char>(letter)) != 0;
}

void printBoard(const Match& match) {
    for (int row = 0; row < BoardPoint::kRows; ++row) {
        std::string rank;
        for (int column = 0; column < BoardPoint::kColumns; ++column) {
            const char piece = match.pieceAt({row, column});
            rank += piece == '0' ? std::string("[ ]  ") : std::string("[") + piece + "]  ";
        }
        rt::log("%s", rank.c_str());
    }
    rt::log("----------------------------------------------");
}

rt::Sprite* newMarker(const char* frame) {
    rt::Sprite* marker = rt::Sprite::createWithSpriteFrameName(frame);
    if (!marker) marker = rt::Sprite::create();
    marker->setVisible(false);
    return marker;
}

}  // namespace

bool boardAidOn(const char* key) {
    return rt::settings().getBool(key, true);
}

bool boardTurnsToMover() {
    return rt::settings().getString(kTurnBoardChoice, "stays") == "turns";
}

bool hintShownFirst() {
    return rt::settings().getString(kHintChoice, "play") == "show";
}

BoardView::BoardView(GameScreen& screen, std::unique_ptr<MatchEngine> engine)
    : screen_(screen),
      engine_(engine ? std::move(engine) : std::make_unique<WorkerMatchEngine>()),
      match_(*engine_, *this, [&screen] { return screen.secondsPlayed(); }),
      geometry_(BoardGeometry::of(screen.getBoardLeftTop(), screen.getBoardSize())),
      winSize_(screen.getWinSize()),
      selectMarker_(newMarker(kPieceSelect)),
      fromMarker_(newMarker(kPieceIndicator)),
      toMarker_(newMarker(kPieceIndicator)) {
    // Added before the first piece, so that pieces draw above them.
    for (rt::Sprite* marker : {selectMarker_, fromMarker_, toMarker_}) screen_.addSprite(marker);
    rt::scheduler().scheduleUpdate([this](float) { pump(); }, this, false);
}

BoardView::~BoardView() {
    rt::scheduler().unscheduleAllForTarget(this);
    for (const rt::RefPtr<ChessPiece>& piece : pieces_)
        if (piece) piece->stopAllActions();
    for (const rt::RefPtr<ChessPiece>& piece : leaving_) piece->stopAllActions();
    match_.abandon();
}

void BoardView::newGame(ChessGameMode mode, PlayerSide human) {
    clearBoard();
    match_.start(mode, human);
    placePieces();
}

// The match's start abandons its own search, and may ask the engine for its
// opening move, so only the board's sprites are cleared after it.
bool BoardView::startFrom(const GameStart& start) {
    if (!match_.startFrom(start)) return false;
    clearSprites();
    placePieces();
    showLastMoveMarkers();
    return true;
}

void BoardView::newGameAt(ChessGameMode mode, int32_t ladderIndex) {
    clearBoard();
    match_.startAt(mode, ladderIndex);
    placePieces();
}

void BoardView::replay() {
    clearBoard();
    match_.replay();
    placePieces();
}

void BoardView::resume(const SavedGame& saved) {
    clearBoard();
    match_.resume(saved);
    placePieces();
    showLastMoveMarkers();
}

bool BoardView::hint() {
    return hintShownFirst() ? match_.suggest() : match_.hint();
}

void BoardView::abandon() {
    match_.abandon();
}

void BoardView::clearBoard() {
    match_.abandon();
    clearSprites();
}

void BoardView::clearSprites() {
    rt::scheduler().unschedule(kHoldTimer, this);
    slides_.clear();
    decidingQueued_ = false;
    hideDots();
    for (rt::RefPtr<ChessPiece>& piece : pieces_) {
        if (piece) screen_.removeSprite(piece.get());
        piece = nullptr;
    }
    for (const rt::RefPtr<ChessPiece>& piece : leaving_)
        if (piece->parent()) screen_.removeSprite(piece.get());
    leaving_.clear();
    selected_.reset();
    selectMarker_->setVisible(false);
    hideMoveMarkers();
}

void BoardView::placePieces() {
    geometry_.turned = bottomSide() == Side::Black;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const auto arrival = static_cast<Arrival>(std::rand() % 3);
    for (int cell = 0; cell < BoardPoint::kCells; ++cell) {
        const BoardPoint point = *BoardPoint::ofCell(cell);
        const char letter = match_.pieceAt(point);
        if (letter == '0') continue;
        rt::RefPtr<ChessPiece> piece = ChessPiece::createChess(letter);
        arrive(*piece, arrival, geometry_.centre(point));
        screen_.addSprite(piece.get());
        pieces_[cell] = piece;
    }
    printBoard(match_);
}

void BoardView::arrive(ChessPiece& piece, Arrival arrival, rt::Vec2 place) {
    piece.setPosition(place);
    switch (arrival) {
        case Arrival::Up: {
            // From half a window below, in |y0| / window height seconds.
            const float y0 = place.y - 0.5f * winSize_.height;
            piece.setPositionY(y0);
            piece.runAction(rt::MoveBy::create(std::fabs(y0) / winSize_.height, {0, place.y - y0}));
            break;
        }
        case Arrival::Scale:
            piece.setScale(0);
            piece.runAction(rt::ScaleTo::create(1.0f, 1.0f, 1.0f));
            break;
        case Arrival::Drop: {
            // From half a window above: the higher the cell, the longer.
            const float y0 = place.y + 0.5f * winSize_.height;
            piece.setPositionY(y0);
            piece.runAction(rt::MoveBy::create(y0 / (2 * winSize_.height), {0, place.y - y0}));
            break;
        }
    }
}

Side BoardView::bottomSide() const {
    if (!match_.isTwoPlayers()) return match_.humanColour();
    return boardTurnsToMover() ? match_.sideToMove() : Side::Red;
}

void BoardView::face(Side bottom) {
    geometry_.turned = bottom == Side::Black;
    for (int cell = 0; cell < BoardPoint::kCells; ++cell)
        if (pieces_[cell]) pieces_[cell]->setPosition(geometry_.centre(*BoardPoint::ofCell(cell)));
    for (const MoveDot& dot : dots_)
        dot.sprite->setPosition(geometry_.centre(moveTarget(dot.move)));
    if (selected_) showSelectMarker(*selected_);
    if (fromMarker_->isVisible()) showLastMoveMarkers();
}

bool BoardView::isHumansMove(Side side) const {
    return match_.isTwoPlayers() || side == match_.humanColour();
}

ChessPiece* BoardView::pieceAt(BoardPoint point) const {
    return pieces_[point.cell()].get();
}

bool BoardView::anyPieceMoving() const {
    for (const rt::RefPtr<ChessPiece>& piece : pieces_)
        if (piece && piece->numberOfRunningActions() > 0) return true;
    return false;
}

bool BoardView::isMoving() const {
    return !slides_.empty() || anyPieceMoving();
}

bool BoardView::arriving() const {
    return slides_.empty() && anyPieceMoving();
}

void BoardView::tapAt(rt::Vec2 point) {
    // The pieces arriving at the start of a game are not yet in play.
    if (match_.phase() != MatchPhase::HumanToMove || arriving()) return;
    if (const std::optional<BoardPoint> cell = geometry_.pointAt(point)) select(*cell);
}

bool BoardView::play(uint16_t move) {
    hideDots();
    selected_.reset();
    return match_.play(move);
}

// First a piece of the side to move, then its destination; another piece
// of that side instead changes the selection. With nothing selected an
// empty point or an opponent's piece is nothing to mark.
void BoardView::select(BoardPoint point) {
    if (!boardAidOn(kAidLastMove)) hideMoveMarkers();
    // The hint's piece tapped again plays the hint.
    if (hintMove_ != 0 && selected_ == point && moveSource(hintMove_) == point) {
        play(hintMove_);
        return;
    }
    const char letter = match_.pieceAt(point);
    const bool ownPiece =
        letter != '0' && isRedLetter(letter) == (match_.sideToMove() == Side::Red);
    if (!selected_) {
        if (ownPiece) {
            showSelectMarker(point);
            selected_ = point;
            showDots(point);
        }
        return;
    }
    showSelectMarker(point);
    if (ownPiece) {
        selected_ = point;
        showDots(point);
        return;
    }
    play(moveBetween(*selected_, point));
}

void BoardView::moved(Side side, uint16_t move, Verdict verdict, char) {
    hideDots();
    decidingQueued_ = false;
    const BoardPoint from = moveSource(move), to = moveTarget(move);
    rt::RefPtr<ChessPiece> mover = pieces_[from.cell()];
    rt::RefPtr<ChessPiece> taken = pieces_[to.cell()];
    if (taken) leaving_.push_back(taken);
    pieces_[to.cell()] = mover;
    pieces_[from.cell()] = nullptr;
    if (!mover) return;
    Slide slide{mover, from, to};
    if (isHumansMove(side))
        slide.after = kLandingRest;
    else
        slide.delay = kReplyPause;
    const bool deciding = match_.isOver();
    decidingQueued_ = deciding;
    slide.landed = [this, verdict, taken, deciding] { landMove(verdict, taken, deciding); };
    queueSlide(std::move(slide));
}

void BoardView::landMove(Verdict verdict, rt::RefPtr<ChessPiece> taken, bool deciding) {
    if (verdict == Verdict::Check) {
        playEffect(sounds::kCheck);
        if (boardAidOn(kAidCheckSign)) screen_.showCheck();
    } else if (verdict == Verdict::OpponentHasNoMove) {
        playEffect(match_.humanNotLost() ? sounds::kWin : sounds::kLose);
    } else {
        playEffect(taken ? sounds::kCapture : sounds::kMove);
    }
    if (taken) {
        screen_.removeSprite(taken.get());
        std::erase(leaving_, taken);
    }
    // A piece selected while the move slid keeps its marker.
    if (!selected_) selectMarker_->setVisible(false);
    if (bottomSide() != (geometry_.turned ? Side::Black : Side::Red) && slides_.empty())
        face(bottomSide());
    if (deciding) startHold();
}

void BoardView::refused(Side side, uint16_t move, Verdict) {
    playEffect(sounds::kIllegal);
    if (!isHumansMove(side)) return;
    rt::RefPtr<ChessPiece> mover = pieces_[moveSource(move).cell()];
    if (!mover) return;
    Slide bounce{mover, moveSource(move), moveTarget(move)};
    bounce.bounce = true;
    queueSlide(std::move(bounce));
}

// The move shown going there and back, with the warning of what it would
// complete.
void BoardView::solutionOutOfReach() {
    screen_.showRuleWarning("solution_out_of_reach");
}

void BoardView::warned(Side side, uint16_t move, Verdict verdict) {
    refused(side, move, verdict);
    screen_.showRuleWarning(forbiddenRepeatWarningKey(verdict));
}

void BoardView::tookBack(uint16_t move, char captured) {
    hideDots();
    const BoardPoint from = moveSource(move), to = moveTarget(move);
    rt::RefPtr<ChessPiece> mover = pieces_[to.cell()];
    pieces_[from.cell()] = mover;
    pieces_[to.cell()] = nullptr;
    if (captured != '0') {
        rt::RefPtr<ChessPiece> restored = ChessPiece::createChess(captured);
        restored->setPosition(geometry_.centre(to));
        screen_.addSprite(restored.get());
        pieces_[to.cell()] = restored;
    }
    rt::scheduler().unschedule(kHoldTimer, this);
    decidingQueued_ = false;
    if (!mover) return;
    // The marks go to the move that is last again, not the one undone.
    Slide back(mover, to, from);
    back.marked = false;
    back.landed = [this] {
        showLastMoveMarkers();
        if (slides_.empty()) face(bottomSide());
    };
    queueSlide(std::move(back));
}

bool BoardView::resign() {
    dropSelection();
    return match_.resign();
}

bool BoardView::offerDraw() {
    if (!match_.offerDraw()) return false;
    dropSelection();
    return true;
}

void BoardView::drawAnswered(bool taken) {
    screen_.drawAnswered(taken);
}

void BoardView::dropSelection() {
    hideDots();
    selected_.reset();
    selectMarker_->setVisible(false);
}

void BoardView::ended(Outcome) {
    // A game given up or agreed drawn has no final move to show; the
    // screen that asked shows its result.
    if (match_.phase() == MatchPhase::Over) {
        hideMoveMarkers();
        return;
    }
    // A deciding move whose piece is not on the board has nothing to land.
    if (!decidingQueued_) startHold();
}

void BoardView::queueSlide(Slide slide) {
    slides_.push_back(std::move(slide));
    pump();
}

// One slide at a time, and none while the pieces still arrive.
void BoardView::pump() {
    if (slides_.empty()) return;
    Slide& next = slides_.front();
    if (next.started || next.piece->numberOfRunningActions() > 0 || anyPieceMoving()) return;
    startSlide(next);
}

void BoardView::startSlide(Slide& slide) {
    slide.started = true;
    if (slide.marked) showMoveMarkers(slide.from, slide.to);
    std::vector<rt::FiniteTimeAction*> steps;
    if (slide.delay > 0) steps.push_back(rt::DelayTime::create(slide.delay));
    steps.push_back(rt::MoveTo::create(kSlideSeconds, geometry_.centre(slide.to)));
    if (slide.bounce)
        steps.push_back(rt::MoveTo::create(kBounceBackSeconds, geometry_.centre(slide.from)));
    if (slide.after > 0) steps.push_back(rt::DelayTime::create(slide.after));
    std::function<void()> landed = std::move(slide.landed);
    steps.push_back(rt::CallFunc::create([this, landed] {
        slides_.pop_front();
        if (landed) landed();
        pump();
    }));
    slide.piece->runAction(rt::Sequence::create(steps));
}

void BoardView::startHold() {
    if (match_.phase() != MatchPhase::HoldingEnd) return;
    if (!boardAidOn(kAidFinalHold)) {
        reportEnd();
        return;
    }
    // The deciding move keeps its marks while the players see how it ended.
    rt::scheduler().schedule([this](float) { reportEnd(); }, this, kHoldTimer, 0, 0,
                             kFinalHoldSeconds, false);
}

void BoardView::endHoldNow() {
    rt::scheduler().unschedule(kHoldTimer, this);
    reportEnd();
}

void BoardView::reportEnd() {
    if (match_.phase() != MatchPhase::HoldingEnd) return;
    rt::scheduler().unschedule(kHoldTimer, this);
    match_.finishHold();
    hideMoveMarkers();
    screen_.gameOver(match_.humanNotLost());
}

void BoardView::showSelectMarker(BoardPoint point) {
    selectMarker_->setPosition(geometry_.centre(point));
    selectMarker_->setVisible(true);
}

void BoardView::showMoveMarkers(BoardPoint from, BoardPoint to) {
    fromMarker_->setPosition(geometry_.centre(from));
    fromMarker_->setVisible(true);
    toMarker_->setPosition(geometry_.centre(to));
    toMarker_->setVisible(true);
}

void BoardView::showLastMoveMarkers() {
    if (match_.history().empty()) {
        hideMoveMarkers();
        return;
    }
    const uint16_t last = match_.history().back();
    showMoveMarkers(moveSource(last), moveTarget(last));
}

void BoardView::hideMoveMarkers() {
    fromMarker_->setVisible(false);
    toMarker_->setVisible(false);
}

// The dots come from the engine's own legality test on a replay of the
// game, so they show exactly the moves the judge will accept.
void BoardView::showDots(BoardPoint point) {
    hideDots();
    if (!boardAidOn(kAidMoveDots)) return;
    const std::vector<uint16_t>& history = match_.history();
    for (uint16_t move : legalMovesFrom(match_.startFen().c_str(), history.data(),
                                        static_cast<int>(history.size()), point.square()))
        addDot(move);
}

void BoardView::addDot(uint16_t move) {
    const BoardPoint target = moveTarget(move);
    const bool capture = match_.pieceAt(target) != '0';
    rt::Sprite* dot = rt::Sprite::createWithSpriteFrameName(capture ? kPieceRing : kPieceDot);
    if (!dot) return;
    dot->setPosition(geometry_.centre(target));
    screen_.addSprite(dot);
    dots_.push_back({dot, move});
}

// The hint's piece selected with an arrow to its destination: a tap there
// plays it as it plays any move, and so does a tap on the piece itself.
void BoardView::suggested(uint16_t move) {
    hideDots();
    selected_ = moveSource(move);
    showSelectMarker(*selected_);
    showHintArrow(move);
}

void BoardView::showHintArrow(uint16_t move) {
    hintMove_ = move;
    hintArrow_ =
        BoardArrow::create(geometry_.centre(moveSource(move)), geometry_.centre(moveTarget(move)),
                           kArrowHint, kHintArrowShape);
    screen_.addSprite(hintArrow_);
}

// Every change of the selection or the position takes the hint away.
void BoardView::hideDots() {
    for (const MoveDot& dot : dots_) screen_.removeSprite(dot.sprite);
    dots_.clear();
    if (hintArrow_) screen_.removeSprite(hintArrow_);
    hintArrow_ = nullptr;
    hintMove_ = 0;
}

std::vector<uint16_t> BoardView::arrowMoves() const {
    if (hintMove_ == 0) return {};
    return {hintMove_};
}

std::vector<uint16_t> BoardView::dottedMoves() const {
    std::vector<uint16_t> shown;
    for (const MoveDot& dot : dots_) shown.push_back(dot.move);
    return shown;
}

void BoardView::playEffect(const char* name) {
    screen_.playEffect(name);
}
