#include "ScreensTestSupport.h"
#include "ScriptedMatchEngine.h"
#include "engine/Notation.h"
#include "game/Match.h"
#include "screens/PuzzleTexts.h"

namespace {

class SilentEvents : public MatchEvents {
public:
    void moved(Side, uint16_t, Verdict, char) override {}
    void refused(Side, uint16_t, Verdict) override {}
    void tookBack(uint16_t, char) override {}
    void ended(Outcome) override {}
};

struct PuzzleTextCase {
    const char* name;
    ChessGameMode mode;
    int ladder;
    bool wholeLadderSolved;
    // Red's moves, every one taken as legal and answered by black but the
    // last, which ends the game with the verdict.
    int redMoves;
    Verdict last;
    const char *goal, *progress, *result;
};

class PuzzleTextsTest : public ScreensTest {
protected:
    void playOut(const PuzzleTextCase& c) {
        engine.always = Verdict::Legal;
        for (int move = 1; move <= c.redMoves; ++move) {
            if (move == c.redMoves) engine.forced = c.last;
            ASSERT_TRUE(match.play(iccsToMove(move % 2 ? "i0i1" : "i1i0")));
            if (!match.isOver()) engine.answer(iccsToMove(move % 2 ? "a9a8" : "a8a9"));
        }
    }

    ScriptedMatchEngine engine;
    SilentEvents events;
    Match match{engine, events, [] { return 0L; }};
};

TEST_F(PuzzleTextsTest, GoalProgressAndResultOfAnEndgame) {
    const PuzzleTextCase cases[] = {
        {"senior solved in its record", kModeEndGameSenior, 0, false, 2, Verdict::OpponentHasNoMove,
         "红先 2 步杀", "第 1 / 3599 局 · 已解 0", "2 步解出 / 记录 2 步"},
        {"senior solved beyond its record", kModeEndGameSenior, 0, false, 3,
         Verdict::OpponentHasNoMove, "红先 2 步杀", "第 1 / 3599 局 · 已解 0",
         "3 步解出 / 记录 2 步 · 再试 2 步"},
        {"senior drawn", kModeEndGameSenior, 44, false, 1, Verdict::RepetitionDraw, "红先 2 步杀",
         "第 45 / 3599 局 · 已解 44", "未解出"},
        {"basic after its last", kModeEndGameBasic, 2, true, 4, Verdict::OpponentHasNoMove,
         "红先胜", "第 3 / 10 局 · 全部解出", "4 步解出"},
        {"classical", kModeEndGameYmct, 0, false, 1, Verdict::OpponentHasNoMove, "红先胜", "",
         "1 步解出"},
        {"a full game", kModeSuper, 0, false, 1, Verdict::OpponentHasNoMove, "", "", ""},
    };
    for (const PuzzleTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        rt::settings().setInt(kEndGameBasic, c.ladder);
        profile.updateEndLevelIdx(c.ladder);
        rt::settings().setBool(kEndGameBasicSolved, c.wholeLadderSolved);
        match.start(c.mode);
        EXPECT_EQ(puzzleGoalText(match), c.goal);
        EXPECT_EQ(puzzleProgressText(match), c.progress);
        playOut(c);
        ASSERT_TRUE(match.isOver());
        EXPECT_EQ(puzzleResultText(match), c.result);
    }
}

struct MapLineCase {
    const char* name;
    ChessGameMode mode;
    int ladder;
    bool wholeLadderSolved;
    const char* line;
};

// The map names the position each ladder plays next.
TEST_F(PuzzleTextsTest, TheMapShowsEachLaddersNextPositionAndCount) {
    const MapLineCase cases[] = {
        {"senior fresh", kModeEndGameSenior, 0, false, "第 1 / 3599 局 · 已解 0"},
        {"senior under way", kModeEndGameSenior, 36, false, "第 37 / 3599 局 · 已解 36"},
        {"basic played through", kModeEndGameBasic, 3, true, "第 4 / 10 局 · 全部解出"},
        {"classical", kModeEndGameQxjh, 0, false, ""},
    };
    for (const MapLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        rt::settings().setInt(kEndGameBasic, c.ladder);
        profile.updateEndLevelIdx(c.ladder);
        rt::settings().setBool(kEndGameBasicSolved, c.wholeLadderSolved);
        EXPECT_EQ(ladderProgressText(c.mode), c.line);
    }
}

}  // namespace
