#pragma once

// The engine loop for GUIs and match managers, in UCCI or in UCI. Commands
// are read on the caller's thread while the search runs beside it, so that
// isready, stop, ponderhit and quit are answered at once.
//
// UCCI: ucci, isready, setoption (usemillisec, newgame), position, banmoves,
// go [ponder|draw] {depth N | nodes N | time T [movestogo M | increment I]
// [opptime T ...] | infinite}, ponderhit [draw], stop, probe, quit.
// UCI: uci, isready, setoption name ... value ..., ucinewgame, position,
// go (wtime, btime, winc, binc, movestogo, movetime, depth, nodes, infinite,
// ponder), ponderhit, stop, quit.
//
// A command that changes what the search reads (position, banmoves, go,
// setoption) waits for a running search to end, or stops it when only stop
// would end it (infinite, ponder). A rejected position leaves no position:
// the next go says why and answers without a move. Any line that cannot be
// read is answered with an "info string" line.

#include <atomic>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/tool/GameText.h"
#include "engine/tool/LineWriter.h"
#include "engine/tool/ProtocolText.h"
#include "engine/tool/SearchThread.h"

class UcciLoop {
public:
    UcciLoop(std::ostream& out, Dialect dialect);

    // Handles one line; false once the loop is over (quit).
    bool handle(std::string_view line);
    // The end of the input: a search that only stop would end is stopped,
    // any other one may finish, and its answer is out on return.
    void finish();

private:
    void setOption(const std::vector<std::string>& words);
    void position(const std::vector<std::string>& words);
    void banMoves(const std::vector<std::string>& words);
    void go(const std::vector<std::string>& words);
    void probe(const std::vector<std::string>& words);
    void newGame();
    // Before a command that changes what the search reads.
    void awaitSearch();
    void info(const std::string& text);
    void answerWithoutMove(const std::string& why);
    SearchListener listener();

    LineWriter out;
    const Dialect dialect;
    std::unique_ptr<CCEngine> engine;
    SearchThread search;
    // Empty after a rejected position; rejection then says why.
    std::optional<GameText> game;
    std::string rejection;
    std::vector<uint16_t> banned;
    // What judges repetitions in the tree: setoption rules asian|game.
    RuleSet rules = RuleSet::Game;
    // What a unit of the UCCI time words is worth: seconds until the GUI
    // sets usemillisec.
    int64_t unitMs;
    // An offered draw, from go draw or ponderhit draw.
    std::atomic<bool> drawOffered{false};
};

// Reads commands until quit or the end of the input. Without a dialect the
// first line must be "ucci" or "uci"; false when it is neither.
bool runUcci(std::istream& in, std::ostream& out, std::optional<Dialect> dialect);
