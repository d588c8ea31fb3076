#pragma once

// Names kept from the game's first design, as they still appear in code,
// layouts and the settings store:
//   MMR     "make-move result": the engine's verdict on one move (Verdict);
//   Relife  the revive bought after a lost game: the deciding moves are
//           taken back for free and the game goes on;
//   jindu   "progress": the host's page of the player's progress
//           (AdsPlugin::jindu);
//   qxjh, qyxl, ymct, qldx
//           the four classical endgames (modes 6-9), after the initials of
//           their Chinese names (七星聚会, 蚯蚓降龙, 野马操田, 千里独行).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Interface.h"
#include "game/BoardPoint.h"
#include "game/GameMode.h"
#include "game/Outcome.h"
#include "game/PlayerSide.h"

class MatchEngine;
class Match;
struct GameStart;
struct SavedGame;

// The plies a game may hold; a game that reaches it without a verdict ends
// as a draw, since the engine's history has no room for another move.
constexpr int kMaxGamePlies = 256;

// Whether neither side has a piece left that could ever give mate (a
// rook, horse, cannon or pawn): kings, advisors and elephants alone can
// only draw, so the engine accepts a draw offered there without a search.
bool isDeadDraw(const Match& match);

// Which input a game takes now.
enum class MatchPhase : uint8_t {
    HumanToMove,    // moves, hints and takebacks
    EnginePending,  // a search is out: its reply, or a hint's (nothing else)
    HoldingEnd,     // decided and booked; the final position is being shown
    Over,           // the result is out; only a revive of a lost game
};

// What the player pays for with an item of the profile.
enum class Charge : uint8_t { Hint, Takeback, Revive };

// What a game tells its view, in the order it happens. Each event comes
// after the game has changed: the position, the saved game and the profile
// already show it.
class MatchEvents {
public:
    virtual ~MatchEvents() = default;
    // A move was played; `captured` is the FEN letter of the piece it took,
    // '0' for none. The verdict tells a check.
    virtual void moved(Side side, uint16_t move, Verdict verdict, char captured) = 0;
    // A move was judged illegal and not played.
    virtual void refused(Side side, uint16_t move, Verdict verdict) = 0;
    // A move that would lose by a forbidden repetition was not played, once:
    // the same move again is (RepetitionNotice.h).
    virtual void warned(Side, uint16_t, Verdict) {}
    // One ply taken back; `captured` (or '0') stands again on its target.
    virtual void tookBack(uint16_t move, char captured) = 0;
    virtual void ended(Outcome outcome) = 0;
    // The engine's move for the human, shown instead of played
    // (Match::suggest); charged as a hint already.
    virtual void suggested(uint16_t) {}
    // The solution was asked for where no proof reaches: nothing was played
    // or charged.
    virtual void solutionOutOfReach() {}
    // The answer to the human's draw offer; a taken one has ended the game.
    virtual void drawAnswered(bool /*taken*/) {}
    virtual void charged(Charge) {}
};

// One game of Xiangqi without anything of its drawing: the position and its
// history, whose turn it is, every move judged by the engine, the hint,
// the takeback and the revive, the result, the saved game and the booking
// of score, gold and ladder in the profile, and the finished game kept in
// the library. The human plays red, black (the engine then opens) or both
// sides, when two players share the device: then no search runs, nothing
// is charged or booked and a takeback undoes one ply. Driven by commands,
// it answers through MatchEvents; the engine's searches answer later
// through their replies, on the main thread.
class Match {
public:
    // Whole seconds played, kept with the saved game.
    using Clock = std::function<long()>;

    Match(MatchEngine& engine, MatchEvents& events, Clock clock);
    ~Match();
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;

    // A fresh game of the mode at the profile's ladder position, the human
    // on `human`'s side where the mode allows it (sideFitsMode; else red,
    // or both in two players); a saved game is forgotten.
    void start(ChessGameMode mode, PlayerSide human = PlayerSide::Red);
    // A game of the player's own position, checked first (gameStartProblem):
    // against the engine at the mode's level, or two players when the human
    // takes both sides. It is a practice game and books nothing. False, with
    // a log line and nothing changed, when the start cannot be played.
    bool startFrom(const GameStart& start);
    // A ladder position the player may open (isPuzzleOpen), solved or the
    // next one; any other starts the ladder's next one, with a log line.
    void startAt(ChessGameMode mode, int32_t ladderIndex);
    // The same position again (the ladder position of this game, even when
    // the ladder has moved on since); a saved game is forgotten.
    void replay();
    // The saved game's position and history (loadSavedGame has checked it);
    // when the engine is to move it is asked at once.
    void resume(const SavedGame& saved);
    // No search of this game answers any more (a restart, leaving).
    void abandon();

