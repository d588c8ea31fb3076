#include "game/Match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "BuiltResources.h"
#include "ScratchFolder.h"
#include "ScriptedMatchEngine.h"
#include "engine/GameData.h"
#include "engine/Level.h"
#include "engine/Notation.h"
#include "game/GameLibrary.h"
#include "game/GameManager.h"
#include "game/GameRecord.h"
#include "game/GameStart.h"
#include "game/PuzzleProof.h"
#include "game/ResultBooking.h"
#include "game/RuleChoice.h"
#include "game/SavedGame.h"
#include "game/Scoring.h"
#include "game/StartingPositions.h"
#include "runtime/Log.h"
#include "runtime/Settings.h"

namespace {

// Red's chariot and king against black's king: a position of no mode's.
constexpr const char* kRookEnding = "3k5/9/9/9/9/9/9/9/4R4/5K3 w";

// Every event as a word and its move: "red h2e2", "check", "took h9g7",
// "ended black", "charged hint".
class EventLog : public MatchEvents {
public:
    void moved(Side side, uint16_t move, Verdict verdict, char captured) override {
        add(std::string(side == Side::Red ? "red " : "black ") + moveToIccs(move) +
            (captured != '0' ? "x" : "") + (verdict == Verdict::Check ? "+" : ""));
    }
    void warned(Side side, uint16_t move, Verdict) override {
        add(std::string(side == Side::Red ? "warned red " : "warned black ") + moveToIccs(move));
    }
    void refused(Side side, uint16_t move, Verdict) override {
        add(std::string(side == Side::Red ? "refused red " : "refused black ") + moveToIccs(move));
    }
    void tookBack(uint16_t move, char captured) override {
        add("took " + moveToIccs(move) + (captured != '0' ? "x" : ""));
    }
    void ended(Outcome outcome) override {
        add(outcome == Outcome::RedWins     ? "ended red"
            : outcome == Outcome::BlackWins ? "ended black"
                                            : "ended draw");
    }
    void suggested(uint16_t move) override { add("suggested " + moveToIccs(move)); }
    void solutionOutOfReach() override { add("solution out of reach"); }
    void drawAnswered(bool taken) override { add(taken ? "draw taken" : "draw refused"); }
    void charged(Charge charge) override {
        add(charge == Charge::Hint       ? "charged hint"
            : charge == Charge::Takeback ? "charged takeback"
                                         : "charged revive");
    }
    std::string text;

private:
    void add(const std::string& word) { text += (text.empty() ? "" : ", ") + word; }
};

class MatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::testing::useBuiltResources();
        ASSERT_TRUE(rt::settings().open(scratch_.path() / "profile.db"));
    }
    void TearDown() override { rt::settings().close(); }

    // Runs the commands of a line: "play h2e2", "reply h9g7", "hint",
    // "suggest", "answer h2e2" (a hint's search), "takeback", "revive", "hold" (the
    // final position shown), "resign", "draw" (offered), "score N" (the draw
    // offer's search scores N for the side to move), "force N" (the next verdict), "stale h9g7"
    // (the search before the last one answers); each command's refusal is
    // logged as "no".
    void run(const std::string& commands) {
        std::istringstream words(commands);
        for (std::string command, move; words >> command;) {
            bool taken = true;
            if (command == "play") {
                words >> move;
                taken = match.play(iccsToMove(move));
            } else if (command == "reply" || command == "answer") {
                words >> move;
                engine.answer(iccsToMove(move));
            } else if (command == "score") {
                int score = 0;
                words >> score;
                engine.answerScore(score);
            } else if (command == "stale") {
                words >> move;
                engine.answer(iccsToMove(move), 1);
            } else if (command == "force") {
                int verdict = 0;
                words >> verdict;
                engine.forced = static_cast<Verdict>(verdict);
            } else if (command == "hint") {
                taken = match.hint();
            } else if (command == "solution") {
                taken = match.showSolution();
            } else if (command == "suggest") {
                taken = match.suggest();
            } else if (command == "takeback") {
                taken = match.takeBack();
            } else if (command == "revive") {
                taken = match.revive();
            } else if (command == "hold") {
                match.finishHold();
            } else if (command == "resign") {
                taken = match.resign();
            } else if (command == "draw") {
                taken = match.offerDraw();
            }
            if (!taken) events.text += (events.text.empty() ? "no " : ", no ") + command;
        }
    }

    rt::testing::ScratchFolder scratch_;
    ScriptedMatchEngine engine;
    EventLog events;
    long seconds = 0;
    Match match{engine, events, [this] { return seconds; }};
    GameManager& profile = GameManager::shared();
};

struct SequenceCase {
    const char* name;
    ChessGameMode mode;
    const char* commands;
    const char* events;
    MatchPhase phase;
    int plies;
    PlayerSide side = PlayerSide::Red;
};

