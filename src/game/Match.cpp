#include "game/Match.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "engine/DrawJudgement.h"
#include "engine/Level.h"
#include "engine/Static.h"
#include "game/FinishedGames.h"
#include "game/GameLibrary.h"
#include "game/GameManager.h"
#include "game/GameStart.h"
#include "game/MatchEngine.h"
#include "game/PuzzleProgress.h"
#include "game/PuzzleProof.h"
#include "game/RepetitionNotice.h"
#include "game/ResultBooking.h"
#include "game/RuleChoice.h"
#include "game/SavedGame.h"
#include "game/StartingPositions.h"
#include "runtime/Log.h"

namespace {

constexpr int kHintLevel = 2;
// A draw offer's search: long enough to see through a few exchanges, short
// enough that the answer comes while the player still waits for it.
constexpr long kDrawJudgementMs = 1000;

bool blackStarts(const std::string& fen) {
    return fen.find(" b") != std::string::npos;
}

const char* verdictLog(Verdict verdict) {
    switch (verdict) {
        case Verdict::Legal:
            return nullptr;
        case Verdict::BreaksRules:
            return "着法不符合规则\n";
        case Verdict::LeavesKingAttacked:
            return "着法不符合规则，送将\n";
        case Verdict::OpponentCheckedPerpetually:
            return "对方长打，本方胜\n";
        case Verdict::MoverCheckedPerpetually:
            return "本方长打，对方胜\n";
        case Verdict::OpponentChasedPerpetually:
            return "对方长捉，本方胜\n";
        case Verdict::MoverChasedPerpetually:
            return "本方长捉，对方胜\n";
        case Verdict::RepetitionDraw:
            return "双方不变着，和棋\n";
        case Verdict::OpponentHasNoMove:
            return "将死对方，本方胜利\n";
        case Verdict::Check:
            return "将军！未将死";
    }
    return nullptr;
}

bool refuses(Verdict verdict) {
    return verdict == Verdict::BreaksRules || verdict == Verdict::LeavesKingAttacked;
}

}  // namespace

Match::Match(MatchEngine& engine, MatchEvents& events, Clock clock)
    : engine_(engine), events_(events), clock_(std::move(clock)) {}

Match::~Match() {
    engine_.cancel();
}

void Match::start(ChessGameMode mode, PlayerSide human) {
    forgetSavedGame();
    const int32_t ladder = ladderIndexOf(mode);
    const GameManager& profile = GameManager::shared();
    if (!sideFitsMode(human, mode))
        human = mode == kModeTwoPlayers ? PlayerSide::Both : PlayerSide::Red;
    practice_ = false;
    setUp(mode, human, ladder,
          startingFen(mode, profile.getEndgameBasicLevelIdx(), profile.getEndLevelIdx()), {});
    engineOpens();
}

bool Match::startFrom(const GameStart& start) {
    const std::string problem = gameStartProblem(start);
    if (!problem.empty()) {
        rt::log("game start refused: %s", problem.c_str());
        return false;
    }
    const bool twoPlayers = start.human == PlayerSide::Both;
    const ChessGameMode mode =
        twoPlayers ? kModeTwoPlayers : (isFullGameMode(start.mode) ? start.mode : kModePrimary);
    forgetSavedGame();
    practice_ = true;
    setUp(mode, start.human, 0, start.fen, start.moves);
    engineOpens();
    return true;
}

void Match::startAt(ChessGameMode mode, int32_t ladderIndex) {
    if (!isPuzzleOpen(mode, ladderIndex)) {
        rt::log("ladder position %d of mode %d is not open; its next one is played", ladderIndex,
                static_cast<int>(mode));
        start(mode);
        return;
    }
    forgetSavedGame();
    practice_ = false;
    const bool senior = mode == kModeEndGameSenior;
    setUp(mode, PlayerSide::Red, ladderIndex,
          startingFen(mode, senior ? 0 : ladderIndex, senior ? ladderIndex : 0), {});
}

void Match::replay() {
    forgetSavedGame();
    setUp(mode_, human_, ladderIndex_, fen_, {});
    engineOpens();
}

void Match::resume(const SavedGame& saved) {
    std::vector<uint16_t> moves = saved.moves;
    if (moves.size() >= kMaxGamePlies) moves.resize(kMaxGamePlies - 1);
    practice_ = saved.practice;
    setUp(static_cast<ChessGameMode>(saved.mode), saved.side, saved.ladderIndex, saved.fen,
          std::move(moves));
    engineOpens();
}

void Match::engineOpens() {
    if (!isHumansTurn()) askEngine(Asked::Reply);
}

