#include "engine/tool/Ucci.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <istream>
#include <sstream>

#include "engine/GameData.h"
#include "engine/GameReplay.h"
#include "engine/Notation.h"
#include "engine/tool/HashProbe.h"

using namespace CCStatic;

namespace {

std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(line)};
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

std::string joined(const std::vector<std::string>& words, size_t from, size_t to) {
    std::string text;
    for (size_t i = from; i < to && i < words.size(); ++i) text += (i > from ? " " : "") + words[i];
    return text;
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The game named by "{fen FEN | startpos} [moves ...]" from words[from] on.
std::optional<GameText> readGameWords(const std::vector<std::string>& words, size_t from,
                                      std::string& error) {
    const auto movesAt = std::find(words.begin() + static_cast<long>(from), words.end(), "moves");
    const size_t movesIndex = static_cast<size_t>(movesAt - words.begin());
    const std::string moves = joined(words, movesIndex + 1, words.size());
    if (words.size() > from && words[from] == "startpos" && movesIndex == from + 1) {
        return readLongGame("startpos", moves, error);
    }
    if (words.size() > from + 1 && words[from] == "fen" && movesIndex > from + 1) {
        return readLongGame(joined(words, from + 1, movesIndex), moves, error);
    }
    error = "expected \"startpos\" or \"fen FEN\", then \"moves\" and ICCS moves";
    return std::nullopt;
}

std::unique_ptr<CCGameData> positionOf(const GameText& game) {
    auto pos = std::make_unique<CCGameData>();
    pos->setupNew(game.fen.c_str());
    for (const uint16_t move : game.moves) pos->makeMove(move);
    return pos;
}

// "setoption name N [value V]" (UCI) or "setoption N [V]" (UCCI).
std::pair<std::string, std::string> optionNameAndValue(const std::vector<std::string>& words) {
    if (words.size() > 2 && words[1] == "name") {
        const auto valueAt = std::find(words.begin() + 2, words.end(), "value");
        const size_t valueIndex = static_cast<size_t>(valueAt - words.begin());
        return {lowered(joined(words, 2, valueIndex)), joined(words, valueIndex + 1, words.size())};
    }
    return {lowered(joined(words, 1, 2)), joined(words, 2, words.size())};
}

}  // namespace

UcciLoop::UcciLoop(std::ostream& output, Dialect dialect)
    : out(output),
      dialect(dialect),
      engine(std::make_unique<CCEngine>()),
      search(*engine),
      game(GameText{DEFAULT_FEN, {}}),
      unitMs(dialect == Dialect::Ucci ? 1000 : 1) {}

void UcciLoop::info(const std::string& text) {
    out.line("info string " + text);
}

bool UcciLoop::handle(std::string_view line) {
    const std::vector<std::string> words = splitWords(line);
    if (words.empty()) return true;
    const std::string& command = words[0];
    if (command == (dialect == Dialect::Ucci ? "ucci" : "uci")) {
        for (const std::string& text : handshakeLines(dialect)) out.line(text);
    } else if (command == "isready") {
        out.line("readyok");
    } else if (command == "stop") {
        search.stop();
    } else if (command == "ponderhit") {
        if (words.size() > 1 && words[1] == "draw") drawOffered = true;
        search.ponderhit();
    } else if (command == "quit") {
        search.stop();
        search.wait();
        if (dialect == Dialect::Ucci) out.line("bye");
        return false;
    } else if (command == "position") {
        position(words);
    } else if (command == "banmoves") {
        banMoves(words);
    } else if (command == "go") {
        go(words);
    } else if (command == "probe") {
        probe(words);
    } else if (command == "setoption") {
        setOption(words);
    } else if (command == "ucinewgame") {
        newGame();
    } else if (command != "debug") {
        info("unknown command: " + clippedEcho(line));
    }
    return true;
}

void UcciLoop::finish(EndOfInput end) {
    if (end == EndOfInput::Stop || search.holding()) search.stop();
    search.wait();
}

void UcciLoop::awaitSearch() {
    if (search.holding()) search.stop();
    search.wait();
}

// Options and positions are read by the next go; a search in hand keeps its own copy.
void UcciLoop::setOption(const std::vector<std::string>& words) {
    const auto [name, value] = optionNameAndValue(words);
    if (name == "usemillisec") {
        unitMs = lowered(value) == "false" ? 1000 : 1;
    } else if (name == "newgame") {
        newGame();
    } else if (name == "rules") {
        const auto chosen = ruleSetFromName(lowered(value));
        if (!chosen) return info("rules must be \"asian\" or \"game\", not \"" + value + "\"");
        awaitSearch();
        rules = *chosen;
    } else if (name == "multipv") {
        setLines(value);
    } else if (name == "hashsize" || name == "hash" || name == "threads") {
        const std::string fixed = name == "threads" ? "the engine searches on one thread"
                                                    : "the hash table has a fixed size of 3 MiB";
        info(fixed + "; " + name + " ignored");
    } else if (name == "uci_variant") {
        if (lowered(value) != "xiangqi")
            info("the only variant is xiangqi; " + clippedEcho(value) + " ignored");
    } else if (name != "ponder") {
        // Pondering needs no setting: the engine ponders when told to.
        info("unknown option \"" + clippedEcho(name) + "\"");
    }
}

