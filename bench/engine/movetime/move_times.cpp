// How long CE_BestMove takes, from its call to its return, against half its
// budget. The positions come from games the engine plays against itself at a
// fixed depth after a few random opening plies, sampled every 20 plies, so
// they are the same on every machine and for every version of the timed
// search (a fixed-depth tree does not change).
//
//   engine_move_times [POSITIONS [BUDGET...]]
//
// prints one line per budget: positions, median, 95th percentile and worst
// time, and how many took longer than half the budget plus 30 ms.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameData.h"
#include "engine/Interface.h"
#include "engine/Static.h"

namespace {

struct Sample {
    std::vector<uint16_t> moves;  // from the standard opening
    bool endgame = false;
};

std::vector<uint16_t> legalMoves(CCGameData& pos) {
    uint16_t moves[CCStatic::MAX_GEN_MOVES];
    std::vector<uint16_t> legal;
    const int count = pos.genMoves(moves);
    for (int i = 0; i < count; ++i) {
        if (!pos.makeMove(moves[i])) continue;
        pos.undoMakeMove();
        legal.push_back(moves[i]);
    }
    return legal;
}

// At most four knights, rooks and cannons left on the board.
bool isEndgame(const CCGameData& pos) {
    int majors = 0;
    for (const uint8_t piece : pos.squares) {
        const int type = piece & 7;
        if (piece != 0 && type >= CCStatic::PIECE_KNIGHT && type <= CCStatic::PIECE_CANNON)
            ++majors;
    }
    return majors <= 4;
}

std::vector<Sample> samplePositions(size_t wanted) {
    std::vector<Sample> samples;
    auto engine = std::make_unique<CCEngine>();
    for (unsigned seed = 1; samples.size() < wanted; ++seed) {
        std::mt19937 random(seed);
        auto pos = std::make_unique<CCGameData>();
        pos->setupNew(CCStatic::DEFAULT_FEN);
        std::vector<uint16_t> game;
        for (int ply = 0; ply < 200 && samples.size() < wanted; ++ply) {
            const std::vector<uint16_t> legal = legalMoves(*pos);
            if (legal.size() < 2) break;
            if (ply >= 16 && ply % 20 == 0) samples.push_back({game, isEndgame(*pos)});
            uint16_t move;
            if (ply < 6 || random() % 10 == 0) {
                move = legal[random() % legal.size()];
            } else {
                engine->startEngineToDepth(pos.get(), 3);
                move = engine->getResult();
            }
            pos->makeMove(move);
            game.push_back(move);
            if (pos->repStatus(3) != 0) break;
        }
    }
    return samples;
}

double percentile(const std::vector<double>& sorted, double p) {
    const size_t index = std::min(sorted.size() - 1, static_cast<size_t>(p * sorted.size()));
    return sorted[index];
}

}  // namespace

int main(int argc, char** argv) {
    const size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 300;
    std::vector<long> budgets;
    for (int i = 2; i < argc; ++i) budgets.push_back(std::strtol(argv[i], nullptr, 10));
    if (budgets.empty()) budgets = {500, 800, 1200, 5000};

    const std::vector<Sample> samples = samplePositions(count);
    const auto endgames =
        std::count_if(samples.begin(), samples.end(), [](const Sample& s) { return s.endgame; });
    // The same signature means the same positions, whichever search is timed.
    uint32_t signature = 2166136261u;
    for (const Sample& sample : samples)
        for (const uint16_t move : sample.moves) signature = (signature ^ move) * 16777619u;
    std::printf("%zu positions, %ld endgames, signature %08x\n", samples.size(),
                static_cast<long>(endgames), signature);
    const auto* fen = reinterpret_cast<const unsigned char*>(CCStatic::DEFAULT_FEN);
    for (const long budget : budgets) {
        std::vector<double> times;
        size_t over = 0;
        for (const Sample& sample : samples) {
            const auto start = std::chrono::steady_clock::now();
            CE_BestMove(fen, sample.moves.data(), static_cast<int>(sample.moves.size()), budget);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            times.push_back(ms);
            if (ms > budget / 2 + 30) ++over;
        }
        std::sort(times.begin(), times.end());
        std::printf(
            "budget %5ld ms: median %7.1f ms, p95 %7.1f ms, worst %8.1f ms, "
            "over %ld+30 ms: %zu\n",
            budget, percentile(times, 0.5), percentile(times, 0.95), times.back(), budget / 2,
            over);
        std::fflush(stdout);
    }
    CE_Recycle();
    return 0;
}