void Match::setUp(ChessGameMode mode, PlayerSide human, int32_t ladderIndex, std::string fen,
                  std::vector<uint16_t> moves) {
    abandon();
    mode_ = mode;
    human_ = human;
    ladderIndex_ = ladderIndex;
    fen_ = std::move(fen);
    moves_.clear();
    captures_.clear();
    refreshBoard();
    for (uint16_t move : moves) {
        captures_.push_back(pieceAt(moveTarget(move)));
        moves_.push_back(move);
        refreshBoard();
    }
    phase_ = MatchPhase::HumanToMove;
    lastVerdict_ = Verdict::Legal;
    outcome_ = Outcome::Undecided;
    resigned_ = false;
    libraryId_ = 0;
    solving_ = false;
    solutionShown_ = false;
    warnedMove_ = 0;
    rt::log("the max search time = %d", CCStatic::MAX_SEARCH_TIME[maxSearchTimeIndex(mode_)]);
}

void Match::abandon() {
    ++ticket_;
    engine_.cancel();
}

bool Match::solvedPuzzle() const {
    return isPuzzleMode(mode_) && !solutionShown_ && outcome_ == winOf(Side::Red);
}

int Match::redMovesPlayed() const {
    const size_t blackFirst = blackStarts(fen_) ? 1 : 0;
    return static_cast<int>((moves_.size() + 1 - blackFirst) / 2);
}

Side Match::sideToMove() const {
    const size_t plies = moves_.size() + (blackStarts(fen_) ? 1 : 0);
    return plies % 2 == 0 ? Side::Red : Side::Black;
}

bool Match::isHumansTurn() const {
    return isTwoPlayers() || sideToMove() == humanColour();
}

// The start and the engine's opening move, if it made one, are nothing to
// take back.
bool Match::beforeHumansFirstMove() const {
    if (isTwoPlayers()) return moves_.empty();
    const bool humanStarts = (blackStarts(fen_) ? Side::Black : Side::Red) == humanColour();
    return moves_.size() < (humanStarts ? 1u : 2u);
}

char Match::pieceAt(BoardPoint point) const {
    return static_cast<char>(board_[point.square()]);
}

bool isDeadDraw(const Match& match) {
    for (int cell = 0; cell < BoardPoint::kCells; ++cell) {
        const char letter = static_cast<char>(
            std::tolower(static_cast<unsigned char>(match.pieceAt(*BoardPoint::ofCell(cell)))));
        if (std::string_view("rnhcp").find(letter) != std::string_view::npos) return false;
    }
    return true;
}

void Match::refreshBoard() {
    CE_FenToBoard(board_, reinterpret_cast<const unsigned char*>(fen_.c_str()), moves_.data(),
                  static_cast<int>(moves_.size()));
}

bool Match::play(uint16_t move) {
    if (phase_ != MatchPhase::HumanToMove || !isHumansTurn()) return false;
    if (judgeAndPlay(sideToMove(), move, nullptr)) continueAfterMove();
    return true;
}

bool Match::hint() {
    if (phase_ != MatchPhase::HumanToMove || !isHumansTurn() || isTwoPlayers()) return false;
    askEngine(Asked::Hint);
    return true;
}

bool Match::suggest() {
    if (phase_ != MatchPhase::HumanToMove || !isHumansTurn() || isTwoPlayers()) return false;
    askEngine(Asked::Suggestion);
    return true;
}

bool Match::showSolution() {
    if (!isPuzzleMode(mode_)) return false;
    if (phase_ != MatchPhase::HumanToMove || sideToMove() != Side::Red) return false;
    solving_ = true;
    askEngine(Asked::Solution);
    return true;
}

void Match::askEngine(Asked asked) {
    phase_ = MatchPhase::EnginePending;
    const uint64_t ticket = ++ticket_;
    // A hint is good advice whatever level the engine plays at: at least the
    // third level's, whose depth bound makes it the same on any machine.
    const int level =
        asked == Asked::Reply ? engineLevel(mode_) : std::max(engineLevel(mode_), kHintLevel);
    const long budget = CCStatic::MAX_SEARCH_TIME[maxSearchTimeIndex(mode_)];
    // A puzzle's moves come from its proven line where the proof reaches;
    // the solution shows nothing else.
    ProofReach reach = puzzleProofReach(mode_, ladderIndex_, redMovesPlayed(), budget);
    reach.engineBeyond = asked != Asked::Solution;
    engine_.search(fen_, moves_, budget, level, reach,
                   [this, ticket, asked](uint16_t move) { answered(ticket, asked, move); });
}