TEST_F(MatchTest, SequencesOfCommandsAndTheirEvents) {
    const SequenceCase cases[] = {
        {"a move and the reply", kModePrimary, "play h2e2 reply h9g7", "red h2e2, black h9g7",
         MatchPhase::HumanToMove, 2},
        {"no move while the engine thinks", kModePrimary,
         "play h2e2 play b2e2 hint takeback reply h9g7",
         "red h2e2, no play, no hint, no takeback, black h9g7", MatchPhase::HumanToMove, 2},
        {"an illegal move is refused", kModePrimary, "play h2g4", "refused red h2g4",
         MatchPhase::HumanToMove, 0},
        {"an illegal reply is searched again", kModePrimary, "play h2e2 reply a9a5 reply h9g7",
         "red h2e2, refused black a9a5, black h9g7", MatchPhase::HumanToMove, 2},
        {"a capture and a check", kModePrimary, "play h2h9 force 7 reply i9h9",
         "red h2h9x, black i9h9x+", MatchPhase::HumanToMove, 2},
        {"takeback of two plies", kModePrimary, "play h2h9 reply i9h9 takeback",
         "red h2h9x, black i9h9x, took i9h9x, took h2h9x, charged takeback",
         MatchPhase::HumanToMove, 0},
        {"takeback at the start", kModePrimary, "takeback", "no takeback", MatchPhase::HumanToMove,
         0},
        {"a hint plays and charges", kModePrimary, "hint answer h2e2 reply h9g7",
         "red h2e2, charged hint, black h9g7", MatchPhase::HumanToMove, 2},
        {"a late reply of a superseded search", kModePrimary,
         "play h2e2 reply h9g7 hint stale b9c7 answer b2c2",
         "red h2e2, black h9g7, red b2c2, charged hint", MatchPhase::EnginePending, 3},
        {"mate by the human", kModePrimary, "force 6 play h2e2", "red h2e2, ended red",
         MatchPhase::HoldingEnd, 1},
        {"perpetual check by the human loses", kModePrimary, "force 4 play h2e2 hold",
         "red h2e2, ended black", MatchPhase::Over, 1},
        {"perpetual check by the engine loses", kModePrimary, "play h2e2 force 4 reply h9g7",
         "red h2e2, black h9g7, ended red", MatchPhase::HoldingEnd, 2},
        {"repetition is a draw", kModePrimary, "force 5 play h2e2 hold revive",
         "red h2e2, ended draw, no revive", MatchPhase::Over, 1},
        {"no revive during the hold", kModePrimary, "play h2e2 force 6 reply h9g7 revive",
         "red h2e2, black h9g7, ended black, no revive", MatchPhase::HoldingEnd, 2},
        {"a revive takes back the mate once", kModePrimary,
         "play h2e2 force 6 reply h9g7 hold revive revive",
         "red h2e2, black h9g7, ended black, took h9g7, took h2e2, charged revive, no revive",
         MatchPhase::HumanToMove, 0},
        {"a suggestion is shown and charged, then the player moves", kModePrimary,
         "suggest answer h2e2 play b2c2 reply h9g7",
         "suggested h2e2, charged hint, red b2c2, black h9g7", MatchPhase::HumanToMove, 2},
        {"an illegal suggestion is dropped, free", kModePrimary, "suggest answer h2g4 play h2e2",
         "red h2e2", MatchPhase::EnginePending, 1},
        {"no suggestion while the engine thinks", kModePrimary, "play h2e2 suggest",
         "red h2e2, no suggest", MatchPhase::EnginePending, 1},
        {"resigning loses once, with no revive", kModePrimary,
         "play h2e2 reply h9g7 resign revive resign",
         "red h2e2, black h9g7, ended black, no revive, no resign", MatchPhase::Over, 2},
        {"resigning while the engine thinks drops its reply", kModePrimary,
         "play h2e2 resign reply h9g7", "red h2e2, ended black", MatchPhase::Over, 1},
        {"a draw offer waits for the engine's search", kModePrimary, "play h2e2 reply h9g7 draw",
         "red h2e2, black h9g7", MatchPhase::EnginePending, 2},
        {"a draw is taken where the search finds the game level", kModePrimary,
         "play h2e2 reply h9g7 draw score -40", "red h2e2, black h9g7, ended draw, draw taken",
         MatchPhase::Over, 2},
        {"a draw is refused where the engine is ahead", kModePrimary,
         "play h2e2 reply h9g7 draw score 41 play b2c2",
         "red h2e2, black h9g7, draw refused, red b2c2", MatchPhase::EnginePending, 3},
        {"a draw is refused where the human is ahead", kModePrimary,
         "play h2e2 reply h9g7 draw score -41", "red h2e2, black h9g7, draw refused",
         MatchPhase::HumanToMove, 2},
        {"no move while the draw offer is weighed", kModePrimary,
         "play h2e2 reply h9g7 draw play b2c2", "red h2e2, black h9g7, no play",
         MatchPhase::EnginePending, 2},
        {"no draw offer while the engine thinks", kModePrimary, "play h2e2 draw",
         "red h2e2, no draw", MatchPhase::EnginePending, 1},
        {"as black the engine opens", kModePrimary, "reply h2e2 play h9g7 reply b2c2",
         "red h2e2, black h9g7, red b2c2", MatchPhase::HumanToMove, 3, PlayerSide::Black},
        {"as black no move while the engine opens", kModePrimary, "play h9g7 hint reply h2e2",
         "no play, no hint, red h2e2", MatchPhase::HumanToMove, 1, PlayerSide::Black},
        {"as black a takeback goes back to black's turn", kModePrimary,
         "reply h2e2 play h9g7 reply b2c2 takeback",
         "red h2e2, black h9g7, red b2c2, took b2c2, took h9g7, charged takeback",
         MatchPhase::HumanToMove, 1, PlayerSide::Black},
        {"as black the engine's opening is not taken back", kModePrimary, "reply h2e2 takeback",
         "red h2e2, no takeback", MatchPhase::HumanToMove, 1, PlayerSide::Black},
        {"as black a hint plays black's move", kModePrimary,
         "reply h2e2 hint answer h9g7 reply b2c2", "red h2e2, black h9g7, charged hint, red b2c2",
         MatchPhase::HumanToMove, 3, PlayerSide::Black},
        {"as black resigning gives red the game", kModePrimary, "reply h2e2 resign",
         "red h2e2, ended red", MatchPhase::Over, 1, PlayerSide::Black},
        {"as black a revive takes back red's mate", kModePrimary,
         "reply h2e2 play h9g7 force 6 reply b2c2 hold revive",
         "red h2e2, black h9g7, red b2c2, ended red, took b2c2, took h9g7, charged revive",
         MatchPhase::HumanToMove, 1, PlayerSide::Black},
        {"as black mate by the human", kModePrimary, "reply h2e2 force 6 play h9g7",
         "red h2e2, black h9g7, ended black", MatchPhase::HoldingEnd, 2, PlayerSide::Black},
        {"an endgame is red's whatever the choice", kModeEndGameBasic, "play c8c9", "red c8c9",
         MatchPhase::EnginePending, 1, PlayerSide::Black},
        {"two players move in turn", kModeTwoPlayers, "play h2e2 play h9g7 play b2c2",
         "red h2e2, black h9g7, red b2c2", MatchPhase::HumanToMove, 3, PlayerSide::Both},
        {"two players take back one ply, free", kModeTwoPlayers, "play h2e2 play h9g7 takeback",
         "red h2e2, black h9g7, took h9g7", MatchPhase::HumanToMove, 1, PlayerSide::Both},
        {"two players take back nothing at the start", kModeTwoPlayers, "takeback", "no takeback",
         MatchPhase::HumanToMove, 0, PlayerSide::Both},
        {"two players have no hints", kModeTwoPlayers, "hint suggest play h2e2",
         "no hint, no suggest, red h2e2", MatchPhase::HumanToMove, 1, PlayerSide::Both},
        {"two players: the side to move resigns", kModeTwoPlayers, "play h2e2 resign",
         "red h2e2, ended red", MatchPhase::Over, 1, PlayerSide::Both},
        {"two players: black mates, no revive", kModeTwoPlayers,
         "play h2e2 force 6 play h9g7 hold revive", "red h2e2, black h9g7, ended black, no revive",
         MatchPhase::Over, 2, PlayerSide::Both},
        {"two players agree a draw", kModeTwoPlayers, "play h2e2 draw",
         "red h2e2, ended draw, draw taken", MatchPhase::Over, 1, PlayerSide::Both},
        {"the two-player mode has no single side", kModeTwoPlayers, "play h2e2 play h9g7",
         "red h2e2, black h9g7", MatchPhase::HumanToMove, 2, PlayerSide::Red},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        events.text.clear();
        engine.searches.clear();
        match.start(c.mode, c.side);
        run(c.commands);
        EXPECT_EQ(events.text, c.events);
        EXPECT_EQ(match.phase(), c.phase);
        EXPECT_EQ(static_cast<int>(match.history().size()), c.plies);
    }
}

