#include "engine/tool/GoLimits.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "engine/Notation.h"
#include "engine/tool/ProtocolText.h"

using namespace CCStatic;

namespace {

// A clock without movestogo is shared as if this many moves were left.
constexpr int64_t kMovesPerShare = 20;
// Part of the clock kept back for the answer to reach the GUI: a tenth, at
// least 100 ms and at most 1 s. With an increment the clock settles near the
// reserve, so the least reserve is what absorbs a loaded machine's delays.
constexpr int64_t kReserveDivisor = 10;
constexpr int64_t kLeastReserveMs = 100;
constexpr int64_t kLongestReserveMs = 1000;
constexpr int64_t kMostMovesToGo = 1000;

// A whole number; one beyond the range of int64 saturates, so that an absurd
// clock reads as a long one rather than as an error or garbage.
std::optional<int64_t> readWhole(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ptr != end) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        return text[0] == '-' ? std::numeric_limits<int64_t>::min()
                              : std::numeric_limits<int64_t>::max();
    }
    if (ec != std::errc()) return std::nullopt;
    return value;
}

// Negative clocks (a GUI past its flag) count as none left.
int64_t clampedMs(int64_t value, int64_t unitMs) {
    return std::clamp<int64_t>(value, 0, kLongestMs / unitMs) * unitMs;
}

bool isFlag(const std::string& word) {
    return word == "ponder" || word == "draw" || word == "infinite";
}

bool takesValue(const std::string& word) {
    static const char* const kWords[] = {
        "depth",        "nodes",        "movetime", "time",  "increment", "movestogo", "opptime",
        "oppincrement", "oppmovestogo", "wtime",    "btime", "winc",      "binc",      "mate"};
    return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

struct Clock {
    int64_t timeMs = -1;  // -1: no clock given
    int64_t incrementMs = 0;
    int64_t movesToGo = 0;
};

// One "key value" pair of a known key.
void readLimit(const std::string& key, int64_t value, int64_t unitMs, bool redToMove, GoRequest& go,
               Clock& clock, int64_t& movetimeMs) {
    SearchLimits& limits = go.limits;
    if (key == "depth") {
        limits.maxDepth = static_cast<int>(std::clamp<int64_t>(value, 1, LIMIT_DEPTH));
    } else if (key == "nodes") {
        limits.maxNodes =
            std::clamp<uint64_t>(static_cast<uint64_t>(std::max<int64_t>(value, 1)), 1, kMostNodes);
    } else if (key == "mate") {
        // A mate in n moves lies 2n - 1 plies deep.
        const int64_t moves = std::clamp<int64_t>(value, 1, (LIMIT_DEPTH + 1) / 2);
        limits.mateInMoves = static_cast<int>(moves);
        limits.maxDepth = static_cast<int>(2 * moves - 1);
    } else if (key == "movetime") {
        movetimeMs = clampedMs(value, 1);
    } else if (key == "time") {
        clock.timeMs = clampedMs(value, unitMs);
    } else if (key == "increment") {
        clock.incrementMs = clampedMs(value, unitMs);
    } else if (key == "movestogo") {
        clock.movesToGo = std::clamp<int64_t>(value, 0, kMostMovesToGo);
    } else if (key == (redToMove ? "wtime" : "btime")) {
        clock.timeMs = clampedMs(value, 1);
    } else if (key == (redToMove ? "winc" : "binc")) {
        clock.incrementMs = clampedMs(value, 1);
    }
    // The opponent's clock does not change how long this move may take.
}

}  // namespace

void allotClock(SearchLimits& limits, int64_t timeMs, int64_t incrementMs, int64_t movesToGo) {
    timeMs = std::clamp<int64_t>(timeMs, 0, kLongestMs);
    incrementMs = std::clamp<int64_t>(incrementMs, 0, kLongestMs);
    const int64_t reserve =
        std::min(std::max(timeMs / kReserveDivisor, kLeastReserveMs), kLongestReserveMs);
    const int64_t usable = std::max<int64_t>(timeMs - reserve, 1);
    const int64_t share =
        std::max<int64_t>(timeMs / (movesToGo > 0 ? movesToGo : kMovesPerShare) + incrementMs, 1);
    const int64_t soft = std::min(share, usable);
    const int64_t hard = std::min(3 * share, usable);
    // The engine ends its deepening once half of the budget has passed.
    limits.budgetMs = static_cast<long>(2 * soft);
    limits.hardLimitMs = static_cast<long>(hard);
}

GoRequest readGo(const std::vector<std::string>& words, int64_t unitMs, bool redToMove) {
    GoRequest go;
    Clock clock;
    int64_t movetimeMs = -1;
    bool limited = false;
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string& key = words[i];
        if (isFlag(key)) {
            go.ponder = go.ponder || key == "ponder";
            go.drawOffered = go.drawOffered || key == "draw";
            go.infinite = go.infinite || key == "infinite";
            continue;
        }
        if (key == "searchmoves") {
            while (i + 1 < words.size() && iccsToMove(words[i + 1]) != 0) {
                go.searchMoves.push_back(iccsToMove(words[++i]));
            }
            continue;
        }
        if (!takesValue(key)) {
            go.problem = "go: unknown limit \"" + clippedEcho(key) + "\"";
            return go;
        }
        if (i + 1 >= words.size()) {
            go.problem = "go " + key + " needs a value";
            return go;
        }
        const std::string& text = words[++i];
        if (key == "depth" && text == "infinite") {
            go.infinite = true;
            continue;
        }
        const auto value = readWhole(text);
        if (!value) {
            go.problem = "go " + key + " needs a number, not \"" + clippedEcho(text) + "\"";
            return go;
        }
        readLimit(key, *value, unitMs, redToMove, go, clock, movetimeMs);
        limited = limited || key == "depth" || key == "nodes" || key == "movetime" || key == "mate";
    }
    if (go.infinite) return go;
    if (clock.timeMs >= 0) {
        allotClock(go.limits, clock.timeMs, clock.incrementMs, clock.movesToGo);
    } else if (!limited) {
        const SearchLimits casual = SearchLimits::forBudget(kDefaultBudgetMs);
        go.limits.budgetMs = casual.budgetMs;
        go.limits.hardLimitMs = casual.hardLimitMs;
    }
    if (movetimeMs >= 0) {
        const long hard = go.limits.hardLimitMs;
        go.limits.hardLimitMs = hard == SearchLimits::kNone
                                    ? static_cast<long>(movetimeMs)
                                    : std::min(hard, static_cast<long>(movetimeMs));
    }
    return go;
}
