// The engine as a GUI sees it: the real xiangqi-engine behind two pipes.
// Answers that must come "at once" are timed and held to a generous bound
// (2 s), so that a loaded machine does not fail the suite; the figures of an
// idle machine are in bench/README.md.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "engine/GameData.h"
#include "engine/Notation.h"
#include "test_support.h"

using namespace engine_test;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto kPrompt = std::chrono::milliseconds(2000);
// What a deep search may take to reach a long iteration on a slow machine.
constexpr auto kPatience = std::chrono::seconds(120);

// Searching backwards from position 0 can only match at the very start, so the rest of a long line
// is not scanned.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Runs of blanks give no empty words, and an empty line gives an empty list, so check the size
// before using an index.
std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream stream(line);
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

class EngineProcess {
public:
    explicit EngineProcess(const char* argument) {
        int toEngine[2];
        int fromEngine[2];
        if (pipe(toEngine) != 0 || pipe(fromEngine) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(toEngine[0], STDIN_FILENO);
            dup2(fromEngine[1], STDOUT_FILENO);
            for (const int fd : {toEngine[0], toEngine[1], fromEngine[0], fromEngine[1]}) close(fd);
            execl(testPaths::engineTool(), testPaths::engineTool(), argument,
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toEngine[0]);
        close(fromEngine[1]);
        input = toEngine[1];
        output = fromEngine[0];
    }

    ~EngineProcess() {
        if (input >= 0) close(input);
        if (output >= 0) close(output);
        // After exitsWithin has collected the process, its number may be given to another one, so
        // no signal is sent then. Otherwise the waitpid after the kill keeps a zombie from staying
        // behind.
        if (pid > 0 && !exited) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    void send(const std::string& line) {
        const std::string text = line + "\n";
        // A short write counts as a failure. The assertion leaves only this function, so the
        // calling test goes on to its next statement.
        ASSERT_EQ(write(input, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    // What a GUI that goes away does to the engine.
    void closeInput() {
        close(input);
        input = -1;
    }

    // The next line, or nothing when none comes before the deadline.
    std::optional<std::string> nextLine(Clock::time_point deadline) {
        for (;;) {
            // The buffer is searched before the clock is looked at, as one read may bring several
            // lines. From "readyok\nbye\n" the first call returns readyok and the second bye
            // without touching the pipe, even after its deadline.
            const size_t end = buffer.find('\n');
            if (end != std::string::npos) {
                std::string line = buffer.substr(0, end);
                buffer.erase(0, end + 1);
                return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            // The time left is cut to whole milliseconds, so less than one counts as none.
            if (left.count() <= 0) return std::nullopt;
            pollfd fd{output, POLLIN, 0};
            // A timeout or an interrupted poll goes back to the top, where the remaining time is
            // worked out again and ends the loop.
            if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
            char chunk[4096];
            const ssize_t n = read(output, chunk, sizeof(chunk));
            // End of file or an error. An unfinished line stays in the buffer and is not returned.
            if (n <= 0) return std::nullopt;
            buffer.append(chunk, static_cast<size_t>(n));
        }
    }

    // Every line up to and with the first that starts with prefix; empty
    // when it does not come within wait.
    std::vector<std::string> linesUntil(const std::string& prefix, Clock::duration wait = kPrompt) {
        // One deadline serves all the lines, so a steady flow of info lines cannot stretch the
        // wait.
        const auto deadline = Clock::now() + wait;
        std::vector<std::string> seen;
        while (const auto line = nextLine(deadline)) {
            seen.push_back(*line);
            if (startsWith(*line, prefix)) return seen;
        }
        // The lines read so far are dropped, and later calls will not see them either.
        return {};
    }

    // An empty string means that no such line came in time.
    std::string lineStarting(const std::string& prefix, Clock::duration wait = kPrompt) {
        const std::vector<std::string> seen = linesUntil(prefix, wait);
        return seen.empty() ? std::string() : seen.back();
    }

    // Whether the process ends within wait.
    bool exitsWithin(Clock::duration wait) {
        const auto deadline = Clock::now() + wait;
        while (Clock::now() < deadline) {
            // Collecting the process and noting it in exited belong together, since the destructor
            // relies on the flag. The exit status is not looked at.
            if (waitpid(pid, nullptr, WNOHANG) == pid) return exited = true;
            usleep(1000);
        }
        return false;
    }

private:
    pid_t pid = -1;
    int input = -1;
    int output = -1;
    bool exited = false;
    std::string buffer;
};

// Milliseconds from sending line to the first answer that starts with prefix.
int64_t answerTime(EngineProcess& engine, const std::string& line, const std::string& prefix) {
    const auto sent = Clock::now();
    engine.send(line);
    // With -1 for a missing answer, callers have to test for at least 0 as well: -1 alone would
    // pass a check for less than 2000. Lines that come before the answer are used up.
    if (engine.lineStarting(prefix).empty()) return -1;
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count();
}

// Whether every move can be played in turn from the game.
bool legalLine(const std::string& fen, const std::vector<std::string>& moves) {
    auto pos = positionFrom(fen.c_str());
    for (const std::string& text : moves) {
        const uint16_t move = iccsToMove(text);
        // Both tests are needed, in this order: legalMove judges how the piece moves, and makeMove
        // refuses a move that leaves the own king attacked. Each accepted move stays on the board
        // for the next one. An empty list counts as playable.
        if (move == 0 || !pos->legalMove(move) || !pos->makeMove(move)) return false;
    }
    return true;
}

// The move of a "bestmove" line.
std::string bestMoveOf(const std::string& line) {
    // Any other line, such as "nobestmove" or an empty one, gives an empty string.
    const std::vector<std::string> words = wordsOf(line);
    return words.size() >= 2 && words[0] == "bestmove" ? words[1] : "";
}

// The rook on a8 holds the rank below the black king on d9, and b0b9 gives check along the king's
// own rank, so the king has no square left.
constexpr const char* kMateInOne = "3k5/R8/9/9/9/9/9/9/9/1R3K3 w";

// Both processes start without an argument, so the first word sent has to select the dialect.
TEST(Protocol, HandshakeOfEachDialect) {
    EngineProcess ucci(nullptr);
    ucci.send("ucci");
    const std::vector<std::string> lines = ucci.linesUntil("ucciok");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "id name xiangqi-engine");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "option usemillisec type check default false"),
              lines.end());
    EngineProcess uci(nullptr);
    uci.send("uci");
    EXPECT_FALSE(uci.linesUntil("uciok").empty());
    uci.send("isready");
    EXPECT_EQ(uci.lineStarting("readyok"), "readyok");
}

TEST(Protocol, IsreadyStopAndQuitAreAnsweredDuringADeepSearch) {
    EngineProcess engine("ucci");
    engine.send("position startpos moves h2e2 h9g7");
    engine.send("go depth 30");
    // A root move reported means an iteration has already taken a second.
    const std::string currmove = engine.lineStarting("info currmove ", kPatience);
    ASSERT_FALSE(currmove.empty()) << "no long iteration";
    // The reported root move is the third word of the line, and it is tried after the two moves of
    // the game.
    EXPECT_TRUE(legalLine(kStartFen, {"h2e2", "h9g7", wordsOf(currmove)[2]})) << currmove;

    const int64_t ready = answerTime(engine, "isready", "readyok");
    EXPECT_GE(ready, 0);
    EXPECT_LT(ready, 2000);
    const auto sent = Clock::now();
    engine.send("stop");
    const std::string best = engine.lineStarting("bestmove ");
    const auto stopped = Clock::now() - sent;
    EXPECT_LT(stopped, kPrompt);
    EXPECT_TRUE(legalLine(kStartFen, {"h2e2", "h9g7", bestMoveOf(best)})) << best;

    engine.send("go depth 30");
    // Waits until the second search is well under way, so that quit arrives in the middle of it.
    engine.lineStarting("info depth 8 ", kPatience);
    const auto quitSent = Clock::now();
    engine.send("quit");
    EXPECT_EQ(engine.lineStarting("bye"), "bye");
    EXPECT_TRUE(engine.exitsWithin(kPrompt));
    // Measured from the sending of quit, so the farewell and the exit must fit into one bound
    // together, while the two checks before it have a full one each.
    EXPECT_LT(Clock::now() - quitSent, kPrompt);
}

TEST(Protocol, GoInfiniteAnswersOnlyAfterStop) {
    EngineProcess engine("ucci");
    // The mate is found at depth 1, and still the search deepens and the
    // answer waits for stop.
    engine.send(std::string("position fen ") + kMateInOne);
    engine.send("go infinite");
    EXPECT_FALSE(engine.linesUntil("info depth 8 ").empty());
    EXPECT_TRUE(engine.linesUntil("bestmove", std::chrono::milliseconds(500)).empty());
    engine.send("isready");
    EXPECT_EQ(engine.lineStarting("readyok"), "readyok");
    engine.send("stop");
    EXPECT_EQ(bestMoveOf(engine.lineStarting("bestmove")), "b0b9");
}

TEST(Protocol, PonderWaitsForPonderhitOrStop) {
    EngineProcess engine("ucci");
    engine.send("setoption usemillisec true");
    engine.send("position startpos moves h2e2 h7e7");
    engine.send("go ponder time 3000 increment 0");
    // The longest time this clock allows is 450 ms, so a clock that wrongly ran from the go
    // command would have produced a move within these 800 ms.
    EXPECT_TRUE(engine.linesUntil("bestmove", std::chrono::milliseconds(800)).empty());
    // The clock starts at the ponderhit: a twentieth of 3 s, at most three times that.
    const int64_t hit = answerTime(engine, "ponderhit", "bestmove ");
    EXPECT_GE(hit, 0);
    EXPECT_LT(hit, 2000);

    // The same process ponders again, so the earlier ponderhit must not carry over into this
    // search.
    engine.send("position startpos moves h2e2");
    engine.send("go ponder time 3000 increment 0");
    EXPECT_TRUE(engine.linesUntil("bestmove", std::chrono::milliseconds(300)).empty());
    // The opponent played another move: the GUI stops the ponder search.
    const auto sent = Clock::now();
    engine.send("stop");
    const std::string best = engine.lineStarting("bestmove ");
    EXPECT_LT(Clock::now() - sent, kPrompt);
    EXPECT_TRUE(legalLine(kStartFen, {"h2e2", bestMoveOf(best)})) << best;
}

TEST(Protocol, PonderingSearchesUntilThePonderhit) {
    EngineProcess engine("uci");
    engine.send("position startpos moves h2e2 h9g7");
    engine.send("go ponder wtime 6000 btime 6000");
    // Root moves are reported once an iteration has taken a second: the
    // search is still deepening long after its budget would have run out.
    EXPECT_FALSE(engine.lineStarting("info currmove ", std::chrono::seconds(20)).empty());
    const int64_t hit = answerTime(engine, "ponderhit", "bestmove ");
    EXPECT_GE(hit, 0);
    EXPECT_LT(hit, 2000);
    // A single legal move on a clock is answered after one iteration; while
    // pondering it is searched on.
    engine.send("position fen 5k3/9/9/9/9/9/9/9/r8/3K5 w");
    engine.send("go ponder wtime 6000 btime 6000");
    EXPECT_FALSE(engine.linesUntil("info depth 5 ").empty());
    engine.send("stop");
    EXPECT_EQ(bestMoveOf(engine.lineStarting("bestmove ")), "d0e0");
}

TEST(Protocol, CommandsDuringAFiniteSearchAreAnsweredAtOnce) {
    EngineProcess engine("uci");
    engine.send("position startpos moves h2e2 h9g7");
    engine.send("go depth 30");
    ASSERT_FALSE(engine.lineStarting("info depth 7 ", kPatience).empty());
    // Read at once, used by the next go: the search in hand keeps its game.
    engine.send("position startpos moves c3c4");
    engine.send("setoption name MultiPV value 2");
    engine.send("ucinewgame");
    const int64_t ready = answerTime(engine, "isready", "readyok");
    EXPECT_GE(ready, 0);
    EXPECT_LT(ready, 2000);
    engine.send("stop");
    const std::string best = engine.lineStarting("bestmove ");
    EXPECT_TRUE(legalLine(kStartFen, {"h2e2", "h9g7", bestMoveOf(best)})) << best;
    engine.send("position startpos moves c3c4");
    engine.send("go depth 2");
    EXPECT_FALSE(engine.lineStarting("info depth 2 seldepth ").empty());
    EXPECT_NE(engine.lineStarting("info depth 2 ").find(" multipv 2 "), std::string::npos);
    EXPECT_TRUE(legalLine(kStartFen, {"c3c4", bestMoveOf(engine.lineStarting("bestmove "))}));
}

class EndOfInput : public ::testing::TestWithParam<const char*> {};

// The GUI is gone: whatever the limits, the search ends and answers at once.
TEST_P(EndOfInput, StopsAnySearchAtOnce) {
    EngineProcess engine("uci");
    engine.send("position startpos moves h2e2 h9g7");
    engine.send(GetParam());
    ASSERT_FALSE(engine.lineStarting("info depth 5 ", kPatience).empty()) << GetParam();
    const auto closed = Clock::now();
    engine.closeInput();
    const std::string best = engine.lineStarting("bestmove ");
    EXPECT_TRUE(legalLine(kStartFen, {"h2e2", "h9g7", bestMoveOf(best)})) << GetParam();
    EXPECT_TRUE(engine.exitsWithin(kPrompt)) << GetParam();
    EXPECT_LT(Clock::now() - closed, kPrompt) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Limits, EndOfInput,
                         ::testing::Values("go depth 30", "go depth 99999999999",
                                           "go nodes 99999999999999", "go movetime 99999999999999",
                                           "go infinite",
                                           "go ponder wtime 99999999 btime 99999999"));

// The mating move is banned, so the engine has to offer some other legal move. Sending the same
// position again, with no other command, must lift the ban and bring the mate back.
TEST(Protocol, BanmovesHoldUntilTheNextPosition) {
    EngineProcess engine("ucci");
    const std::string position = std::string("position fen ") + kMateInOne;
    engine.send(position);
    engine.send("banmoves b0b9");
    engine.send("go depth 3");
    const std::string banned = bestMoveOf(engine.lineStarting("bestmove"));
    EXPECT_NE(banned, "");
    EXPECT_NE(banned, "b0b9");
    EXPECT_TRUE(legalLine(kMateInOne, {banned}));
    engine.send(position);
    engine.send("go depth 3");
    EXPECT_EQ(bestMoveOf(engine.lineStarting("bestmove")), "b0b9");
}

TEST(Protocol, EveryIterationReportsALegalPrincipalVariation) {
    EngineProcess engine("ucci");
    const std::string fen = "r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/9/P1P1P1P1P/1CN3NC1/9/R1BAKAB1R w";
    engine.send("position fen " + fen);
    engine.send("go depth 6");
    std::vector<std::string> lines = engine.linesUntil("bestmove", kPatience);
    // A slow machine may report root moves of a long iteration in between.
    std::erase_if(lines,
                  [](const std::string& line) { return startsWith(line, "info currmove "); });
    // Six iterations and the bestmove line. The currmove lines had to go first, since the loop
    // takes line depth - 1 for each depth.
    ASSERT_EQ(lines.size(), 7u);
    for (int depth = 1; depth <= 6; ++depth) {
        const std::vector<std::string> words = wordsOf(lines[depth - 1]);
        // Three words for "info depth N", two each for score, time, nodes and nps, then pv and at
        // least one move make 13.
        ASSERT_GE(words.size(), 13u) << lines[depth - 1];
        EXPECT_EQ(words[1], "depth");
        EXPECT_EQ(words[2], std::to_string(depth));
        for (const char* key : {"score", "time", "nodes", "nps", "pv"}) {
            EXPECT_NE(std::find(words.begin(), words.end(), key), words.end()) << key;
        }
        const auto pv = std::find(words.begin(), words.end(), "pv");
        const std::vector<std::string> line(pv + 1, words.end());
        EXPECT_GE(static_cast<int>(line.size()), 1);
        EXPECT_TRUE(legalLine(fen, line)) << lines[depth - 1];
        if (depth == 6) {
            // The move played must be the one that the last iteration put first.
            EXPECT_EQ(line.front(), bestMoveOf(lines.back()));
        }
    }
}

// After the first h2e2 the square h2 is empty and black is to move, so the repetition is illegal.
// The rejection must last until go, which answers with the reason and nobestmove, exactly two
// lines, instead of searching some earlier position.
TEST(Protocol, RejectedPositionGetsNoMove) {
    EngineProcess engine("ucci");
    engine.send("position startpos moves h2e2 h2e2");
    EXPECT_TRUE(startsWith(engine.lineStarting("info string"),
                           "info string position rejected: illegal move h2e2"));
    engine.send("go depth 3");
    const std::vector<std::string> lines = engine.linesUntil("nobestmove");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(startsWith(lines[0], "info string go: position rejected: ")) << lines[0];
}

// After h2e2 black is to move, so btime is the clock that counts. The second go sends no position
// and searches the same one again.
TEST(Protocol, UciClockGame) {
    EngineProcess engine("uci");
    engine.send("position startpos moves h2e2");
    engine.send("go wtime 2000 btime 2000 winc 0 binc 0");
    const std::vector<std::string> lines = engine.linesUntil("bestmove", kPatience);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(legalLine(kStartFen, {"h2e2", bestMoveOf(lines.back())})) << lines.back();
    engine.send("go infinite");
    // Lets the search finish some iterations, so that stop interrupts a running search.
    engine.lineStarting("info depth 3 ");
    const int64_t stopped = answerTime(engine, "stop", "bestmove ");
    EXPECT_GE(stopped, 0);
    EXPECT_LT(stopped, 2000);
    engine.send("quit");
    EXPECT_TRUE(engine.exitsWithin(kPrompt));
}

}  // namespace