struct BookingCase {
    const char* name;
    ChessGameMode mode;
    const char* commands;
    int score, gold, basic;
    PlayerSide side = PlayerSide::Red;
};

// Score, gold and the ladder from a fresh profile (1000 score, 1000 gold,
// basic ladder at 0).
TEST_F(MatchTest, TheEndIsBookedForTheWinner) {
    const BookingCase cases[] = {
        {"human mates", kModePrimary, "force 6 play h2e2", 1100, 1050, 0},
        {"engine mates", kModePrimary, "play h2e2 force 6 reply h9g7", 900, 1000, 0},
        {"human checks perpetually", kModeMedium, "force 4 play h2e2", 800, 1000, 0},
        {"engine checks perpetually", kModeMedium, "play h2e2 force 3 reply h9g7", 800, 1000, 0},
        {"engine's opponent checked it perpetually", kModeMedium, "play h2e2 force 4 reply h9g7",
         1200, 1100, 0},
        {"draw", kModeSuper, "force 5 play h2e2", 1000, 1000, 0},
        {"basic ladder won", kModeEndGameBasic, "force 6 hint answer c8c9", 1050, 1020, 1},
        {"basic ladder lost", kModeEndGameBasic, "play c8c9 force 6 reply a9a0", 950, 1000, 0},
        {"basic ladder drawn is not solved", kModeEndGameBasic, "force 5 play c8c9", 1000, 1000, 0},
        {"basic ladder won by black's perpetual check", kModeEndGameBasic,
         "play c8c9 force 4 reply a9a0", 1050, 1020, 1},
        {"resigned", kModeSenior, "play h2e2 reply h9g7 resign", 700, 1000, 0},
        {"resigned ladder stays", kModeEndGameBasic, "resign", 950, 1000, 0},
        {"human mates as black", kModePrimary, "reply h2e2 force 6 play h9g7", 1100, 1050, 0,
         PlayerSide::Black},
        {"engine mates black", kModeMedium, "reply h2e2 play h9g7 force 6 reply b2c2", 800, 1000, 0,
         PlayerSide::Black},
        {"black resigns", kModeSenior, "reply h2e2 resign", 700, 1000, 0, PlayerSide::Black},
        {"red checking black perpetually loses", kModeMedium,
         "reply h2e2 play h9g7 force 4 reply b2c2", 1200, 1100, 0, PlayerSide::Black},
    };
    for (const BookingCase& c : cases) {
        SCOPED_TRACE(c.name);
        rt::settings().close();
        std::filesystem::remove(scratch_.path() / "profile.db");
        ASSERT_TRUE(rt::settings().open(scratch_.path() / "profile.db"));
        match.start(c.mode, c.side);
        run(c.commands);
        ASSERT_TRUE(match.isOver());
        EXPECT_EQ(profile.getScore(), c.score);
        EXPECT_EQ(profile.getGold(), c.gold);
        EXPECT_EQ(profile.getEndgameBasicLevelIdx(), c.basic);
        EXPECT_EQ(profile.getGameTimes(), 1);
        EXPECT_FALSE(hasSavedGame()) << "the end and the saved game go together";
    }
}

