#include "LadderStatistics.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "CheckmateProver.h"
#include "Economy.h"
#include "KeyMoves.h"
#include "Parallel.h"
#include "PositionRules.h"
#include "Puzzle.h"
#include "engine/GameData.h"
#include "engine/MateProver.h"

namespace endgames {

namespace {

std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.rfind("//", 0) != 0) lines.push_back(line);
    }
    return lines;
}

int count(const std::string& text, const std::string& of) {
    int n = 0;
    for (char c : text) n += of.find(c) != std::string::npos ? 1 : 0;
    return n;
}

std::string percent(int part, int whole) {
    return std::to_string(whole ? 100 * part / whole : 0) + " %";
}

struct LengthFigures {
    int entries = 0, quiet = 0, genuine = 0, stalemateOnly = 0, unsettled = 0;
    int unique = 0, twoKeys = 0, moreKeys = 0, allWin = 0;
};

std::string shapeFigures(const std::vector<LadderEntry>& ladder,
                         const std::vector<PuzzleShape>& shapes) {
    std::map<int, LengthFigures> perLength;
    LengthFigures fromThree, fromFour;
    for (size_t i = 0; i < ladder.size(); ++i) {
        const PuzzleShape& shape = shapes[i];
        for (LengthFigures* f :
             {&perLength[ladder[i].redMoves], ladder[i].redMoves >= 3 ? &fromThree : nullptr,
              ladder[i].redMoves >= 4 ? &fromFour : nullptr}) {
            if (f == nullptr) continue;
            ++f->entries;
            f->quiet += shape.needsQuietMove == Proof::Mate;
            f->genuine += shape.genuineQuietMove();
            f->stalemateOnly += shape.stalemateOnly();
            f->unsettled += !shape.settled();
            if (shape.firstMoves.settled == Proof::Unknown) continue;
            f->unique += shape.uniqueKey();
            f->twoKeys += shape.firstMoves.winning == 2;
            f->moreKeys += shape.firstMoves.winning > 2;
            f->allWin += shape.firstMoves.allWin();
        }
    }
    std::ostringstream out;
    out << "| Red moves | Entries | need a quiet move | of them on the way to checkmate | "
           "win only by stalemate | one key move | two | more | every move wins | "
           "not settled |\n|---|---|---|---|---|---|---|---|---|---|\n";
    for (const auto& [length, f] : perLength) {
        out << "| " << length << " | " << f.entries << " | " << f.quiet << " | " << f.genuine
            << " | " << f.stalemateOnly << " | " << f.unique << " | " << f.twoKeys << " | "
            << f.moreKeys << " | " << f.allWin << " | " << f.unsettled << " |\n";
    }
    out << "\nEntries of 3 or more moves with one key move: " << fromThree.unique << " of "
        << fromThree.entries << " (" << percent(fromThree.unique, fromThree.entries)
        << "); with two: " << fromThree.twoKeys << "; with more: " << fromThree.moreKeys
        << "; every first move wins: " << fromThree.allWin << ".\n";
    out << "Entries of 4 or more moves that need a quiet move: " << fromFour.quiet << " of "
        << fromFour.entries << " (" << percent(fromFour.quiet, fromFour.entries)
        << "); on the way to checkmate: " << fromFour.genuine << " ("
        << percent(fromFour.genuine, fromFour.entries)
        << "); winning only by stalemate: " << fromFour.stalemateOnly << ".\n";
    return out.str();
}

// The mean piece count of the `span` composed entries either side of each
// place where the length steps up: how far the count drops there.
std::string lengthSteps(const std::vector<LadderEntry>& ladder) {
    constexpr int kSpan = 20;
    constexpr int kFirstComposed = 5;
    const int end = std::min<int>(static_cast<int>(ladder.size()), 3596);
    auto meanPieces = [&](int from, int to) {
        double sum = 0;
        for (int i = from; i < to; ++i) sum += count(placementOf(ladder[i].fen), "KABNRCPkabnrcp");
        return to > from ? sum / (to - from) : 0.0;
    };
    std::ostringstream out;
    out << "Mean pieces of the " << kSpan << " entries before and after each step of the length:";
    const char* separator = " ";
    for (int i = kFirstComposed + 1; i < end; ++i) {
        if (ladder[i].redMoves == ladder[i - 1].redMoves) continue;
        char step[64];
        std::snprintf(step, sizeof step, "%s%d→%d %.1f/%.1f", separator, ladder[i - 1].redMoves,
                      ladder[i].redMoves, meanPieces(std::max(kFirstComposed, i - kSpan), i),
                      meanPieces(i, std::min(end, i + kSpan)));
        out << step;
        separator = ", ";
    }
    out << ".\n";
    return out.str();
}

