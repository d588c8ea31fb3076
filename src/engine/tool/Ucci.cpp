#include "engine/tool/Ucci.h"

#include <charconv>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>

#include "engine/GameData.h"
#include "engine/Notation.h"
#include "engine/tool/GameSearch.h"
#include "engine/tool/GameText.h"

using namespace CCStatic;

namespace {

std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(line)};
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

std::optional<long> number(const std::string& text) {
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 0) return std::nullopt;
    return value;
}

std::string joined(const std::vector<std::string>& words, size_t from, size_t to) {
    std::string text;
    for (size_t i = from; i < to; ++i) text += (i > from ? " " : "") + words[i];
    return text;
}

// A move list that can be played in full from the FEN, or the first move
// that cannot.
std::optional<std::string> firstUnplayable(const std::string& fen,
                                           const std::vector<uint16_t>& moves) {
    auto pos = std::make_unique<CCGameData>();
    pos->setupNew(fen.c_str());
    for (const uint16_t move : moves) {
        if (!pos->legalMove(move) || !pos->makeMove(move)) return moveToIccs(move);
    }
    return std::nullopt;
}

// The budget handed to the engine, which uses about half of it.
struct GoLimit {
    SearchLimit limit;
    std::string problem;
};

GoLimit readGo(const std::vector<std::string>& words) {
    long time = -1;
    long increment = 0;
    long movesToGo = 0;
    GoLimit go;
    go.limit.milliseconds = 2000;
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string& key = words[i];
        if (key == "ponder" || key == "infinite" || key == "draw") continue;
        if (i + 1 >= words.size()) {
            go.problem = "go " + key + " needs a value";
            return go;
        }
        if (key == "depth" && words[i + 1] == "infinite") {
            ++i;
            continue;
        }
        const auto value = number(words[++i]);
        if (!value) {
            go.problem = "go " + key + " needs a number, not \"" + words[i] + "\"";
            return go;
        }
        if (key == "depth") {
            go.limit.depth =
                static_cast<int>(std::min<long>(std::max<long>(*value, 1), LIMIT_DEPTH));
        } else if (key == "movetime") {
            go.limit.milliseconds = 2 * *value;
        } else if (key == "time") {
            time = *value;
        } else if (key == "increment") {
            increment = *value;
        } else if (key == "movestogo") {
            movesToGo = *value;
        } else if (key != "opptime" && key != "oppincrement" && key != "nodes" && key != "mate") {
            go.problem = "go: unknown limit \"" + key + "\"";
            return go;
        }
    }
    if (time >= 0 && go.limit.depth == 0) {
        // A share of the clock for this move, never more than half of it.
        const long share = time / (movesToGo > 0 ? movesToGo : 20) + increment;
        go.limit.milliseconds = std::min(2 * share, time);
    }
    return go;
}

}  // namespace

UcciLoop::UcciLoop(std::ostream& output)
    : out(output), engine(std::make_unique<CCEngine>()), fen(DEFAULT_FEN) {}

void UcciLoop::info(const std::string& text) {
    out << "info string " << text << std::endl;
}

bool UcciLoop::handle(std::string_view line) {
    const std::vector<std::string> words = splitWords(line);
    if (words.empty()) return true;
    const std::string& command = words[0];
    if (command == "ucci") {
        out << "id name xiangqi-engine\nucciok" << std::endl;
    } else if (command == "isready") {
        out << "readyok" << std::endl;
    } else if (command == "position") {
        position(words);
    } else if (command == "go") {
        go(words);
    } else if (command == "quit") {
        out << "bye" << std::endl;
        return false;
    } else if (command == "stop" || command == "ponderhit") {
        // The search runs to its end before the next line is read.
    } else if (command == "setoption") {
        info("no options to set: " + joined(words, 1, words.size()));
    } else {
        info("unknown command: " + std::string(line));
    }
    return true;
}

void UcciLoop::position(const std::vector<std::string>& words) {
    size_t movesAt = words.size();
    for (size_t i = 1; i < words.size(); ++i) {
        if (words[i] == "moves") {
            movesAt = i;
            break;
        }
    }
    std::string error;
    std::optional<std::string> newFen;
    if (words.size() >= 2 && words[1] == "startpos" && movesAt <= 2) {
        newFen = readFen("startpos", error);
    } else if (words.size() >= 3 && words[1] == "fen") {
        newFen = readFen(joined(words, 2, movesAt), error);
    } else {
        error = "position needs \"startpos\" or \"fen FEN\"";
    }
    if (!newFen) return info(error + "; position ignored");
    const auto newMoves =
        readMoves(movesAt < words.size() ? joined(words, movesAt + 1, words.size()) : "", error);
    if (!newMoves || !searchable(*newMoves, error)) return info(error + "; position ignored");
    if (const auto bad = firstUnplayable(*newFen, *newMoves)) {
        return info("illegal move " + *bad + "; position ignored");
    }
    fen = *newFen;
    moves = *newMoves;
}

void UcciLoop::go(const std::vector<std::string>& words) {
    const GoLimit go = readGo(words);
    if (!go.problem.empty()) return info(go.problem + "; go ignored");
    const SearchReport report = searchGame(*engine, fen, moves, go.limit);
    out << "info depth " << report.depth << " score " << report.score << " nodes " << report.nodes
        << " time " << report.milliseconds << std::endl;
    if (report.move == 0) {
        out << "nobestmove" << std::endl;
    } else {
        out << "bestmove " << moveToIccs(report.move) << std::endl;
    }
}

void runUcci(std::istream& in, std::ostream& out) {
    UcciLoop loop(out);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!loop.handle(line)) return;
    }
}
