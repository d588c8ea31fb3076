// endgames: the senior ladder's tool.
//   endgames list basic|senior|classic    one line "INDEX FEN MATE" per entry
//   endgames verify [FIRST LAST [THREADS]] verifies senior entries, all by default
//   endgames generate OUTDIR [THREADS]    rebuilds the two senior table files
//   endgames improve OUTDIR [THREADS]     keeps the senior entries that meet the key
//                                         move rules, replaces the others
//   endgames survey COUNT [THREADS]       mate lengths and shapes of the first COUNT candidates
//   endgames stats [DIR [THREADS]]        figures of the senior table (or of DIR's files)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "Composer.h"
#include "Generation.h"
#include "LadderStatistics.h"
#include "LadderTable.h"
#include "Parallel.h"
#include "PositionRules.h"
#include "Puzzle.h"
#include "Verifier.h"
#include "engine/GameData.h"
#include "engine/MateProver.h"
#include "game/StartingPositions.h"

using namespace endgames;

namespace {

int defaultThreads() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 6u));
}

int allThreads() {
    return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
}

int usage() {
    std::fprintf(stderr,
                 "usage: endgames list basic|senior|classic\n"
                 "       endgames verify [FIRST LAST [THREADS]]\n"
                 "       endgames generate OUTDIR [THREADS]\n"
                 "       endgames improve OUTDIR [THREADS]\n"
                 "       endgames survey COUNT [THREADS]\n"
                 "       endgames stats [DIR [THREADS]]\n");
    return 2;
}

bool parseInt(const char* text, int& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < 0 || parsed > 1000000000) return false;
    value = static_cast<int>(parsed);
    return true;
}

int list(const std::string& table) {
    auto printPlain = [](const char(*entries)[kFenSlotSize], int count) {
        for (int i = 0; i < count; ++i) std::printf("%d %s -\n", i, entries[i]);
    };
    if (table == "basic") {
        printPlain(kendfens_basics, kInitEndgameBasic);
    } else if (table == "classic") {
        printPlain(kendfens_classics, kEndgameClassicCount);
    } else if (table == "senior") {
        const std::vector<LadderEntry> ladder = seniorLadder();
        for (size_t i = 0; i < ladder.size(); ++i) {
            std::printf("%zu %s %d\n", i, ladder[i].fen.c_str(), ladder[i].redMoves);
        }
    } else {
        return usage();
    }
    return 0;
}

int verify(int argc, char** argv) {
    const std::vector<LadderEntry> ladder = seniorLadder();
    int first = 0;
    int last = static_cast<int>(ladder.size()) - 1;
    int threads = allThreads();
    if (argc == 4 || argc == 5) {
        if (!parseInt(argv[2], first) || !parseInt(argv[3], last)) return usage();
        if (argc == 5 && (!parseInt(argv[4], threads) || threads < 1)) return usage();
        if (first > last || last >= static_cast<int>(ladder.size())) {
            std::fprintf(stderr, "endgames: the range must lie within 0-%zu\n", ladder.size() - 1);
            return 2;
        }
    } else if (argc != 2) {
        return usage();
    }
    const VerificationReport report = verifyLadder(ladder, first, last, threads);
    for (const std::string& line : report.failures) std::printf("%s\n", line.c_str());
    std::printf("verified %d entries (%d-%d): %zu failures\n", report.checked, first, last,
                report.failures.size());
    return report.failures.empty() ? 0 : 1;
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) std::fprintf(stderr, "endgames: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

using Progress = std::function<void(uint64_t, size_t)>;

Progress progressLine(const std::chrono::steady_clock::time_point& start, const char* done,
                      const char* kept) {
    return [&start, done, kept](uint64_t count, size_t found) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "\r%llu %s, %zu %s, %.0f s", static_cast<unsigned long long>(count),
                     done, found, kept, seconds);
    };
}

bool writeLadder(const std::string& outDir, const std::vector<Puzzle>& ladder) {
    return writeFile(outDir + "/SeniorEndgames.inc", endgameTableText(ladder)) &&
           writeFile(outDir + "/SeniorMateLengths.inc", mateTableText(ladder));
}

int generate(const std::string& outDir, int threads) {
    const GenerationPlan plan = ladderPlan();
    const auto start = std::chrono::steady_clock::now();
    std::vector<Puzzle> collected =
        collectPuzzles(plan, threads, progressLine(start, "candidates", "puzzles"));
    std::fprintf(stderr, "\n");
    const std::vector<Puzzle> longer =
        lengthenPuzzles(collected, plan, threads, progressLine(start, "walks", "longer puzzles"));
    std::fprintf(stderr, "\n");
    collected.insert(collected.end(), longer.begin(), longer.end());
    shapePuzzles(collected, plan.shapeBudget, threads, progressLine(start, "shaped", "puzzles"));
    std::fprintf(stderr, "\n");
    const size_t slots = kLadderSize - fixedEntries().size();
    return writeLadder(outDir, arrangeLadder(selectPuzzles(collected, plan, slots))) ? 0 : 1;
}

