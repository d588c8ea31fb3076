#include "Lengthening.h"

#include <vector>

#include "PositionRules.h"
#include "Random.h"

namespace endgames {

namespace {

// The chance, in percent, that the walk takes a change of the same length.
constexpr int kWanderPercent = 30;

constexpr int kCells = 90;
// Black's half of the board: the first five ranks of the table's form.
constexpr int kBlackHalfCells = 45;

void putOnEmptyCell(std::vector<char>& cells, Random& rng, int cellCount, char piece) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int cell = rng.below(cellCount);
        if (cells[cell] == 0) {
            cells[cell] = piece;
            return;
        }
    }
}

void moveAPiece(std::vector<char>& cells, Random& rng) {
    std::vector<int> occupied;
    for (int cell = 0; cell < kCells; ++cell) {
        if (cells[cell] != 0) occupied.push_back(cell);
    }
    const int from = occupied[rng.below(static_cast<int>(occupied.size()))];
    const int row = from / 9 + rng.below(5) - 2;
    const int col = from % 9 + rng.below(5) - 2;
    if (row < 0 || row > 9 || col < 0 || col > 8 || cells[row * 9 + col] != 0) return;
    cells[row * 9 + col] = cells[from];
    cells[from] = 0;
}

}  // namespace

std::string nudged(const std::string& fen, Random& rng) {
    std::vector<char> cells = placementCells(placementOf(fen));
    switch (rng.below(3)) {
        case 0:
            putOnEmptyCell(cells, rng, kCells, "rncabp"[rng.below(6)]);
            break;
        case 1:
            moveAPiece(cells, rng);
            break;
        default:
            putOnEmptyCell(cells, rng, kBlackHalfCells, "RNCP"[rng.below(4)]);
            break;
    }
    return placementFromCells(cells) + " w";
}

std::optional<Puzzle> lengthened(const Puzzle& start, uint64_t walkSeed, int steps,
                                 const ProofBudget& budget, CCGameData& scratch,
                                 MateProver& prover) {
    Random rng(walkSeed);
    Puzzle here = start;
    std::optional<Puzzle> longest;
    for (int step = 0; step < steps; ++step) {
        const std::optional<Puzzle> next =
            assessCandidate(nudged(here.fen, rng), start.style, scratch, prover, budget);
        if (!next || next->redMoves < here.redMoves) continue;
        if (next->redMoves == here.redMoves && !rng.chance(kWanderPercent)) continue;
        here = *next;
        if (here.redMoves > (longest ? longest->redMoves : start.redMoves)) longest = here;
    }
    return longest;
}

}  // namespace endgames