void UcciLoop::setLines(const std::string& value) {
    int count = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), count);
    if (ec != std::errc() || end != value.data() + value.size() || count < 1) {
        return info("MultiPV needs a number from 1, not \"" + clippedEcho(value) + "\"");
    }
    lines = std::min(count, kMostLines);
}

// The search clears the table itself, so a new game only forgets the last one's rulings.
void UcciLoop::newGame() {
    banned.clear();
    drawOffered = false;
}

void UcciLoop::position(const std::vector<std::string>& words) {
    banned.clear();
    std::string error;
    game = readGameWords(words, 1, error);
    if (!game) {
        rejection = "position rejected: " + error;
        info(rejection + "; no position until the next one");
    }
}

void UcciLoop::banMoves(const std::vector<std::string>& words) {
    std::string error;
    const auto moves = readMoves(joined(words, 1, words.size()), error);
    if (!moves) return info("banmoves ignored: " + error);
    banned = *moves;
}

void UcciLoop::answerWithoutMove(const std::string& why) {
    info(why);
    out.line(answerLine(dialect, 0, 0, false));
}

SearchListener UcciLoop::listener() {
    SearchListener listener;
    listener.iteration = [this](const SearchProgress& progress, int64_t ms) {
        out.line(iterationLine(dialect, progress, ms));
    };
    listener.rootMove = [this](uint16_t move, int number) {
        out.line(currmoveLine(dialect, move, number));
    };
    listener.answer = [this](const SearchAnswer& answer) {
        // The engine values a draw at -DRAW_VALUE; it takes one when it
        // expects no better.
        const bool acceptDraw = drawOffered && answer.score <= -DRAW_VALUE;
        out.line(answerLine(dialect, answer.move, answer.ponder, acceptDraw));
    };
    return listener;
}

void UcciLoop::go(const std::vector<std::string>& words) {
    awaitSearch();
    if (!game) return answerWithoutMove("go: " + rejection);
    const std::unique_ptr<CCGameData> pos = positionOf(*game);
    GoRequest request = readGo(words, unitMs, pos->side == SIDE_RED);
    if (!request.problem.empty()) return answerWithoutMove(request.problem);
    drawOffered = request.drawOffered;
    request.limits.rules = rules;
    request.limits.lines = lines;
    std::vector<uint16_t> excluded = banned;
    if (!request.searchMoves.empty()) {
        for (const uint16_t move : legalMoves(*pos)) {
            const auto& wanted = request.searchMoves;
            if (std::find(wanted.begin(), wanted.end(), move) == wanted.end())
                excluded.push_back(move);
        }
    }
    search.start({game->fen, game->moves, std::move(excluded), std::move(request)}, listener());
}

void UcciLoop::probe(const std::vector<std::string>& words) {
    // The table is the search's own while it runs: a finite search is let
    // finish, an infinite one keeps it.
    if (search.holding()) {
        info("probe: the search is using the table; ask again after its answer");
        return out.line("pophash");
    }
    search.wait();
    std::string error;
    const std::optional<GameText> probed = words.size() > 1 ? readGameWords(words, 1, error) : game;
    if (!probed) {
        info("probe: " + (words.size() > 1 ? error : rejection));
        return out.line("pophash");
    }
    out.line(pophashLine(engine->hashTable, *positionOf(*probed)));
}

bool runUcci(std::istream& in, std::ostream& out, std::optional<Dialect> dialect, EndOfInput end) {
    // LineWriter flushes every answer under its lock; a tied input stream
    // would flush the output again, from this thread, without it.
    in.tie(nullptr);
    std::string line;
    auto next = [&] {
        if (!std::getline(in, line)) return false;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    };
    bool pending = false;
    // Whatever comes before the first "ucci" or "uci" (a blank line, a
    // GUI's probe) is passed over.
    while (!dialect && next()) {
        const std::vector<std::string> words = splitWords(line);
        if (words.size() != 1 || (words[0] != "ucci" && words[0] != "uci")) continue;
        dialect = words[0] == "ucci" ? Dialect::Ucci : Dialect::Uci;
        pending = true;
    }
    if (!dialect) return false;
    UcciLoop loop(out, *dialect);
    while (pending || next()) {
        pending = false;
        if (!loop.handle(line)) return true;
    }
    loop.finish(end);
    return true;
}
