#pragma once

// The engine loop for GUIs and match managers, in UCCI or in UCI. Commands
// are read on the caller's thread while the search runs beside it, so that
// isready, stop, ponderhit and quit are answered at once.
//
// UCCI: ucci, isready, setoption (usemillisec, newgame), position, banmoves,
// go [ponder|draw] {depth N | nodes N | time T [movestogo M | increment I]
// [opptime T ...] | infinite}, ponderhit [draw], stop, probe, quit.
// UCI: uci, isready, setoption name ... value ... (MultiPV, and Hash,
// Threads, UCI_Variant as advertised), ucinewgame, position, go (wtime,
// btime, winc, binc, movestogo, movetime, depth, nodes, mate, searchmoves,
// infinite, ponder), ponderhit, stop, quit.
//
// Every command is answered at once, also during a search: position,
// banmoves, setoption and ucinewgame take effect at the next go, which waits
// for a finite search to end or stops one that only stop would end
// (infinite, ponder). A rejected position leaves no position: the next go
// says why and answers without a move. Any line that cannot be read is
// answered with an "info string" line quoting at most kLongestEcho
// characters of it.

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

// What the end of the input does to a search in hand: a GUI that is gone
// wants no more thinking; a script of commands may want the last answer.
enum class EndOfInput { Stop, Finish };

class UcciLoop {
public:
    UcciLoop(std::ostream& out, Dialect dialect);

    // Handles one line; false once the loop is over (quit).
    bool handle(std::string_view line);
    // The end of the input: the search in hand is stopped (or, for a
    // script, a finite one may finish) and its answer is out on return.
    void finish(EndOfInput end);

private:
    void setOption(const std::vector<std::string>& words);
    void position(const std::vector<std::string>& words);
    void banMoves(const std::vector<std::string>& words);
    void go(const std::vector<std::string>& words);
    void probe(const std::vector<std::string>& words);
    void newGame();
    void setLines(const std::string& value);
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
    // Root moves each iteration ranks (MultiPV).
    int lines = 1;
    // An offered draw, from go draw or ponderhit draw.
    std::atomic<bool> drawOffered{false};
};

// Reads commands until quit or the end of the input. Without a dialect the
// lines up to the first "ucci" or "uci" are skipped; false when none comes.
bool runUcci(std::istream& in, std::ostream& out, std::optional<Dialect> dialect,
             EndOfInput end = EndOfInput::Stop);