struct ReplayCase {
    const char* name;
    ChessGameMode mode;
    int ladderBefore;
    bool wholeLadderSolved;
    // Two games at the same position: the first, then its replay.
    const char* first;
    const char* again;
    int score, ladderAfter;
};

// A position pays once: its replay, or a ladder played through and
// started over, books the game but no reward, and only a win at the
// ladder's front moves it on.
TEST_F(MatchTest, ASolvedPositionPaysOnceAndReplaysWhereItWas) {
    const ReplayCase cases[] = {
        {"basic won, replayed and won", kModeEndGameBasic, 0, false, "force 6 play c8c9",
         "force 6 play c8c9", 1050, 1},
        {"basic drawn, replayed and won", kModeEndGameBasic, 0, false, "force 5 play c8c9",
         "force 6 play c8c9", 1050, 1},
        {"basic won again after its last", kModeEndGameBasic, 9, false, "force 6 play c9c8",
         "force 6 play c9c8", 1050, 0},
        {"basic solved earlier", kModeEndGameBasic, 4, true, "force 6 play i1i9",
         "force 6 play i1i9", 1000, 5},
        {"senior won, replayed and won", kModeEndGameSenior, 7, false, "force 6 play b9b8",
         "force 6 play b9b8", 1150, 8},
        {"classical won twice pays twice", kModeEndGameQxjh, 0, false, "force 6 play c2c9",
         "force 6 play c2c9", 1400, 0},
    };
    for (const ReplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        rt::settings().close();
        std::filesystem::remove(scratch_.path() / "profile.db");
        ASSERT_TRUE(rt::settings().open(scratch_.path() / "profile.db"));
        rt::settings().setInt(kEndGameBasic, c.ladderBefore);
        profile.updateEndLevelIdx(c.ladderBefore);
        rt::settings().setBool(kEndGameBasicSolved, c.wholeLadderSolved);
        match.start(c.mode);
        const std::string fen = match.startFen();
        const int32_t position = match.ladderIndex();
        run(c.first);
        ASSERT_TRUE(match.isOver());
        match.replay();
        EXPECT_EQ(match.startFen(), fen);
        EXPECT_EQ(match.ladderIndex(), position);
        run(c.again);
        ASSERT_TRUE(match.isOver());
        EXPECT_EQ(profile.getScore(), c.score);
        EXPECT_EQ(profile.getGameTimes(), 2);
        const int32_t ladder = c.mode == kModeEndGameSenior ? profile.getEndLevelIdx()
                                                            : profile.getEndgameBasicLevelIdx();
        EXPECT_EQ(ladder, c.ladderAfter);
    }
}

struct PickCase {
    const char* name;
    int picked;
    // The position played, and what its win pays and where it leaves the
    // ladder (at 4).
    int played, score, ladderAfter;
};

// A picked position opens when it is solved or the ladder's next one; a
// solved one pays nothing again, and only the next one moves the ladder.
TEST_F(MatchTest, APickedLadderPositionPlaysWhereItMayAndPaysOnce) {
    const PickCase cases[] = {
        {"solved before", 1, 1, 1000, 4},
        {"the next one", 4, 4, 1050, 5},
        {"locked: the next one instead", 7, 4, 1050, 5},
        {"outside the ladder", -1, 4, 1050, 5},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.name);
        rt::settings().close();
        std::filesystem::remove(scratch_.path() / "profile.db");
        ASSERT_TRUE(rt::settings().open(scratch_.path() / "profile.db"));
        rt::settings().setInt(kEndGameBasic, 4);
        match.startAt(kModeEndGameBasic, c.picked);
        EXPECT_EQ(match.ladderIndex(), c.played);
        EXPECT_EQ(match.startFen(), kendfens_basics[c.played]);
        engine.forced = Verdict::OpponentHasNoMove;
        run("play i0i1");
        ASSERT_TRUE(match.isOver());
        EXPECT_EQ(profile.getScore(), c.score);
        EXPECT_EQ(profile.getEndgameBasicLevelIdx(), c.ladderAfter);
    }
}

TEST_F(MatchTest, RedMovesPlayedCountTheHistoryAsItStands) {
    match.start(kModePrimary);
    EXPECT_EQ(match.redMovesPlayed(), 0);
    run("play h2e2");
    EXPECT_EQ(match.redMovesPlayed(), 1);
    run("reply h9g7 play b2c2 reply b9c7");
    EXPECT_EQ(match.redMovesPlayed(), 2);
    run("takeback");
    EXPECT_EQ(match.redMovesPlayed(), 1);
}

struct DrawOfferCase {
    const char* fen;
    bool accepted;
};

