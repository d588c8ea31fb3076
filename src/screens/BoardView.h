#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/Match.h"
#include "game/MatchEngine.h"
#include "runtime/Geometry.h"
#include "runtime/Ref.h"
#include "screens/BoardGeometry.h"
#include "screens/ChessPiece.h"

class BoardArrow;
class GameScreen;
namespace rt {
class Sprite;
}

// The board of one game scene, a view of its Match: the pieces, their
// arrival and slides, the selection and last-move markers, the legal-move
// dots, a hint's arrow, the check sign and the final position held before
// the result. It faces the human's side: turned for black (BoardGeometry),
// and with two players red, or the side to move when the player chose so.
// The match has already moved when a slide starts; slides only follow it,
// one after the other, so a tap during a slide selects on the position the
// match holds and a move made then is played at once. Its timers run on
// the scheduler, not on sprites.
class BoardView : public MatchEvents {
public:
    // Start animations of the pieces, one chosen per game for all of them.
    enum class Arrival { Up, Scale, Drop };

    // `engine` null: the real engine on a thread of its own.
    explicit BoardView(GameScreen& screen, std::unique_ptr<MatchEngine> engine = nullptr);
    ~BoardView() override;
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;

    // A fresh game of the mode with the human on `human`'s side; the board
    // of the last one goes.
    void newGame(ChessGameMode mode, PlayerSide human = PlayerSide::Red);
    // A game of the player's own position; false when it cannot be played
    // (nothing changes then).
    bool startFrom(const GameStart& start);
    // A ladder position picked by the player (Match::startAt).
    void newGameAt(ChessGameMode mode, int32_t ladderIndex);
    // The position of the game on the board again.
    void replay();
    void resume(const SavedGame& saved);
    // Leaving the scene: nothing of this game answers any more.
    void abandon();

    // A tap at a point of the design area, as the touch handler sees it.
    void tapAt(rt::Vec2 point);
    // A move of the human's, as if tapped; false when the game takes none now.
    bool play(uint16_t move);
    // Played at once, or shown first when the player chose so.
    bool hint();
    // A puzzle's proven line played out (Match::showSolution).
    bool showSolution() { return match_.showSolution(); }
    bool takeBack() { return match_.takeBack(); }
    bool revive() { return match_.revive(); }
    bool resign();
    bool offerDraw();
    // The hold cut short: the result comes out now.
    void endHoldNow();

    const Match& match() const { return match_; }
    const BoardGeometry& geometry() const { return geometry_; }
    // The sprite standing on a point for the player, or null.
    ChessPiece* pieceAt(BoardPoint point) const;
    // Pieces still arriving, sliding or bouncing.
    bool isMoving() const;
    bool isHoldingFinalPosition() const { return match_.phase() == MatchPhase::HoldingEnd; }
    // Whether black's side is at the bottom.
    bool isTurned() const { return geometry_.turned; }
    // The moves whose destinations carry a dot now.
    std::vector<uint16_t> dottedMoves() const;
    // The moves shown as arrows now: a hint shown first.
    std::vector<uint16_t> arrowMoves() const;

    // MatchEvents
    void moved(Side side, uint16_t move, Verdict verdict, char captured) override;
    void refused(Side side, uint16_t move, Verdict verdict) override;
    void warned(Side side, uint16_t move, Verdict verdict) override;
    void tookBack(uint16_t move, char captured) override;
    void ended(Outcome outcome) override;
    void suggested(uint16_t move) override;
    void solutionOutOfReach() override;
    void drawAnswered(bool taken) override;

private:
    struct Slide {
        Slide(rt::RefPtr<ChessPiece> piece, BoardPoint from, BoardPoint to)
            : piece(std::move(piece)), from(from), to(to) {}
        rt::RefPtr<ChessPiece> piece;
        BoardPoint from, to;
        float delay = 0, seconds = 0.5f, after = 0;
        bool bounce = false;
        // Whether the slide's move gets the last-move marks as it starts.
        bool marked = true;
        bool started = false;
        std::function<void()> landed;
    };
    struct MoveDot {
        rt::Sprite* sprite;
        uint16_t move;
    };

    bool anyPieceMoving() const;
    bool arriving() const;
    void clearBoard();
    void clearSprites();
    void placePieces();
    // The side the board shows at the bottom now.
    Side bottomSide() const;
    // Every sprite to its point as the board faces now.
    void face(Side bottom);
    bool isHumansMove(Side side) const;
    void arrive(ChessPiece& piece, Arrival arrival, rt::Vec2 place);
    void select(BoardPoint point);
    void dropSelection();
    void queueSlide(Slide slide);
    void pump();
    void startSlide(Slide& slide);
    void landMove(Verdict verdict, rt::RefPtr<ChessPiece> taken, bool deciding);
    void startHold();
    void reportEnd();
    void showSelectMarker(BoardPoint point);
    void showMoveMarkers(BoardPoint from, BoardPoint to);
    void showLastMoveMarkers();
    void hideMoveMarkers();
    void showDots(BoardPoint point);
    void addDot(uint16_t move);
    void hideDots();
    void showHintArrow(uint16_t move);
    void playEffect(const char* name);

    GameScreen& screen_;
    std::unique_ptr<MatchEngine> engine_;
    Match match_;
    BoardGeometry geometry_;
    rt::Size winSize_;

    rt::RefPtr<ChessPiece> pieces_[BoardPoint::kCells];
    // Captured sprites still shown until their capture lands.
    std::vector<rt::RefPtr<ChessPiece>> leaving_;
    std::deque<Slide> slides_;
    // The deciding move lands with the last slide queued at the end.
    bool decidingQueued_ = false;
    std::optional<BoardPoint> selected_;
    rt::Sprite* selectMarker_ = nullptr;
    rt::Sprite* fromMarker_ = nullptr;
    rt::Sprite* toMarker_ = nullptr;
    std::vector<MoveDot> dots_;
    BoardArrow* hintArrow_ = nullptr;
    uint16_t hintMove_ = 0;
};
