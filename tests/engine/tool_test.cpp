#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "engine/tool/Commands.h"
#include "engine/tool/Ucci.h"
#include "test_support.h"

using namespace engine_test;

namespace {

struct Output {
    int status;
    std::string out;
    std::string err;
};

Output perft(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = perftCommand(args, out, err);
    return {status, out.str(), err.str()};
}

Output judge(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = judgeCommand(args, out, err);
    return {status, out.str(), err.str()};
}

Output best(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = bestCommand(args, out, err);
    return {status, out.str(), err.str()};
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) out.push_back(line);
    return out;
}

TEST(PerftCommand, OneLinePerDepth) {
    const Output o = perft({"startpos", "3"});
    ASSERT_EQ(o.status, 0) << o.err;
    const std::vector<std::string> got = lines(o.out);
    ASSERT_EQ(got.size(), 3u);
    const char* expected[3] = {"1 44 ", "2 1920 ", "3 79666 "};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(got[i].rfind(expected[i], 0), 0u) << got[i];
}

TEST(JudgeCommand, PrintsTheVerdict) {
    EXPECT_EQ(judge({"startpos", "", "b0c2"}).out, "0\n");
    EXPECT_EQ(judge({"startpos", "", "b0b1"}).out, "1\n");
    EXPECT_EQ(judge({"3k5/R8/9/9/9/9/9/9/9/1R3K3 w", "", "b0b9"}).out, "6\n");
    EXPECT_EQ(
        judge({kStartFen, "a0a1 a9a8 a1a0 a8a9 a0a1 a9a8 a1a0 a8a9 a0a1 a9a8 a1a0", "a8a9"}).out,
        "5\n");
}

std::string shuffle(int plies) {
    const char* cycle[4] = {"a0a1", "a9a8", "a1a0", "a8a9"};
    std::string text;
    for (int i = 0; i < plies; ++i) text += std::string(i > 0 ? " " : "") + cycle[i % 4];
    return text;
}

TEST(JudgeCommand, TakesTheLongestListTheInterfaceTakes) {
    EXPECT_EQ(judge({"startpos", shuffle(1024), "b0c2"}).out, "0\n");
}

TEST(BestCommand, PrintsMoveDepthScoreNodes) {
    const Output o = best({"5k3/9/9/9/9/9/9/9/r8/3K5 w", "", "0"});
    // Out of time before any move is searched: the static score of the position.
    EXPECT_EQ(o.out, "bestmove d0e0 depth 0 score -203 nodes 0\n");
    const Output mate = best({"3k5/R8/9/9/9/9/9/9/9/1R3K3 w", "", "10000"});
    EXPECT_EQ(mate.out.rfind("bestmove b0b9 depth 1 score 9999 nodes ", 0), 0u) << mate.out;
    const Output none = best({"5k3/9/9/9/4r4/9/9/9/8r/3K5 w", "", "100"});
    EXPECT_EQ(none.out.rfind("bestmove 0000 ", 0), 0u) << none.out;
}

struct BadArguments {
    const char* name;
    std::vector<std::string> args;
    const char* reason;  // part of the error line
};

class UnreadableArguments : public ::testing::TestWithParam<BadArguments> {};