    // The human's move: false when the phase takes no move or it is the
    // engine's turn (nothing happens); a judged move, played or refused, is
    // true.
    bool play(uint16_t move);
    // Asks the engine for the human's move, which is then played and
    // charged; never with two players.
    bool hint();
    // The same search, its move only shown (MatchEvents::suggested) and
    // charged: the player then plays it or a move of their own.
    bool suggest();
    // A puzzle's proven line played out from here, red's proven moves and
    // black's longest defence, one hint charged with its first move. The
    // game is then not solved, however it ends. False outside the puzzles
    // and when the phase takes no hint.
    bool showSolution();
    // The engine's last reply and the human's move before it, for one
    // takeback, charged with the save in one change of the profile; with
    // two players the last ply, free. False before the human's first move.
    bool takeBack();
    // A lost game, open again: its deciding plies taken back, one revive
    // charged. Once only per loss, however often it is asked.
    bool revive();
    // The human gives the game up (with two players, the side to move):
    // lost and booked at once, with no revive to offer; false when it is
    // decided already.
    bool resign();
    // The human offers a draw on the move; false when the phase takes no
    // offer. The engine takes it only in a position it judges drawn: at once
    // where no side can mate any more (isDeadDraw), else after a search of
    // the position (engine/DrawJudgement.h). Two players at one board agree
    // at once. Taken, the game is drawn and booked; refused, it goes on.
    // Either way MatchEvents::drawAnswered tells.
    bool offerDraw();
    // The final position has been shown; the result is out.
    void finishHold();

    MatchPhase phase() const { return phase_; }
    bool isOver() const { return phase_ == MatchPhase::HoldingEnd || phase_ == MatchPhase::Over; }
    bool isEngineThinking() const { return phase_ == MatchPhase::EnginePending; }
    Side sideToMove() const;
    PlayerSide human() const { return human_; }
    bool isTwoPlayers() const { return human_ == PlayerSide::Both; }
    // The colour the human plays against the engine; red with two players.
    Side humanColour() const { return human_ == PlayerSide::Black ? Side::Black : Side::Red; }
    bool isHumansTurn() const;
    // Begun at a position of the player's own (startFrom).
    bool isPractice() const { return practice_; }
    // Whether the end books score, gold and the ladder: a game against the
    // engine from its mode's own position.
    bool isScored() const { return !practice_ && !isTwoPlayers(); }
    // Whether the human won, drew or lost; with two players, red's view.
    bool humanNotLost() const { return notLostBy(humanColour(), outcome_); }
    ChessGameMode mode() const { return mode_; }
    // The ladder position this game was started at (0 outside the ladders).
    int32_t ladderIndex() const { return ladderIndex_; }
    const std::string& startFen() const { return fen_; }
    const std::vector<uint16_t>& history() const { return moves_; }
    Verdict lastVerdict() const { return lastVerdict_; }
    Outcome outcome() const { return outcome_; }
    // An endgame is solved only when red wins it: a draw is not.
    bool solvedPuzzle() const;
    // Whether the solution was shown in this game.
    bool solutionShown() const { return solutionShown_; }
    // Red's moves in the history as it stands (takebacks removed).
    int redMovesPlayed() const;
    // The FEN letter on a point now, '0' when empty.
    char pieceAt(BoardPoint point) const;
    // Score and gold the last end of game booked.
    int deltaScore() const { return deltaScore_; }
    int deltaGold() const { return deltaGold_; }

    // Keeps the game in the store as it stands (with the time played), or
    // forgets it once it is decided or its solution was shown.
    void saveProgress() const;

private:
    enum class Asked : uint8_t { Reply, Hint, Suggestion, Solution };

    void setUp(ChessGameMode mode, PlayerSide human, int32_t ladderIndex, std::string fen,
               std::vector<uint16_t> moves);
    // Asks the engine for its move when it is to move.
    void engineOpens();
    bool beforeHumansFirstMove() const;
    void keepInLibrary();
    void askEngine(Asked asked);
    void answered(uint64_t ticket, Asked asked, uint16_t move);
    void showSuggestion(uint16_t move);
    void playSolutionStep(uint16_t move);
    // Judges and, when legal, plays a move; false when refused.
    bool judgeAndPlay(Side side, uint16_t move, const Charge* charge);
    bool warnsFirst(uint16_t move, Verdict verdict);
    Outcome outcomeOf(Side side, Verdict verdict) const;
    void commit(const Charge* charge);
    void settle(Outcome outcome);
    void answerDrawOffer(bool taken);
    void book();
    struct TakenBack {
        uint16_t move;
        char captured;
    };
    void takeBackCharged(Charge charge);
    TakenBack undoPly();
    std::vector<TakenBack> undoToHumanTurn();
    void continueAfterMove();
    void refreshBoard();

    MatchEngine& engine_;
    MatchEvents& events_;
    Clock clock_;

    ChessGameMode mode_ = kModePrimary;
    PlayerSide human_ = PlayerSide::Red;
    bool practice_ = false;
    int32_t ladderIndex_ = 0;
    std::string fen_;
    std::vector<uint16_t> moves_;
    // What each ply took from its target, for takebacks ('0' for nothing).
    std::vector<char> captures_;
    unsigned char board_[256] = {};
    MatchPhase phase_ = MatchPhase::HumanToMove;
    Verdict lastVerdict_ = Verdict::Legal;
    Outcome outcome_ = Outcome::Undecided;
    bool resigned_ = false;
    // The library's entry of this game's end, until a revive takes it back.
    int32_t libraryId_ = 0;
    // The solution is being played out, and was in this game.
    bool solving_ = false;
    bool solutionShown_ = false;
    int deltaScore_ = 0, deltaGold_ = 0;
    // The search that may still answer; every other reply is dropped.
    uint64_t ticket_ = 0;
    // The move last warned of, and when.
    uint16_t warnedMove_ = 0;
    size_t warnedAtPly_ = 0;
};
