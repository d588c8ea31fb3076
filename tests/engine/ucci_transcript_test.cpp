// Whole conversations with the loop, as a GUI holds them: what is sent, and
// the lines that must come back in that order (other lines may come in
// between). Every transcript is also held to the rule GUIs rely on most:
// each bestmove follows an info line with a score whose line starts with
// that move.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/tool/Ucci.h"

namespace {

struct Transcript {
    const char* name;
    std::string input;
    std::vector<std::string> expected;  // regular expressions, whole lines
};

std::vector<std::string> conversation(const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    runUcci(in, out, std::nullopt, EndOfInput::Finish);
    std::vector<std::string> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

std::string wordAfter(const std::string& line, const std::string& key) {
    std::istringstream words(line);
    for (std::string word; words >> word;) {
        if (word == key && words >> word) return word;
    }
    return "";
}

void expectScoredAnswers(const std::vector<std::string>& lines) {
    std::string lastInfo;
    for (const std::string& line : lines) {
        const std::string rank = wordAfter(line, "multipv");
        if (line.rfind("info depth ", 0) == 0 && (rank == "" || rank == "1")) lastInfo = line;
        if (line.rfind("bestmove ", 0) != 0 && line != "nobestmove") continue;
        ASSERT_NE(lastInfo, "") << "no info before " << line;
        EXPECT_NE(lastInfo.find(" score "), std::string::npos) << lastInfo;
        const std::string move = wordAfter(line, "bestmove");
        if (move != "" && move != "0000") {
            EXPECT_EQ(wordAfter(lastInfo, "pv"), move) << lastInfo;
        }
        lastInfo.clear();
    }
}

class UcciTranscript : public ::testing::TestWithParam<Transcript> {};

TEST_P(UcciTranscript, AnswersInOrder) {
    const Transcript& t = GetParam();
    const std::vector<std::string> lines = conversation(t.input);
    size_t at = 0;
    for (const std::string& pattern : t.expected) {
        const std::regex wanted(pattern);
        while (at < lines.size() && !std::regex_match(lines[at], wanted)) ++at;
        ASSERT_LT(at, lines.size()) << "no line \"" << pattern << "\" in order";
        ++at;
    }
    expectScoredAnswers(lines);
}

std::string shuffle(int plies) {
    const char* cycle[4] = {"a0a1", "a9a8", "a1a0", "a8a9"};
    std::string text;
    for (int i = 0; i < plies; ++i) text += std::string(" ") + cycle[i % 4];
    return text;
}

const std::string kMateInOne = "position fen 3k5/R8/9/9/9/9/9/9/9/1R3K3 w\n";
const std::string kOneMove = "position fen 5k3/9/9/9/9/9/9/9/r8/3K5 w\n";
const std::string kMated = "position fen 5k3/9/9/9/4r4/9/9/9/8r/3K5 w\n";
const std::string kBusy =
    "position fen rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w\n";
const std::string kMove = "bestmove [a-i][0-9][a-i][0-9].*";

INSTANTIATE_TEST_SUITE_P(
    Lines, UcciTranscript,
    ::testing::Values(
        // A depth is reached even when the mate is found at once.
        Transcript{"DepthBeyondAMate",
                   "uci\n" + kMateInOne + "go depth 6\n",
                   {"info depth 6 .* score mate 1 .* pv b0b9.*", "bestmove b0b9"}},
        Transcript{"MateOnlyEndsAClock",
                   "uci\n" + kMateInOne + "go wtime 60000 btime 60000\n",
                   {"info depth 1 .* score mate 1 .*", "bestmove b0b9"}},
        Transcript{"OneLegalMoveIsScored",
                   "uci\n" + kOneMove + "go wtime 9000 btime 9000\n",
                   {"info depth 1 .* score cp -?[0-9]+ .* pv d0e0", "bestmove d0e0"}},
        Transcript{"MatedRootUci",
                   "uci\n" + kMated + "go depth 3\n",
                   {"info depth 0 seldepth 0 multipv 1 score mate 0 .*", "bestmove 0000"}},
        Transcript{"MatedRootUcci",
                   "ucci\n" + kMated + "go depth 3\n",
                   {"info depth 0 score -10000 .*", "nobestmove"}},
        Transcript{"LongGame",
                   "uci\nposition startpos moves" + shuffle(1100) + "\ngo depth 3\n",
                   {"info depth 3 .*", kMove}},
        Transcript{"SearchMoves",
                   "uci\nposition startpos\ngo depth 4 searchmoves a0a1 i3i4\n",
                   {"info depth 4 .* pv (a0a1|i3i4).*", "bestmove (a0a1|i3i4).*"}},
        Transcript{"GoMate",
                   "uci\n" + kMateInOne + "go mate 1\n",
                   {"info depth 1 .* score mate 1 .*", "bestmove b0b9"}},
        Transcript{
            "GoMateWithoutOne", "uci\nposition startpos\ngo mate 2\n", {"info depth 3 .*", kMove}},
        Transcript{"EmptyFirstLines", "\n\nuci\nisready\n", {"uciok", "readyok"}},
        Transcript{"UnknownFirstLine", "xboard\nprotover 2\nuci\nisready\n", {"uciok", "readyok"}},
        Transcript{"Options",
                   "uci\n",
                   {"option name Hash type spin default 3 min 3 max 3",
                    "option name Threads type spin default 1 min 1 max 1",
                    "option name MultiPV type spin default 1 min 1 max 64",
                    "option name UCI_Variant type combo default xiangqi var xiangqi",
                    "option name Ponder type check default false", "uciok"}},
        Transcript{"SeldepthAndHashfull",
                   "uci\nposition startpos\ngo depth 5\n",
                   {"info depth 5 seldepth [0-9]+ multipv 1 score cp -?[0-9]+ time [0-9]+ nodes "
                    "[0-9]+ nps [0-9]+ hashfull [0-9]+ pv .*",
                    kMove}},
        Transcript{
            "LongLineCut",
            "uci\n" + std::string(2'000'000, 'x') + "\nisready\n",
            {"info string unknown command: x{80}\\.\\.\\. \\(2000000 characters\\)", "readyok"}},
        Transcript{"FenLettersHAndE",
                   "uci\nposition fen rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/"
                   "RHEAKAEHR w\ngo depth 2\n",
                   {"info depth 2 .*", kMove}},
        Transcript{"MultiPv",
                   "uci\nsetoption name MultiPV value 3\nposition startpos\ngo depth 3\n",
                   {"info depth 3 .* multipv 1 .*", "info depth 3 .* multipv 2 .*",
                    "info depth 3 .* multipv 3 .*", kMove}},
        // Cut searches: the move found by the cut iteration heads the last line.
        Transcript{"NodesCut7000", "uci\n" + kBusy + "go nodes 7000\n", {kMove}},
        Transcript{"NodesCut13000", "uci\n" + kBusy + "go nodes 13000\n", {kMove}},
        Transcript{"NodesCut29000", "uci\n" + kBusy + "go nodes 29000\n", {kMove}},
        Transcript{"NodesCut61000", "uci\n" + kBusy + "go nodes 61000\n", {kMove}},
        Transcript{"NodesCut125000", "uci\n" + kBusy + "go nodes 125000\n", {kMove}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