TEST_P(UnreadableArguments, OneErrorLineAndStatusTwo) {
    const BadArguments& c = GetParam();
    std::ostringstream out, err;
    const std::string command = c.args[0];
    const std::vector<std::string> args(c.args.begin() + 1, c.args.end());
    const int status = command == "perft"   ? perftCommand(args, out, err)
                       : command == "judge" ? judgeCommand(args, out, err)
                                            : bestCommand(args, out, err);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(lines(err.str()).size(), 1u) << err.str();
    EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableArguments,
    ::testing::Values(
        BadArguments{"UnknownLetter",
                     {"perft", "rnbakabnr/9/9/9/9/9/9/9/9/RNBXKABNR w", "2"},
                     "unknown piece letter 'X'"},
        BadArguments{"ShortRank", {"judge", "4k4/9/9/9/9/9/9/9/9/4K3 w", "", "e0e1"}, "9 files"},
        BadArguments{"TooFewRanks", {"best", "4k4/9/4K4 w", "", "10"}, "10 ranks"},
        BadArguments{"MissingKing", {"perft", "9/9/9/9/9/9/9/9/9/4K4 w", "1"}, "black has no king"},
        BadArguments{"BadSide", {"perft", "4k4/9/9/9/9/9/9/9/9/4K4 x", "1"}, "w or b"},
        // fromFen would read the second blank as the side letter: red to move.
        BadArguments{"TwoBlanksBeforeSide",
                     {"judge", "5k3/9/9/9/9/9/9/9/r8/3K5  b", "", "a1a0"},
                     "one blank after the placement"},
        BadArguments{"BadDepth", {"perft", "startpos", "0"}, "depth"},
        BadArguments{"PerftTooDeep", {"perft", "startpos", "9"}, "from 1 to 8"},
        // The interface skips such a move and would judge another game.
        BadArguments{"IllegalMoveInList",
                     {"judge", "startpos", "h2e3", "h9g7"},
                     "illegal move h2e3 (move 1 of the list): it breaks the movement rules"},
        BadArguments{"MoveOutOfTurnInList",
                     {"best", "startpos", "h2e2 h2e2", "10"},
                     "illegal move h2e2 (move 2 of the list)"},
        BadArguments{"SelfCheckInList",
                     {"judge", "5k3/9/9/9/9/9/9/9/4r4/3K5 w", "d0e0", "f9f8"},
                     "leaves the mover's king in check"},
        BadArguments{
            "TooLongToJudge", {"judge", "startpos", shuffle(1025), "b9c7"}, "at most 1024"},
        BadArguments{"BadMoveInList", {"judge", "startpos", "h2e2 h9", "b0c2"}, "\"h9\""},
        BadArguments{"BadJudgedMove", {"judge", "startpos", "", "j0j1"}, "\"j0j1\""},
        BadArguments{"BadMilliseconds", {"best", "startpos", "", "soon"}, "milliseconds"},
        BadArguments{"MissingArgument", {"judge", "startpos", ""}, "usage"},
        BadArguments{
            "TooLongToSearch", {"best", "startpos", shuffle(1025), "10"}, "too many moves"}),
    [](const auto& info) { return std::string(info.param.name); });

// The loop in-process: each go ends by its own limits, and the end of the
// input lets the last one finish, so the whole output is known.
std::vector<std::string> ucci(const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    runUcci(in, out, std::nullopt, EndOfInput::Finish);
    return lines(out.str());
}