// Kings, advisors and elephants alone can never mate; any other piece, of
// either side, may.
TEST_F(MatchTest, TheEngineAcceptsADrawAtOnceWhereNeitherSideCanMate) {
    const DrawOfferCase cases[] = {
        {"4kab2/4a4/9/9/9/9/9/4B4/4A4/3AK4 w", true},
        {"3k5/9/9/9/9/9/9/9/9/4K4 w", true},
        {"4kab2/4a4/9/9/9/9/9/4B4/4A4/3AK3P w", false},
        {"4kab2/4a4/9/9/9/9/9/4B4/4A4/3AK3R w", false},
        {"4kab2/4a3n/9/9/9/9/9/4B4/4A4/3AK4 w", false},
        {"4kab2/4a3c/9/9/9/9/9/4B4/4A4/3AK4 w", false},
    };
    for (const DrawOfferCase& c : cases) {
        SCOPED_TRACE(c.fen);
        events.text.clear();
        SavedGame saved;
        saved.mode = kModeSuper;
        saved.fen = c.fen;
        match.resume(saved);
        EXPECT_EQ(isDeadDraw(match), c.accepted);
        const size_t asked = engine.evaluations.size();
        run("draw");
        EXPECT_EQ(events.text, c.accepted ? "ended draw, draw taken" : "");
        EXPECT_EQ(match.outcome(), c.accepted ? Outcome::Draw : Outcome::Undecided);
        // Armies on the board: the engine's search judges the offer.
        EXPECT_EQ(engine.evaluations.size(), asked + (c.accepted ? 0 : 1));
        if (!c.accepted) run("score 500");
    }
    EXPECT_EQ(profile.getGameTimes(), 2);
    EXPECT_EQ(profile.getScore(), 1000) << "a draw is worth nothing";
}

struct AbandonCase {
    const char* name;
    ChessGameMode mode;
    const char* commands;
    int score, games;
};

// Giving up an unfinished full game for another books its loss; a ladder
// position or a classical endgame is tried again for free.
TEST_F(MatchTest, AnAbandonedFullGameCountsAsLost) {
    const AbandonCase cases[] = {
        {"full game", kModePrimary, "play h2e2 reply h9g7", 900, 1},
        {"full game, engine to move", kModePrimary, "play h2e2", 900, 1},
        {"no move played", kModePrimary, "", 1000, 0},
        {"basic ladder", kModeEndGameBasic, "play c8c9", 1000, 0},
        {"classical endgame", kModeEndGameQxjh, "hint", 1000, 0},
    };
    for (const AbandonCase& c : cases) {
        SCOPED_TRACE(c.name);
        rt::settings().close();
        std::filesystem::remove(scratch_.path() / "profile.db");
        ASSERT_TRUE(rt::settings().open(scratch_.path() / "profile.db"));
        match.start(c.mode);
        run(c.commands);
        abandonSavedGame();
        EXPECT_FALSE(hasSavedGame());
        EXPECT_EQ(profile.getScore(), c.score);
        EXPECT_EQ(profile.getGameTimes(), c.games);
        abandonSavedGame();
        EXPECT_EQ(profile.getGameTimes(), c.games) << "booked once";
    }
}

TEST_F(MatchTest, EveryChargeIsSavedWithItsMoves) {
    match.start(kModePrimary);
    seconds = 42;
    run("play h2h9 reply i9h9");
    std::optional<SavedGame> saved = loadSavedGame();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->moves.size(), 2u);
    EXPECT_EQ(saved->seconds, 42);
    run("takeback");
    EXPECT_FALSE(hasSavedGame()) << "nothing left to resume";
    EXPECT_EQ(profile.getTakebackRest(), kInitTakeback - 1);
    run("hint answer h2e2");
    saved = loadSavedGame();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->moves, std::vector<uint16_t>{iccsToMove("h2e2")});
    EXPECT_EQ(profile.getHintRest(), kInitHint - 1);
}

TEST_F(MatchTest, AResumedGameWithBlackToMoveWaitsForTheEngine) {
    SavedGame saved;
    saved.mode = kModePrimary;
    saved.fen = startingFen(kModePrimary, 0, 0);
    saved.moves = {iccsToMove("h2e2")};
    match.resume(saved);
    EXPECT_EQ(match.phase(), MatchPhase::EnginePending);
    run("hint play b2c2 reply h9g7");
    EXPECT_EQ(events.text, "no hint, no play, black h9g7");
    EXPECT_EQ(profile.getHintRest(), kInitHint);
    EXPECT_EQ(match.sideToMove(), Side::Red);
}

TEST_F(MatchTest, RepliesPlayAtTheModesLevelAndHintsAtLeastAtTheThird) {
    const std::pair<ChessGameMode, int> hintLevels[] = {
        {kModePrimary, 2}, {kModeSenior, 2}, {kModeSuper, FULL_STRENGTH}};
    for (const auto& [mode, hintLevel] : hintLevels) {
        engine.searches.clear();
        match.start(mode);
        run("play h2e2 reply h9g7 hint");
        ASSERT_EQ(engine.searches.size(), 2u);
        EXPECT_EQ(engine.searches[0].level, engineLevel(mode)) << mode;
        EXPECT_EQ(engine.searches[1].level, hintLevel) << mode;
    }
}

struct ReachCase {
    const char* name;
    ChessGameMode mode;
    const char* commands;
    // The reach of each search, in order: red moves, and whether the
    // engine decides beyond it.
    std::vector<std::pair<int, bool>> reaches;
};

