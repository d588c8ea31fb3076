#include "LadderStatistics.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "Economy.h"
#include "Parallel.h"
#include "PositionRules.h"
#include "Puzzle.h"
#include "engine/GameData.h"
#include "engine/MateProver.h"

namespace endgames {

namespace {

constexpr uint64_t kQuietProofNodes = 20000000;

std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.rfind("//", 0) != 0) lines.push_back(line);
    }
    return lines;
}

// Whether every mate of the entry's length needs a quiet move: checks alone
// do not mate that soon. Unknown when the proof does not finish.
Proof needsQuietMove(CCGameData& pos, MateProver& prover, const LadderEntry& entry) {
    if (entry.checksOnly || !pos.fromFen(entry.fen.c_str())) return Proof::NoMate;
    pos.setIrrev();
    prover.forget();
    const Proof byChecks =
        prover.prove(pos, entry.redMoves, MateScope::ChecksOnly, kQuietProofNodes);
    if (byChecks == Proof::Unknown) return Proof::Unknown;
    return byChecks == Proof::NoMate ? Proof::Mate : Proof::NoMate;
}

std::string attackers(const std::string& fen) {
    std::string set;
    for (char c : placementOf(fen)) {
        if (c == 'R' || c == 'N' || c == 'C' || c == 'P') set += c;
    }
    const std::string order = "RNCP";
    std::sort(set.begin(), set.end(),
              [&](char a, char b) { return order.find(a) < order.find(b); });
    return set;
}

int count(const std::string& text, const std::string& of) {
    int n = 0;
    for (char c : text) n += of.find(c) != std::string::npos ? 1 : 0;
    return n;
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
    };
    std::vector<Proof> quiet(ladder.size());
    forEachIndex(
        0, ladder.size(), threads, [] { return std::make_unique<Worker>(); },
        [&](Worker& worker, uint64_t i) {
            quiet[i] = needsQuietMove(worker.pos, worker.prover, ladder[i]);
        });
    std::ostringstream out;
    std::map<int, int> perLength, quietPerLength, unknownPerLength;
    int falls = 0;
    int longQuiet = 0, longAll = 0;
    for (size_t i = 0; i < ladder.size(); ++i) {
        const int length = ladder[i].redMoves;
        ++perLength[length];
        if (quiet[i] == Proof::Mate) ++quietPerLength[length];
        if (quiet[i] == Proof::Unknown) ++unknownPerLength[length];
        const bool fixedEnd = i == 0 || i >= 3596;
        if (!fixedEnd && i > 5 && ladder[i - 1].redMoves > length) ++falls;
        if (length >= 4) {
            ++longAll;
            if (quiet[i] == Proof::Mate) ++longQuiet;
        }
    }
    out << "| Red moves | Entries | need a quiet move | not proven either way |\n"
        << "|---|---|---|---|\n";
    for (const auto& [length, n] : perLength) {
        out << "| " << length << " | " << n << " | " << quietPerLength[length] << " | "
            << unknownPerLength[length] << " |\n";
    }
    out << "\nEntries of 4 or more moves that need a quiet move: " << longQuiet << " of " << longAll
        << " (" << (longAll ? 100 * longQuiet / longAll : 0) << " %).\n";
    out << "Falls of the length along the index (entries 5-3595): " << falls << ".\n\n";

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

    std::map<std::string, int> shapes;
    int backRankPawns = 0, noChariot = 0;
    for (const LadderEntry& entry : ladder) {
        const std::string set = attackers(entry.fen);
        ++shapes[set];
        if (set.find('R') == std::string::npos) ++noChariot;
        const std::string placement = placementOf(entry.fen);
        const std::string backRank = placement.substr(placement.rfind('/') + 1);
        if (backRank.find('p') != std::string::npos) ++backRankPawns;
    }
    std::vector<std::pair<int, std::string>> common;
    for (const auto& [set, n] : shapes) common.push_back({-n, set});
    std::sort(common.begin(), common.end());
    out << "\nRed's attacking forces come in " << shapes.size()
        << " different sets; the commonest:\n\n| Red attackers | Entries |\n|---|---|\n";
    for (size_t i = 0; i < common.size() && i < 12; ++i) {
        out << "| " << (common[i].second.empty() ? "-" : common[i].second) << " | "
            << -common[i].first << " |\n";
    }
    out << "\nEntries without a red chariot: " << noChariot
        << "; with a black pawn on red's back rank: " << backRankPawns << ".\n";
    return out.str();
}

}  // namespace endgames