// The UCCI loop as "xiangqi-engine ucci" runs it, without the handshake.
std::vector<std::string> ucciLoop(const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    runUcci(in, out, Dialect::Ucci, EndOfInput::Finish);
    return lines(out.str());
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

TEST(Ucci, HandshakesOfBothDialects) {
    EXPECT_EQ(ucci("ucci\nisready\nquit\nisready\n"),
              (std::vector<std::string>{
                  "id name xiangqi-engine", "id author the xiangqi-engine developers",
                  "option usemillisec type check default false", "option newgame type button",
                  "option rules type combo default game var game var asian", "ucciok", "readyok",
                  "bye"}));
    EXPECT_EQ(
        ucci("uci\nisready\nquit\n"),
        (std::vector<std::string>{
            "id name xiangqi-engine", "id author the xiangqi-engine developers",
            "option name Hash type spin default 3 min 3 max 3",
            "option name Threads type spin default 1 min 1 max 1",
            "option name MultiPV type spin default 1 min 1 max 64",
            "option name UCI_Variant type combo default xiangqi var xiangqi",
            "option name Ponder type check default false",
            "option name Rules type combo default game var game var asian", "uciok", "readyok"}));
}

TEST(Ucci, OneInfoLinePerIterationThenTheMove) {
    const std::vector<std::string> out = ucciLoop(
        "position startpos moves h2e2\ngo depth 3\nposition fen 5k3/9/9/9/9/9/9/9/r8/3K5 w "
        "- - 0 1\ngo depth 5\n");
    ASSERT_EQ(out.size(), 10u);
    for (int depth = 1; depth <= 3; ++depth) {
        const std::string prefix = "info depth " + std::to_string(depth) + " score ";
        EXPECT_TRUE(startsWith(out[depth - 1], prefix)) << out[depth - 1];
        EXPECT_NE(out[depth - 1].find(" nps "), std::string::npos) << out[depth - 1];
        EXPECT_NE(out[depth - 1].find(" pv "), std::string::npos) << out[depth - 1];
    }
    EXPECT_TRUE(startsWith(out[3], "bestmove ")) << out[3];
    // A single legal move is searched to the depth asked for as well.
    for (int depth = 1; depth <= 5; ++depth) {
        const std::string prefix = "info depth " + std::to_string(depth) + " score ";
        EXPECT_TRUE(startsWith(out[depth + 3], prefix)) << out[depth + 3];
    }
    EXPECT_EQ(out[9], "bestmove d0e0");
}

TEST(Ucci, EveryFormOfGoAnswers) {
    for (const char* go :
         {"go movetime 20", "go time 2 increment 0 opptime 2", "go time 3 movestogo 20",
          "setoption usemillisec true\ngo time 2000 increment 0 opptime 2000", "go", "go depth 2",
          "go nodes 3000", "go draw depth 2", "go depth 2 movetime 10000"}) {
        const std::vector<std::string> out =
            ucciLoop(std::string("position startpos\n") + go + "\n");
        ASSERT_FALSE(out.empty()) << go;
        EXPECT_TRUE(startsWith(out.back(), "bestmove ")) << go << ": " << out.back();
        EXPECT_EQ(out.back().find(" draw"), std::string::npos) << go;
    }
}

TEST(Ucci, NodeLimitBoundsEveryIteration) {
    const std::vector<std::string> out = ucciLoop("position startpos\ngo nodes 20000\n");
    ASSERT_GE(out.size(), 2u);
    for (size_t i = 0; i + 1 < out.size(); ++i) {
        const size_t at = out[i].find(" nodes ");
        ASSERT_NE(at, std::string::npos) << out[i];
        EXPECT_LE(std::stoull(out[i].substr(at + 7)), 20000u) << out[i];
    }
}

TEST(Ucci, AcceptsADrawOnlyWhenItExpectsNoBetter) {
    // Black, to move, has a bare king against two rooks.
    const std::string lost = "position fen 4k4/9/9/9/9/9/9/9/R8/R2K5 b\n";
    EXPECT_EQ(ucciLoop(lost + "go draw depth 3\n").back().substr(0, 9), "bestmove ");
    EXPECT_NE(ucciLoop(lost + "go draw depth 3\n").back().find(" draw"), std::string::npos);
    EXPECT_EQ(ucciLoop(lost + "go depth 3\n").back().find(" draw"), std::string::npos);
}

TEST(Ucci, NoLegalMoveInBothDialects) {
    const std::string none = "position fen 5k3/9/9/9/4r4/9/9/9/8r/3K5 w\ngo depth 2\n";
    EXPECT_EQ(ucciLoop(none).back(), "nobestmove");
    EXPECT_EQ(ucci("uci\n" + none).back(), "bestmove 0000");
}

TEST(Ucci, UciScoresInCentipawnsAndMates) {
    const std::vector<std::string> out =
        ucci("uci\nposition fen 3k5/R8/9/9/9/9/9/9/9/1R3K3 w\ngo depth 3\n");
    ASSERT_GE(out.size(), 2u);
    EXPECT_TRUE(startsWith(out[out.size() - 2], "info depth 3 seldepth ")) << out[out.size() - 2];
    EXPECT_NE(out[out.size() - 2].find(" score mate 1 "), std::string::npos) << out[out.size() - 2];
    EXPECT_EQ(out.back(), "bestmove b0b9");
}

TEST(Ucci, ProbeShowsWhatTheLastSearchStored) {
    const std::vector<std::string> out = ucciLoop(
        "position startpos\ngo depth 4\nprobe startpos\nprobe fen 5k3/9/9/9/9/9/9/9/r8/3K5 w\n");
    ASSERT_GE(out.size(), 2u);
    const std::string best = out[out.size() - 3].substr(9, 4);
    EXPECT_TRUE(startsWith(out[out.size() - 2], "pophash bestmove " + best + " lowerbound "))
        << out[out.size() - 2];
    EXPECT_EQ(out.back(), "pophash");
}

TEST(Ucci, OptionsOfBothForms) {
    EXPECT_EQ(ucciLoop("setoption newgame\nsetoption name usemillisec value true\nisready\n"),
              std::vector<std::string>{"readyok"});
    EXPECT_TRUE(startsWith(ucciLoop("setoption hashsize 64\n").at(0),
                           "info string the hash table has a fixed size"));
    EXPECT_EQ(ucci("uci\nsetoption name Ponder value true\nucinewgame\nisready\n").back(),
              "readyok");
}

// Black two pieces up; red's next g2h2 repeats its chase of the cannon a
// third time: the draw red would take under the game's rules loses under the
// Asian rules.
constexpr const char* kRedToRepeatAChase =
    "position fen r2akab2/9/2n4c1/9/9/9/9/7R1/9/3K5 b moves h7g7 h2g2 g7h7 g2h2 h7g7 h2g2 g7h7";

std::string lastBestMove(const std::vector<std::string>& out) {
    return out.empty() ? "" : out.back();
}

TEST(Ucci, TheRulesOptionDecidesWhatARepetitionScores) {
    const std::string search = std::string(kRedToRepeatAChase) + "\ngo depth 6\n";
    EXPECT_EQ(lastBestMove(ucciLoop(search)), "bestmove g2h2");
    EXPECT_NE(lastBestMove(ucciLoop("setoption rules asian\n" + search)), "bestmove g2h2");
    EXPECT_EQ(lastBestMove(ucciLoop("setoption rules asian\nsetoption rules game\n" + search)),
              "bestmove g2h2");
    EXPECT_NE(
        ucci("uci\nsetoption name Rules value asian\n" + search).back().rfind("bestmove g2h2", 0),
        0u);
    EXPECT_EQ(ucciLoop("setoption rules federation\n").at(0),
              "info string rules must be \"asian\" or \"game\", not \"federation\"");
}

struct RejectedPosition {
    std::string line;
    const char* reason;
};

class UcciRejectedPositions : public ::testing::TestWithParam<RejectedPosition> {};

// The position before the rejected one is gone: the GUI meant another game.
TEST_P(UcciRejectedPositions, LeaveNoPositionToSearch) {
    const RejectedPosition& c = GetParam();
    const std::vector<std::string> out =
        ucciLoop("position fen 5k3/9/9/9/9/9/9/9/r8/3K5 w\n" + c.line + "\ngo depth 2\n");
    ASSERT_EQ(out.size(), 3u);
    EXPECT_TRUE(startsWith(out[0], "info string position rejected: ")) << out[0];
    EXPECT_NE(out[0].find(c.reason), std::string::npos) << out[0];
    EXPECT_TRUE(startsWith(out[1], "info string go: position rejected: ")) << out[1];
    EXPECT_EQ(out[2], "nobestmove");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, UcciRejectedPositions,
    ::testing::Values(RejectedPosition{"position", "startpos"},
                      RejectedPosition{"position fen 4k4/9/9/9 w", "unreadable FEN"},
                      RejectedPosition{"position startpos moves h2e2 x", "unreadable move"},
                      RejectedPosition{"position startpos moves h2e2 h2e2", "illegal move h2e2"}));

struct BadLine {
    std::string line;
    const char* reason;
};

class UcciBadLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(UcciBadLines, AnsweredWithInfoStringAndThePositionKept) {
    const BadLine& c = GetParam();
    const std::vector<std::string> out =
        ucciLoop("position fen 5k3/9/9/9/9/9/9/9/r8/3K5 w\n" + c.line + "\ngo depth 2\n");
    ASSERT_GE(out.size(), 2u);
    EXPECT_TRUE(startsWith(out[0], "info string ")) << out[0];
    EXPECT_NE(out[0].find(c.reason), std::string::npos) << out[0];
    EXPECT_TRUE(startsWith(out.back(), "bestmove d0e0")) << out.back();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, UcciBadLines,
    ::testing::Values(BadLine{"hello", "unknown command"}, BadLine{"go depth", "needs a value"},
                      BadLine{"go movetime fast", "needs a number"},
                      BadLine{"go sideways 3", "unknown limit"},
                      BadLine{"banmoves h2", "unreadable move"},
                      BadLine{"setoption name Style value risky", "unknown option \"style\""}));

// The real executable: exit statuses and the standard-input start.
Output runTool(const std::string& arguments, const std::string& input = "") {
    const std::string command = std::string("printf '") + input + "' | " + testPaths::engineTool() +
                                " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof(buffer), pipe)) out.append(buffer, n);
    const int status = pclose(pipe);
    return {WEXITSTATUS(status), out, ""};
}

TEST(Executable, ExitStatuses) {
    EXPECT_EQ(runTool("judge startpos '' b0c2").out, "0\n");
    EXPECT_EQ(runTool("judge startpos '' b0c2").status, 0);
    const Output bad = runTool("perft 'rnbakabnr/9 w' 1");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(lines(bad.out).size(), 1u) << bad.out;
    EXPECT_EQ(runTool("fly").status, 2);
}

TEST(Executable, MovesReadsAnyFormAndRefusesAnImpossibleStart) {
    const Output read = runTool("moves startpos '1. 炮二平五 马８进７ 2. N2+3 i9-h9 1-0'");
    EXPECT_EQ(read.status, 0) << read.out;
    EXPECT_EQ(read.out, "h2e2 h9g7 h0g2 i9h9\n");
    const Output bad = runTool("moves startpos 'C2=5 h8+7 H2+4'");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out,
              "xiangqi-engine: move 3 \"H2+4\" is no legal move in the position reached\n");
    const Output impossible = runTool("moves '4k4/9/9/9/9/9/9/9/9/4K4 w' K5+1");
    EXPECT_EQ(impossible.status, 2);
    EXPECT_NE(impossible.out.find("the kings face each other"), std::string::npos)
        << impossible.out;
}

TEST(Executable, ResultUnderEitherRules) {
    const std::string chase =
        "'5k3/9/7c1/9/9/9/9/7R1/9/3K5 b' 'h7g7 h2g2 g7h7 g2h2 h7g7 h2g2 g7h7 g2h2'";
    const Output asian = runTool("result --rules asian " + chase);
    EXPECT_EQ(asian.status, 0);
    EXPECT_EQ(asian.out, "black wins: red chases perpetually\n");
    EXPECT_EQ(runTool("result " + chase).out, "ongoing: black to move\n");
    EXPECT_EQ(runTool("result startpos 'h2e2 h2e2'").status, 2);
    EXPECT_EQ(runTool("bench --rules federation").status, 2);
}

TEST(Executable, UcciFromStandardInput) {
    const Output o = runTool("", "ucci\\nisready\\nquit\\n");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out,
              "id name xiangqi-engine\nid author the xiangqi-engine developers\n"
              "option usemillisec type check default false\noption newgame type button\n"
              "option rules type combo default game var game var asian\n"
              "ucciok\nreadyok\nbye\n");
    EXPECT_EQ(runTool("ucci", "isready\\n").out, "readyok\n");
    EXPECT_EQ(runTool("", "hello\\n").status, 2);
}

}  // namespace