// The first senior entry mates in 2 over all moves; the basic ladder
// records no length.
TEST_F(MatchTest, EverySearchOfAPuzzleCarriesTheRedMovesLeftOfItsRecord) {
    ASSERT_EQ(kSeniorMates[0].redMoves, 2);
    const ReachCase cases[] = {
        {"full game", kModePrimary, "play h2e2 reply h9g7 hint", {{0, true}, {0, true}}},
        {"senior reply and hint",
         kModeEndGameSenior,
         "play h8h9 reply f8e8 hint",
         {{1, true}, {1, true}}},
        {"senior hint at the start", kModeEndGameSenior, "hint", {{2, true}}},
        {"senior solution", kModeEndGameSenior, "solution", {{2, false}}},
        {"basic ladder", kModeEndGameBasic, "hint", {{kUnrecordedProofMoves, true}}},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        profile.updateEndLevelIdx(0);
        engine.searches.clear();
        match.start(c.mode);
        run(c.commands);
        ASSERT_EQ(engine.searches.size(), c.reaches.size());
        for (size_t i = 0; i < c.reaches.size(); ++i) {
            EXPECT_EQ(engine.searches[i].reach.redMoves, c.reaches[i].first) << i;
            EXPECT_EQ(engine.searches[i].reach.engineBeyond, c.reaches[i].second) << i;
        }
    }
    match.start(kModeEndGameSenior);
    run("hint");
    EXPECT_EQ(engine.searches.back().reach.nodeBudget, 800 * kProofNodesPerMs);
}

// The proven move the worker would choose for the position after the
// history.
uint16_t provenMove(const Match& match) {
    CCGameData pos;
    pos.setupNew(CE_PositionFen(reinterpret_cast<const unsigned char*>(match.startFen().c_str()),
                                match.history().data(), static_cast<int>(match.history().size()))
                     .c_str());
    MateProver prover(kPuzzleProofHashBits);
    const ProofReach reach{3, MateScope::AllMoves, 1000000, false};
    return provenOrEngineMove(prover, pos, reach, [] { return uint16_t{0}; });
}

TEST_F(MatchTest, TheSolutionPlaysTheProvenLineForOneHintAndSolvesNothing) {
    profile.updateEndLevelIdx(0);
    match.start(kModeEndGameSenior);
    const int hints = profile.getHintRest();
    const int score = profile.getScore();
    const int gold = profile.getGold();
    std::string line;
    ASSERT_TRUE(match.showSolution());
    while (match.isEngineThinking()) {
        const uint16_t move = provenMove(match);
        ASSERT_NE(move, 0);
        line += moveToIccs(move) + " ";
        engine.answer(move);
        EXPECT_FALSE(hasSavedGame()) << "resumed without its solution, it could be solved";
    }
    EXPECT_EQ(match.outcome(), Outcome::RedWins) << line;
    EXPECT_EQ(match.redMovesPlayed(), 2) << line;
    EXPECT_EQ(engine.searches.size(), 3u) << "red, black, red";
    EXPECT_FALSE(match.solvedPuzzle());
    EXPECT_EQ(profile.getHintRest(), hints - 1);
    EXPECT_EQ(profile.getScore(), score);
    EXPECT_EQ(profile.getGold(), gold);
    EXPECT_EQ(profile.getEndLevelIdx(), 0);
    EXPECT_EQ(events.text.find("charged hint"), events.text.rfind("charged hint")) << events.text;
    EXPECT_NE(events.text.find("charged hint"), std::string::npos) << events.text;
}

TEST_F(MatchTest, ASolutionOutOfReachPlaysAndChargesNothing) {
    match.start(kModeEndGameSenior);
    const int hints = profile.getHintRest();
    run("solution");
    engine.answer(0);
    run("play h8h9 solution");
    EXPECT_EQ(events.text, "solution out of reach, red h8h9, no solution");
    EXPECT_EQ(profile.getHintRest(), hints);
    EXPECT_FALSE(match.solutionShown());
    match.start(kModePrimary);
    EXPECT_FALSE(match.showSolution()) << "a full game has no solution";
}

TEST_F(MatchTest, AbandonedSearchesNeverAnswer) {
    match.start(kModePrimary);
    run("play h2e2");
    match.start(kModePrimary);
    run("reply h9g7");
    EXPECT_EQ(events.text, "red h2e2");
    EXPECT_TRUE(match.history().empty());
    EXPECT_EQ(match.phase(), MatchPhase::HumanToMove);
}

TEST_F(MatchTest, AFullHistoryEndsAsADraw) {
    engine.always = Verdict::Legal;  // no repetition ruling on the way
    match.start(kModePrimary);
    for (int ply = 0; ply < kMaxGamePlies && !match.isOver(); ply += 2)
        run(ply % 4 == 0 ? "play h2i2 reply h9i7" : "play i2h2 reply i7h9");
    EXPECT_EQ(match.outcome(), Outcome::Draw);
    EXPECT_EQ(static_cast<int>(match.history().size()), kMaxGamePlies);
}

TEST_F(MatchTest, RecordNumbersThePairsAndKeepsAPgnText) {
    match.start(kModePrimary);
    run("play h2e2 reply h9g7");
    const std::vector<std::string> chinese = recordLines(match, false);
    EXPECT_EQ(chinese, std::vector<std::string>{"1. 炮二平五 马８进７"});
    EXPECT_EQ(recordLines(match, true), std::vector<std::string>{"1. C2=5 H8+7"});
    const std::string pgn = pgnText({"初级", "2026.12.24", "玩家", "电脑"}, match);
    EXPECT_EQ(pgn,
              "[Game \"Chinese Chess\"]\n[Event \"初级\"]\n[Date \"2026.12.24\"]\n"
              "[Red \"玩家\"]\n[Black \"电脑\"]\n[Result \"*\"]\n[Rules \"game\"]\n"
              "[Level \"初级 (depth 2, root noise 120)\"]\n[Format \"ICCS\"]\n\n1. h2e2 h9g7\n*\n");
}

