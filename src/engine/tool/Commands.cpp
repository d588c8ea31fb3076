#include "engine/tool/Commands.h"

#include <charconv>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>

#include "engine/Bench.h"
#include "engine/Engine.h"
#include "engine/GameData.h"
#include "engine/GameOutcome.h"
#include "engine/GameReplay.h"
#include "engine/Interface.h"
#include "engine/Level.h"
#include "engine/MoveNames.h"
#include "engine/Notation.h"
#include "engine/Perft.h"
#include "engine/RecordReading.h"
#include "engine/tool/GameSearch.h"
#include "engine/tool/GameText.h"

namespace {

// perft grows about fortyfold a ply: depth 5 of the opening takes seconds,
// depth 9 would take weeks.
constexpr long kDeepestPerft = 8;

std::optional<long> readNumber(const std::string& text, long lowest, long highest) {
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < lowest || value > highest) return std::nullopt;
    return value;
}

int usage(std::ostream& err, const char* form) {
    err << "usage: xiangqi-engine " << form << "\n";
    return 2;
}

int failure(std::ostream& err, const std::string& reason) {
    err << "xiangqi-engine: " << reason << "\n";
    return 2;
}

int64_t millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

}  // namespace

int perftCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) return usage(err, "perft FEN DEPTH");
    std::string error;
    const auto fen = readFen(args[0], error);
    if (!fen) return failure(err, error);
    const auto depth = readNumber(args[1], 1, kDeepestPerft);
    if (!depth) {
        return failure(err, "depth must be a number from 1 to " + std::to_string(kDeepestPerft) +
                                ": \"" + args[1] + "\"");
    }
    auto pos = std::make_unique<CCGameData>();
    pos->setupNew(fen->c_str());
    for (int d = 1; d <= *depth; ++d) {
        const auto start = std::chrono::steady_clock::now();
        const uint64_t nodes = perft(*pos, d);
        out << d << ' ' << nodes << ' ' << millisecondsSince(start) << std::endl;
    }
    return 0;
}

int judgeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 3) return usage(err, "judge FEN MOVES MOVE");
    std::string error;
    const auto game = readGame(args[0], args[1], error);
    if (!game) return failure(err, error);
    const uint16_t move = iccsToMove(args[2]);
    if (move == 0) return failure(err, "unreadable move \"" + args[2] + "\"");
    const auto* text = reinterpret_cast<const unsigned char*>(game->fen.c_str());
    const Verdict verdict =
        CE_MakeMove(text, game->moves.data(), static_cast<int>(game->moves.size()), move);
    out << static_cast<int>(verdict) << std::endl;
    CE_Recycle();
    return 0;
}

int resultCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    constexpr const char* kForm = "result [--rules asian|game] FEN MOVES";
    std::vector<std::string> rest = args;
    RuleSet rules = RuleSet::Game;
    if (!rest.empty() && rest[0] == "--rules") {
        const auto chosen = rest.size() > 1 ? ruleSetFromName(rest[1]) : std::nullopt;
        if (!chosen) return usage(err, kForm);
        rules = *chosen;
        rest.erase(rest.begin(), rest.begin() + 2);
    }
    if (rest.size() != 2) return usage(err, kForm);
    std::string error;
    const auto game = readGame(rest[0], rest[1], error);
    if (!game) return failure(err, error);
    const GameOutcome outcome = judgeGame(game->fen.c_str(), game->moves.data(),
                                          static_cast<int>(game->moves.size()), rules);
    out << outcomeText(outcome) << std::endl;
    CE_Recycle();
    return 0;
}

int bestCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 3 && args.size() != 4)
        return usage(err, "best FEN MOVES MILLISECONDS [LEVEL]");
    std::string error;
    const auto game = readGame(args[0], args[1], error);
    if (!game) return failure(err, error);
    const auto ms = readNumber(args[2], 0, 24L * 3600 * 1000);
    if (!ms) return failure(err, "milliseconds must be a number from 0: \"" + args[2] + "\"");
    const auto level = args.size() == 4 ? readNumber(args[3], 0, LEVEL_COUNT - 1) : FULL_STRENGTH;
    if (!level) return failure(err, "the level must be a number from 0 to 3: \"" + args[3] + "\"");
    auto engine = std::make_unique<CCEngine>();
    const SearchReport report = searchGame(
        *engine, game->fen, game->moves, {.milliseconds = *ms, .level = static_cast<int>(*level)});
    out << "bestmove " << (report.move == 0 ? std::string("0000") : moveToIccs(report.move))
        << " depth " << report.depth << " score " << report.score << " nodes " << report.nodes
        << std::endl;
    return 0;
}

int notationCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) return usage(err, "notation FEN MOVES");
    std::string error;
    const auto fen = readFen(args[0], error);
    if (!fen) return failure(err, error);
    const auto moves = readMoves(args[1], error);
    if (!moves || !searchable(*moves, error)) return failure(err, error);
    const int count = static_cast<int>(moves->size());
    int failedAt = -1;
    if (!replayGame(fen->c_str(), moves->data(), count, &failedAt)) {
        if (failedAt < 0) return failure(err, "the FEN holds more pieces than a game can");
        return failure(err, "move " + std::to_string(failedAt + 1) + " \"" +
                                moveToIccs((*moves)[failedAt]) + "\" cannot be played");
    }
    const std::vector<MoveNames> names = nameGame(fen->c_str(), moves->data(), count);
    for (int i = 0; i < count; ++i)
        out << moveToIccs((*moves)[i]) << ' ' << names[i].chinese << ' ' << names[i].wxf << '\n';
    out.flush();
    return 0;
}

int movesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) return usage(err, "moves FEN TEXT");
    std::string error;
    const auto fen = readFen(args[0], error);
    if (!fen) return failure(err, error);
    const RecordReading reading = readMoveList(*fen, args[1]);
    if (!reading.ok) return failure(err, reading.problem.why);
    for (size_t i = 0; i < reading.game.moves.size(); ++i)
        out << (i > 0 ? " " : "") << moveToIccs(reading.game.moves[i]);
    out << std::endl;
    return 0;
}

int benchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const bool chosen = args.size() == 2 && args[0] == "--rules";
    const auto rules = chosen ? ruleSetFromName(args[1]) : std::optional<RuleSet>(RuleSet::Game);
    if (!rules || (!chosen && !args.empty())) return usage(err, "bench [--rules asian|game]");
    const BenchResult result = runBench(*rules);
    for (const BenchLine& line : result.lines) {
        out << line.fen << " depth " << line.depth << " nodes " << line.nodes << " bestmove "
            << moveToIccs(line.move) << "\n";
    }
    const int64_t ms = result.milliseconds > 0 ? result.milliseconds : 1;
    out << "nodes " << result.nodes << "\n"
        << "time " << result.milliseconds << " ms\n"
        << "nps " << result.nodes * 1000 / static_cast<uint64_t>(ms) << std::endl;
    return 0;
}