void Match::answered(uint64_t ticket, Asked asked, uint16_t move) {
    if (ticket != ticket_ || phase_ != MatchPhase::EnginePending) {
        rt::log("a reply of an earlier search dropped");
        return;
    }
    if (asked == Asked::Solution) {
        playSolutionStep(move);
        return;
    }
    if (move == 0) {
        // Only a position the verdicts should have ended comes here; asking
        // again would never end.
        rt::log("engine has no move to play");
        if (asked != Asked::Reply) phase_ = MatchPhase::HumanToMove;
        return;
    }
    if (asked == Asked::Suggestion) {
        showSuggestion(move);
        return;
    }
    // The search was for the side to move then, which is still to move.
    const Side side = sideToMove();
    const Charge hint = Charge::Hint;
    if (judgeAndPlay(side, move, asked == Asked::Hint ? &hint : nullptr)) {
        continueAfterMove();
    } else if (asked == Asked::Reply) {
        askEngine(Asked::Reply);
    } else {
        phase_ = MatchPhase::HumanToMove;
    }
}

// The first move of the solution is charged as a hint; from then on the
// game is not solved. Where the proof does not reach, the solution stops
// and the player goes on.
void Match::playSolutionStep(uint16_t move) {
    const bool first = !solutionShown_;
    if (move == 0) {
        rt::log("no proven solution within reach");
        solving_ = false;
        phase_ = MatchPhase::HumanToMove;
        if (first) events_.solutionOutOfReach();
        return;
    }
    solutionShown_ = true;
    const Charge hint = Charge::Hint;
    if (judgeAndPlay(Side::Red, move, first ? &hint : nullptr)) {
        continueAfterMove();
    } else {
        solving_ = false;
        phase_ = MatchPhase::HumanToMove;
    }
}

void Match::showSuggestion(uint16_t move) {
    phase_ = MatchPhase::HumanToMove;
    if (refuses(engine_.judge(fen_, moves_, move))) {
        rt::log("the engine suggested a move it does not allow");
        return;
    }
    const Charge hint = Charge::Hint;
    commit(&hint);
    events_.suggested(move);
    events_.charged(hint);
}

bool Match::judgeAndPlay(Side side, uint16_t move, const Charge* charge) {
    const Verdict verdict = engine_.judge(fen_, moves_, move);
    lastVerdict_ = verdict;
    rt::log("%s", verdictLog(verdict) ? verdictLog(verdict) : "OK");
    if (refuses(verdict)) {
        events_.refused(side, move, verdict);
        return false;
    }
    if (!charge && warnsFirst(move, verdict)) {
        events_.warned(side, move, verdict);
        return false;
    }
    captures_.push_back(pieceAt(moveTarget(move)));
    moves_.push_back(move);
    refreshBoard();
    outcome_ = outcomeOf(side, verdict);
    if (outcome_ == Outcome::Undecided && moves_.size() >= kMaxGamePlies) {
        rt::log("对局已满%d步，和棋", kMaxGamePlies);
        outcome_ = Outcome::Draw;
    }
    if (outcome_ != Outcome::Undecided) phase_ = MatchPhase::HoldingEnd;
    commit(charge);
    events_.moved(side, move, verdict, captures_.back());
    if (charge) events_.charged(*charge);
    if (outcome_ != Outcome::Undecided) events_.ended(outcome_);
    return true;
}

// Under the Asian rules a move of the player's that would lose by a
// forbidden repetition is not played the first time: the player is warned
// and may choose again; the same move again at once is played.
bool Match::warnsFirst(uint16_t move, Verdict verdict) {
    if (chosenRules() != RuleSet::Asian || forbiddenRepeatWarningKey(verdict).empty()) return false;
    const bool warnedAlready = warnedMove_ == move && warnedAtPly_ == moves_.size();
    warnedMove_ = move;
    warnedAtPly_ = moves_.size();
    return !warnedAlready;
}

Outcome Match::outcomeOf(Side side, Verdict verdict) const {
    switch (verdict) {
        case Verdict::OpponentCheckedPerpetually:
        case Verdict::OpponentChasedPerpetually:
        case Verdict::OpponentHasNoMove:
            return winOf(side);
        case Verdict::MoverCheckedPerpetually:
        case Verdict::MoverChasedPerpetually:
            return winOf(otherSide(side));
        case Verdict::RepetitionDraw:
            return Outcome::Draw;
        default:
            return Outcome::Undecided;
    }
}

// The charge, the saved game and, at the end, the booking are one change
// of the profile: a crash leaves all of them or none.
void Match::commit(const Charge* charge) {
    GameManager& profile = GameManager::shared();
    profile.change([&] {
        if (charge && *charge == Charge::Hint) profile.reduceHintRest(1);
        if (charge && *charge == Charge::Takeback) profile.reduceTakebackRest(1);
        if (charge && *charge == Charge::Revive) {
            profile.reduceRelife(1);
            // The game goes on: it is kept again, as it ends then.
            if (libraryId_ != 0) deleteFromLibrary(std::exchange(libraryId_, 0));
        }
        if (outcome_ != Outcome::Undecided) {
            book();
            keepInLibrary();
        }
        saveProgress();
    });
}