// Today's composed entries first, so that every one that meets the rules
// can stay, then new puzzles of the stream past the candidates the table
// was made from, and quiet-move candidates past those; each length keeps
// its number of places.
int improve(const std::string& outDir, int threads) {
    GenerationPlan plan = ladderPlan();
    const auto start = std::chrono::steady_clock::now();
    std::set<std::string> known;
    for (const FixedEntry& entry : fixedEntries()) known.insert(distinctnessKey(entry.fen));
    std::vector<Puzzle> pool;
    plan.quota = {};
    CCGameData pos;
    for (const LadderEntry& entry : seniorLadder()) {
        if (!known.insert(distinctnessKey(entry.fen)).second) continue;
        Puzzle puzzle{entry.fen, entry.redMoves, entry.checksOnly};
        pos.fromFen(entry.fen.c_str());
        pos.setIrrev();
        measure(pos, puzzle);
        pool.push_back(puzzle);
        ++plan.quota[entry.redMoves];
    }
    const uint64_t streamEnd = plan.improveFrom + plan.improveCount;
    const uint64_t quietFrom = (streamEnd + kQuietEvery - 1) / kQuietEvery * kQuietEvery;
    for (const std::vector<Puzzle>& found :
         {collectRange(plan, plan.improveFrom, plan.improveCount, 1, known, threads,
                       progressLine(start, "candidates", "new puzzles")),
          collectRange(plan, quietFrom, plan.quietCount, kQuietEvery, known, threads,
                       progressLine(start, "quiet candidates", "new puzzles"))}) {
        std::fprintf(stderr, "\n");
        pool.insert(pool.end(), found.begin(), found.end());
    }
    shapePuzzles(pool, plan.shapeBudget, threads, progressLine(start, "shaped", "puzzles"));
    std::fprintf(stderr, "\n");
    const size_t slots = kLadderSize - fixedEntries().size();
    const std::vector<Puzzle> selected = selectPuzzles(pool, plan, slots);
    if (selected.size() < slots) {
        std::fprintf(stderr, "endgames: %zu puzzles meet the rules, %zu places to fill\n",
                     selected.size(), slots);
        return 1;
    }
    return writeLadder(outDir, arrangeLadder(selected)) ? 0 : 1;
}

int survey(uint64_t count, int threads) {
    const GenerationPlan plan = ladderPlan();
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::optional<Puzzle>> found(count);
    struct Worker {
        CCGameData pos;
        MateProver prover{kProofHashBits};
    };
    forEachIndex(
        0, count, threads, [] { return std::make_unique<Worker>(); },
        [&](Worker& worker, uint64_t i) {
            found[i] = assessStreamCandidate(plan, i, worker.pos, worker.prover);
        });
    const auto since = [](std::chrono::steady_clock::time_point from) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    };
    const double seconds = since(start);
    std::vector<Puzzle> puzzles;
    for (auto& puzzle : found) {
        if (puzzle) puzzles.push_back(std::move(*puzzle));
    }
    const auto shaping = std::chrono::steady_clock::now();
    shapePuzzles(puzzles, plan.shapeBudget, threads, [](uint64_t, size_t) {});
    const double shapeSeconds = since(shaping);
    struct Tally {
        int all = 0, quiet = 0, genuine = 0, unique = 0, standing = 0;
    };
    std::map<int, Tally> histogram;
    for (const Puzzle& puzzle : puzzles) {
        Tally& tally = histogram[puzzle.redMoves];
        ++tally.all;
        tally.quiet += puzzle.needsQuietMove;
        tally.genuine += puzzle.shape.genuineQuietMove();
        tally.unique += puzzle.shape.uniqueKey();
        tally.standing += meetsKeyMoveRules(puzzle);
    }
    for (const auto& [length, n] : histogram) {
        std::printf(
            "mate %2d: %d puzzles, %d need a quiet move (%d on the way to checkmate), %d with "
            "one key move, %d meet the key move rules\n",
            length, n.all, n.quiet, n.genuine, n.unique, n.standing);
    }
    std::printf("%llu candidates in %.1f s on %d threads, their shapes in %.1f s\n",
                static_cast<unsigned long long>(count), seconds, threads, shapeSeconds);
    return 0;
}

int stats(int argc, char** argv) {
    int threads = allThreads();
    if (argc == 4 && (!parseInt(argv[3], threads) || threads < 1)) return usage();
    const std::vector<LadderEntry> ladder = argc >= 3 ? readLadderFiles(argv[2]) : seniorLadder();
    if (ladder.empty()) {
        std::fprintf(stderr, "endgames: %s holds no senior table\n", argv[2]);
        return 1;
    }
    std::printf("%s", ladderStatistics(ladder, threads).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    int threads = defaultThreads();
    if (command == "list" && argc == 3) return list(argv[2]);
    if (command == "verify") return verify(argc, argv);
    if (command == "generate" && (argc == 3 || argc == 4)) {
        if (argc == 4 && (!parseInt(argv[3], threads) || threads < 1)) return usage();
        return generate(argv[2], threads);
    }
    if (command == "improve" && (argc == 3 || argc == 4)) {
        if (argc == 4 && (!parseInt(argv[3], threads) || threads < 1)) return usage();
        return improve(argv[2], threads);
    }
    if (command == "stats" && argc <= 4) return stats(argc, argv);
    if (command == "survey" && (argc == 3 || argc == 4)) {
        int count = 0;
        if (!parseInt(argv[2], count)) return usage();
        if (argc == 4 && (!parseInt(argv[3], threads) || threads < 1)) return usage();
        return survey(static_cast<uint64_t>(count), threads);
    }
    return usage();
}