// Red's chariot has twice chased the advisor on e8 up and down the file
// (its king cannot take back: a cannon would check it) while black's
// chariot stepped aside and back; e5e6 now repeats the chase a third time.
TEST_F(MatchTest, AForbiddenRepeatIsWarnedOfOnceUnderTheAsianRules) {
    struct Case {
        const char* rules;
        const char* commands;
        const char* events;
    };
    const Case cases[] = {
        {"asian", "play e5e6 play e5e6", "warned red e5e6, red e5e6, ended black"},
        {"asian", "play e5e6 play e5e4", "warned red e5e6, red e5e4"},
        {"game", "play e5e6", "red e5e6"},
    };
    for (const Case& c : cases) {
        rt::settings().setString(kRulesKey, c.rules);
        SavedGame saved;
        saved.mode = kModeEndGameBasic;
        saved.ladderIndex = 3;
        saved.fen = startingFen(kModeEndGameBasic, 3, 0);
        for (const char* move : {"e7e6", "b3b4", "e6e5", "b4b3", "e5e6", "b3b4", "e6e5", "b4b3"})
            saved.moves.push_back(iccsToMove(move));
        match.resume(saved);
        events.text.clear();
        run(c.commands);
        EXPECT_EQ(events.text, c.events) << c.rules << ": " << c.commands;
    }
}

TEST_F(MatchTest, RecordOfTwoPlayersNamesNoEngineLevel) {
    match.start(kModeTwoPlayers);
    run("play h2e2 play h9g7");
    const std::string pgn = pgnText({"双人对弈", "", "玩家", "玩家"}, match);
    EXPECT_EQ(pgn.find("[Level"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("1. h2e2 h9g7\n*\n"), std::string::npos) << pgn;
}

TEST_F(MatchTest, RecordOfAnEndgameNamesItsStartAndResult) {
    match.start(kModeEndGameBasic);
    run("force 6 play h8e8");
    const std::string pgn = pgnText({"a \"quoted\" event", "", "", ""}, match);
    EXPECT_NE(pgn.find("[Event \"a \\\"quoted\\\" event\"]"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("[FEN \"1R4b2/2P1a2R1/3kba3/9/9/9/9/6n2/1r5r1/4K1p2 w\"]"),
              std::string::npos);
    EXPECT_NE(pgn.find("[Result \"1-0\"]"), std::string::npos);
    EXPECT_NE(pgn.find("1. h8e8\n1-0\n"), std::string::npos) << pgn;
    EXPECT_EQ(recordLines(match, true), std::vector<std::string>{"1. R2=5"});
}

TEST_F(MatchTest, EveryMoveIsSavedUntilTheGameEndsOrRestarts) {
    match.start(kModePrimary);
    EXPECT_FALSE(hasSavedGame());
    run("play h2e2");
    EXPECT_TRUE(hasSavedGame());  // saved as soon as judged
    run("reply h9g7");
    std::optional<SavedGame> saved = loadSavedGame();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->mode, kModePrimary);
    EXPECT_EQ(saved->moves.size(), 2u);
    match.start(kModePrimary);
    EXPECT_FALSE(hasSavedGame());
    run("force 5 play h2e2");
    EXPECT_FALSE(hasSavedGame());  // a finished game is not offered
}

TEST_F(MatchTest, TakebackAtTheStartIsLoggedAndFree) {
    std::vector<std::string> lines;
    rt::setLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
    match.start(kModePrimary);
    run("takeback");
    rt::setLogSink({});
    EXPECT_NE(std::find(lines.begin(), lines.end(), "不能悔棋，因为回到起始点了"), lines.end());
    EXPECT_EQ(profile.getTakebackRest(), kInitTakeback);
}

struct UnscoredCase {
    const char* name;
    GameStart start;  // an empty FEN: a new two-player game
    const char* commands;
    const char* result;
};

// Two players and a game of the player's own position book nothing, since
// any position can be set up; the game still goes into the library.
TEST_F(MatchTest, TwoPlayersAndPracticeGamesBookNothingButAreKept) {
    const UnscoredCase cases[] = {
        {"two players, red mates", {}, "force 6 play h2e2", "1-0"},
        {"two players, black resigns", {}, "play h2e2 resign", "1-0"},
        {"practice as black, won",
         {kModeSenior, PlayerSide::Black, "3k5/9/9/9/9/9/9/9/4R4/5K3 w", {}},
         "reply e1e2 force 6 play d9d8",
         "0-1"},
        {"practice as red, resigned",
         {kModePrimary, PlayerSide::Red, kRookEnding, {}},
         "resign",
         "0-1"},
        {"practice of two players",
         {kModePrimary, PlayerSide::Both, kRookEnding, {}},
         "force 6 play e1e2",
         "1-0"},
    };
    for (const UnscoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        rt::settings().close();
        std::filesystem::remove(scratch_.path() / "profile.db");
        ASSERT_TRUE(rt::settings().open(scratch_.path() / "profile.db"));
        if (c.start.fen.empty())
            match.start(kModeTwoPlayers);
        else
            ASSERT_TRUE(match.startFrom(c.start));
        EXPECT_FALSE(match.isScored());
        run(c.commands);
        ASSERT_TRUE(match.isOver());
        EXPECT_EQ(profile.getScore(), kInitScore);
        EXPECT_EQ(profile.getGold(), kInitGold);
        EXPECT_EQ(profile.getGameTimes(), 0);
        EXPECT_EQ(profile.getTakebackRest(), kInitTakeback);
        EXPECT_EQ(match.deltaScore(), 0);
        const std::vector<LibraryGame> kept = libraryGames();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].result, c.result);
        EXPECT_EQ(kept[0].side, match.human());
        EXPECT_EQ(kept[0].moves, match.history());
        EXPECT_EQ(kept[0].fen, match.startFen());
    }
    EXPECT_TRUE(engine.searches.size() >= 1u) << "the engine played the practice games";
}