std::string materialRuns(const std::vector<LadderEntry>& ladder) {
    int longest = 0, longestAt = 0, runsOfThree = 0;
    int bareLowerHalf = 0;
    for (size_t i = 0, start = 0; i <= ladder.size(); ++i) {
        if (i < ladder.size() && redAttackers(ladder[i].fen) == redAttackers(ladder[start].fen))
            continue;
        const int run = static_cast<int>(i - start);
        if (run > longest) {
            longest = run;
            longestAt = static_cast<int>(start);
        }
        runsOfThree += run >= 3;
        start = i;
    }
    for (size_t i = 0; i < ladder.size() / 2; ++i) bareLowerHalf += isBareTechnique(ladder[i].fen);
    std::ostringstream out;
    out << "Runs of 3 or more entries in a row with the same red attackers: " << runsOfThree
        << "; the longest " << longest << " (from entry " << longestAt << ").\n"
        << "Bare technique entries (black's king alone, or 4 pieces in all) in entries 0-"
        << ladder.size() / 2 - 1 << ": " << bareLowerHalf << ".\n";
    return out.str();
}

}  // namespace

std::vector<LadderEntry> readLadderFiles(const std::string& dir) {
    const std::vector<std::string> fens = linesOf(dir + "/SeniorEndgames.inc");
    const std::vector<std::string> mates = linesOf(dir + "/SeniorMateLengths.inc");
    std::vector<LadderEntry> ladder;
    for (size_t i = 0; i < fens.size() && i < mates.size(); ++i) {
        const std::string& quoted = fens[i];
        if (quoted.size() < 3 || quoted == "\"\",") break;
        LadderEntry entry;
        entry.fen = quoted.substr(1, quoted.find('"', 1) - 1);
        int redMoves = 0;
        char scope[8] = {};
        if (std::sscanf(mates[i].c_str(), "{%d, %7[a-z]}", &redMoves, scope) != 2) return {};
        entry.redMoves = redMoves;
        entry.checksOnly = std::string(scope) == "true";
        ladder.push_back(entry);
    }
    return ladder;
}

std::string ladderStatistics(const std::vector<LadderEntry>& ladder, int threads) {
    struct Worker {
        CCGameData pos;
        MateProver prover{kProofHashBits};
        CheckmateProver checkmates;
    };
    std::vector<PuzzleShape> shapes(ladder.size());
    forEachIndex(
        0, ladder.size(), threads, [] { return std::make_unique<Worker>(); },
        [&](Worker& worker, uint64_t i) {
            shapes[i] = puzzleShape(ladder[i].fen, ladder[i].redMoves, worker.pos, worker.prover,
                                    worker.checkmates, ShapeBudget{}, 0);
        });
    std::ostringstream out;
    int falls = 0;
    for (size_t i = 6; i < ladder.size() && i < 3596; ++i) {
        falls += ladder[i - 1].redMoves > ladder[i].redMoves;
    }
    out << shapeFigures(ladder, shapes)
        << "Falls of the length along the index (entries 5-3595): " << falls << ".\n\n";
    out << "| Entries | Mate lengths | Mean length | Mean pieces |\n|---|---|---|---|\n";
    for (size_t first = 0; first < ladder.size(); first += 400) {
        const size_t last = std::min(first + 400, ladder.size()) - 1;
        int low = 99, high = 0;
        double sum = 0, pieces = 0;
        for (size_t i = first; i <= last; ++i) {
            low = std::min(low, ladder[i].redMoves);
            high = std::max(high, ladder[i].redMoves);
            sum += ladder[i].redMoves;
            pieces += count(placementOf(ladder[i].fen), "KABNRCPkabnrcp");
        }
        const double n = static_cast<double>(last - first + 1);
        char line[128];
        std::snprintf(line, sizeof line, "| %zu–%zu | %d–%d | %.1f | %.1f |\n", first, last, low,
                      high, sum / n, pieces / n);
        out << line;
    }

    std::map<std::string, int> sets;
    int backRankPawns = 0, noChariot = 0;
    for (const LadderEntry& entry : ladder) {
        const std::string set = redAttackers(entry.fen);
        ++sets[set];
        if (set.find('R') == std::string::npos) ++noChariot;
        const std::string placement = placementOf(entry.fen);
        const std::string backRank = placement.substr(placement.rfind('/') + 1);
        if (backRank.find('p') != std::string::npos) ++backRankPawns;
    }
    std::vector<std::pair<int, std::string>> common;
    for (const auto& [set, n] : sets) common.push_back({-n, set});
    std::sort(common.begin(), common.end());
    out << "\nRed's attacking forces come in " << sets.size()
        << " different sets; the commonest:\n\n| Red attackers | Entries |\n|---|---|\n";
    for (size_t i = 0; i < common.size() && i < 12; ++i) {
        out << "| " << (common[i].second.empty() ? "-" : common[i].second) << " | "
            << -common[i].first << " |\n";
    }
    out << "\nEntries without a red chariot: " << noChariot
        << "; with a black pawn on red's back rank: " << backRankPawns << ".\n"
        << materialRuns(ladder) << lengthSteps(ladder);
    return out.str();
}

}  // namespace endgames