void Match::continueAfterMove() {
    if (isOver()) return;
    if (!isHumansTurn())
        askEngine(Asked::Reply);
    else if (solving_)
        askEngine(Asked::Solution);
    else
        phase_ = MatchPhase::HumanToMove;
}

bool Match::takeBack() {
    if (phase_ != MatchPhase::HumanToMove) return false;
    if (beforeHumansFirstMove()) {
        rt::log("不能悔棋，因为回到起始点了");
        return false;
    }
    if (isTwoPlayers()) {
        const TakenBack ply = undoPly();
        commit(nullptr);
        events_.tookBack(ply.move, ply.captured);
        return true;
    }
    takeBackCharged(Charge::Takeback);
    return true;
}

bool Match::revive() {
    if (phase_ != MatchPhase::Over || isTwoPlayers() ||
        outcome_ != winOf(otherSide(humanColour())) || moves_.empty() || resigned_)
        return false;
    if (GameManager::shared().getRelife() < 1) return false;
    outcome_ = Outcome::Undecided;
    phase_ = MatchPhase::HumanToMove;
    takeBackCharged(Charge::Revive);
    return true;
}

void Match::takeBackCharged(Charge charge) {
    const std::vector<TakenBack> undone = undoToHumanTurn();
    commit(&charge);
    for (const TakenBack& ply : undone) events_.tookBack(ply.move, ply.captured);
    events_.charged(charge);
    continueAfterMove();
}

// Back to the position before the human's last move: the engine's reply
// and that move, or only the move when it was the last ply.
std::vector<Match::TakenBack> Match::undoToHumanTurn() {
    std::vector<TakenBack> undone{undoPly()};
    if (!moves_.empty() && !isHumansTurn()) undone.push_back(undoPly());
    return undone;
}

Match::TakenBack Match::undoPly() {
    const TakenBack ply{moves_.back(), captures_.back()};
    moves_.pop_back();
    captures_.pop_back();
    refreshBoard();
    return ply;
}

bool Match::resign() {
    if (isOver()) return false;
    resigned_ = true;
    settle(winOf(otherSide(isTwoPlayers() ? sideToMove() : humanColour())));
    return true;
}

bool Match::offerDraw() {
    if (phase_ != MatchPhase::HumanToMove) return false;
    if (isTwoPlayers() || isDeadDraw(*this)) {
        answerDrawOffer(true);
        return true;
    }
    phase_ = MatchPhase::EnginePending;
    const uint64_t ticket = ++ticket_;
    engine_.evaluate(fen_, moves_, kDrawJudgementMs, [this, ticket](int score) {
        if (ticket != ticket_ || phase_ != MatchPhase::EnginePending) return;
        phase_ = MatchPhase::HumanToMove;
        answerDrawOffer(judgesDrawn(score));
    });
    return true;
}

void Match::answerDrawOffer(bool taken) {
    if (taken) settle(Outcome::Draw);
    events_.drawAnswered(taken);
}

// Decided by agreement: no search answers any more and the result comes
// out at once, with no final position to hold.
void Match::settle(Outcome outcome) {
    abandon();
    outcome_ = outcome;
    phase_ = MatchPhase::Over;
    commit(nullptr);
    events_.ended(outcome_);
}

void Match::finishHold() {
    if (phase_ == MatchPhase::HoldingEnd) phase_ = MatchPhase::Over;
}

void Match::book() {
    deltaScore_ = deltaGold_ = 0;
    if (!isScored()) return;
    GameManager& profile = GameManager::shared();
    // A position solved before pays its reward once only; the ladder moves
    // on when the position at its front is solved, not on a draw.
    // A game whose solution was shown pays nothing.
    const bool paid = !solutionShown_ && !(solvedPuzzle() && isPuzzleSolved(mode_, ladderIndex_));
    const ScoreGold change = bookResult(mode_, humanColour(), outcome_, paid);
    deltaScore_ = change.score;
    deltaGold_ = change.gold;
    if (!solvedPuzzle() || ladderIndex_ != ladderIndexOf(mode_)) return;
    if (mode_ == kModeEndGameBasic) profile.increaseOneEndgameBasicLevelIdx();
    if (mode_ == kModeEndGameSenior) profile.increameOneEndLevelIdx();
}

void Match::keepInLibrary() {
    libraryId_ = keepFinishedGame({mode_, human_, outcome_, fen_, moves_});
}

void Match::saveProgress() const {
    // A game whose solution was shown is not resumed: brought back without
    // it, it could still be solved.
    if (isOver() || moves_.empty() || solutionShown_) {
        forgetSavedGame();
        return;
    }
    SavedGame saved;
    saved.mode = mode_;
    saved.ladderIndex = ladderIndex_;
    saved.seconds = clock_ ? clock_() : 0;
    saved.fen = fen_;
    saved.moves = moves_;
    saved.side = human_;
    saved.practice = practice_;
    storeSavedGame(saved);
}