TEST_F(MatchTest, EveryFinishedGameGoesIntoTheLibraryWithItsSide) {
    rt::settings().setString(kRulesKey, "asian");
    match.start(kModePrimary, PlayerSide::Black);
    run("reply h2e2 play h9g7 force 6 reply b2c2");
    match.start(kModePrimary);
    run("play h2e2 reply h9g7");
    abandonSavedGame();  // lost as it was given up
    const std::vector<LibraryGame> kept = libraryGames();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].mode, kModePrimary);
    EXPECT_EQ(kept[1].side, PlayerSide::Black);
    EXPECT_EQ(kept[1].result, "1-0");
    EXPECT_EQ(kept[1].rules, "asian");
    EXPECT_EQ(kept[1].fen, startingFen(kModePrimary, 0, 0));
    EXPECT_EQ(kept[1].moves.size(), 3u);
    EXPECT_EQ(kept[0].side, PlayerSide::Red);
    EXPECT_EQ(kept[0].result, "0-1");
    EXPECT_EQ(kept[0].moves.size(), 2u);
}

// A revive takes the loss back: the library keeps the game once, as it
// ends after it.
TEST_F(MatchTest, ARevivedGameIsKeptOnceWithItsLastEnd) {
    match.start(kModePrimary);
    run("play h2e2 force 6 reply h9g7 hold");
    ASSERT_EQ(libraryGames().size(), 1u);
    run("revive");
    EXPECT_TRUE(libraryGames().empty()) << "the game goes on";
    run("play h2e2 force 6 reply h9g7 hold");
    const std::vector<LibraryGame> kept = libraryGames();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].result, "0-1");
    EXPECT_EQ(kept[0].moves.size(), 2u);
}

TEST_F(MatchTest, AStartThatCannotBePlayedIsRefusedAndChangesNothing) {
    const GameStart refused[] = {
        {kModePrimary, PlayerSide::Red, "not a fen", {}},
        {kModePrimary, PlayerSide::Red, "4k4/9/9/9/9/9/9/9/9/4K4 w", {}},  // kings facing
        {kModePrimary, PlayerSide::Red, kRookEnding, {iccsToMove("e1d2")}},
        {kModePrimary, PlayerSide::Black, "3k5/9/3RR4/9/9/9/9/9/9/5K3 b", {}},  // mated
    };
    match.start(kModePrimary);
    run("play h2e2");
    std::vector<std::string> lines;
    rt::setLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
    for (const GameStart& start : refused) {
        SCOPED_TRACE(start.fen);
        lines.clear();
        EXPECT_FALSE(match.startFrom(start));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("game start refused: ", 0), 0u) << lines[0];
        EXPECT_EQ(match.history().size(), 1u);
        EXPECT_EQ(match.startFen(), startingFen(kModePrimary, 0, 0));
    }
    rt::setLogSink({});
    EXPECT_TRUE(hasSavedGame()) << "the game in hand is kept";
}

TEST_F(MatchTest, AGameAsBlackResumesAsBlack) {
    match.start(kModePrimary, PlayerSide::Black);
    run("reply h2e2 play h9g7");
    std::optional<SavedGame> saved = loadSavedGame();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->side, PlayerSide::Black);
    Match again{engine, events, [] { return 0L; }};
    engine.searches.clear();
    again.resume(*saved);
    EXPECT_EQ(again.human(), PlayerSide::Black);
    EXPECT_EQ(again.phase(), MatchPhase::EnginePending) << "red's reply is asked for at once";
    EXPECT_EQ(engine.searches.size(), 1u);
}

struct ScoreCase {
    ChessGameMode mode;
    Outcome outcome;
    int score, gold;
};

TEST(Scoring, ScoreAndGoldByModeAndOutcome) {
    const ScoreCase cases[] = {
        {kModePrimary, Outcome::RedWins, 100, 50},
        {kModePrimary, Outcome::BlackWins, -100, 0},
        {kModeSuper, Outcome::RedWins, 500, 200},
        {kModeSuper, Outcome::BlackWins, -500, 0},
        {kModeEndGameSenior, Outcome::RedWins, 150, 50},
        {kModeEndGameQldx, Outcome::RedWins, 200, 100},
        {kModeEndGameQxjh, Outcome::Draw, 0, 0},
        {kModeEndGameBasic, Outcome::Undecided, 0, 0},
    };
    for (const ScoreCase& c : cases) {
        const ScoreGold change = scoreChange(c.mode, c.outcome);
        EXPECT_EQ(change.score, c.score) << c.mode;
        EXPECT_EQ(change.gold, c.gold) << c.mode;
    }
}

}  // namespace
