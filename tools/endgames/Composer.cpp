#include "Composer.h"

#include <vector>

#include "PositionRules.h"
#include "Random.h"

namespace endgames {

namespace {

// The share of candidates with a sparse guard and attack, in percent.
constexpr int kSparsePercent = 40;

// The chance, in percent, that black keeps a chariot across the river in a
// quiet-move candidate.
constexpr int kQuietCounterplayPercent = 35;

// Rows and columns as the FEN writes them: row 0 is black's back rank.
struct Cell {
    int row;
    int col;
};

class Board {
public:
    bool empty(Cell c) const { return cells_[index(c)] == 0; }
    void put(Cell c, char piece) { cells_[index(c)] = piece; }
    std::string fen() const { return placementFromCells(cells_) + " w"; }

private:
    static int index(Cell c) { return c.row * 9 + c.col; }

    std::vector<char> cells_ = std::vector<char>(90, 0);
};

// Places `piece` on a free cell chosen from `cells`; false when none is free.
bool placeOn(Board& board, Random& rng, const std::vector<Cell>& cells, char piece) {
    for (int attempt = 0; attempt < 12; ++attempt) {
        const Cell c = cells[rng.below(static_cast<int>(cells.size()))];
        if (board.empty(c)) {
            board.put(c, piece);
            return true;
        }
    }
    return false;
}

std::vector<Cell> area(int rowFrom, int rowTo, int colFrom, int colTo) {
    std::vector<Cell> cells;
    for (int row = rowFrom; row <= rowTo; ++row) {
        for (int col = colFrom; col <= colTo; ++col) cells.push_back({row, col});
    }
    return cells;
}

const std::vector<Cell> kBlackAdvisorPoints = {{0, 3}, {0, 5}, {1, 4}, {2, 3}, {2, 5}};
const std::vector<Cell> kBlackElephantPoints = {{0, 2}, {0, 6}, {2, 0}, {2, 4},
                                                {2, 8}, {4, 2}, {4, 6}};
const std::vector<Cell> kRedAdvisorPoints = {{9, 3}, {9, 5}, {8, 4}, {7, 3}, {7, 5}};
const std::vector<Cell> kRedElephantPoints = {{9, 2}, {9, 6}, {7, 0}, {7, 4},
                                              {7, 8}, {5, 2}, {5, 6}};

// A weighted pick: weights[i] is the chance of i in parts of their sum.
int pick(Random& rng, std::initializer_list<int> weights) {
    int total = 0;
    for (int w : weights) total += w;
    int roll = rng.below(total);
    int index = 0;
    for (int w : weights) {
        if (roll < w) return index;
        roll -= w;
        ++index;
    }
    return index - 1;
}

void placeKings(Board& board, Random& rng) {
    const int redRow = 9 - pick(rng, {70, 22, 8});
    board.put({redRow, 3 + rng.below(3)}, 'K');
    const int blackRow = pick(rng, {40, 42, 18});
    board.put({blackRow, 3 + rng.below(3)}, 'k');
}

// Black's pressure on red's palace: the threat that forces red to attack.
// Pawns stop short of red's back rank, where a game seldom leaves them.
void placeBlackThreat(Board& board, Random& rng) {
    const int pawns = pick(rng, {15, 40, 30, 15});
    for (int i = 0; i < pawns; ++i) placeOn(board, rng, area(7, 8, 2, 6), 'p');
    const int rooks = pick(rng, {30, 50, 20});
    for (int i = 0; i < rooks; ++i) placeOn(board, rng, area(5, 9, 0, 8), 'r');
    if (rng.chance(30)) placeOn(board, rng, area(5, 9, 0, 8), 'n');
    if (rng.chance(30)) placeOn(board, rng, area(4, 9, 0, 8), 'c');
}

// Black's counterplay where red is to find a quiet move: a threat at once
// would leave red no time for one.
void placeBlackCounterplay(Board& board, Random& rng) {
    if (rng.chance(kQuietCounterplayPercent)) placeOn(board, rng, area(5, 9, 0, 8), 'r');
}

// Black's defenders around its own king; a sparse guard leaves the long
// mates within reach of a full-width proof.
void placeBlackGuard(Board& board, Random& rng, bool sparse) {
    const int advisors = sparse ? pick(rng, {50, 40, 10}) : pick(rng, {30, 40, 30});
    for (int i = 0; i < advisors; ++i) placeOn(board, rng, kBlackAdvisorPoints, 'a');
    const int elephants = sparse ? pick(rng, {60, 30, 10}) : pick(rng, {35, 40, 25});
    for (int i = 0; i < elephants; ++i) placeOn(board, rng, kBlackElephantPoints, 'b');
    const int pieces = sparse ? pick(rng, {75, 25, 0}) : pick(rng, {50, 35, 15});
    for (int i = 0; i < pieces; ++i) {
        const char piece = "rnc"[rng.below(3)];
        placeOn(board, rng, area(0, 4, 0, 8), piece);
    }
    if (rng.chance(20)) {
        const int col = 2 * rng.below(5);
        placeOn(board, rng, {{3, col}, {4, col}}, 'p');
    }
}

// Red's attack: two to five pieces aimed at black's palace.
void placeRedAttack(Board& board, Random& rng, bool sparse) {
    const int attackers = 2 + (sparse ? pick(rng, {50, 40, 10, 0}) : pick(rng, {30, 35, 25, 10}));
    int counts[4] = {};
    for (int i = 0; i < attackers; ++i) {
        const int type = pick(rng, {30, 26, 24, 20});
        const int limit = type == 3 ? 5 : 2;
        if (counts[type] == limit) continue;
        ++counts[type];
        switch (type) {
            case 0:
                placeOn(board, rng, area(0, 5, 0, 8), 'R');
                break;
            case 1:
                placeOn(board, rng, area(0, 4, 0, 8), 'N');
                break;
            case 2:
                placeOn(board, rng, area(0, 7, 0, 8), 'C');
                break;
            default:
                placeOn(board, rng, area(0, 3, 1, 7), 'P');
                break;
        }
    }
    if (rng.chance(12)) placeOn(board, rng, kRedAdvisorPoints, 'A');
    if (rng.chance(12)) placeOn(board, rng, kRedElephantPoints, 'B');
}

}  // namespace

Candidate composeCandidate(uint64_t seed, uint64_t index) {
    Random rng(seed * 0x100000001B3ull + index);
    rng.next();
    Board board;
    const CandidateStyle style =
        index % kQuietEvery == 0 ? CandidateStyle::Quiet : CandidateStyle::Pressing;
    // Quiet-move puzzles are proven over every red move at every turn; a
    // sparse guard and attack keep that proof within its budget.
    const bool sparse = rng.chance(kSparsePercent) || style == CandidateStyle::Quiet;
    placeKings(board, rng);
    if (style == CandidateStyle::Quiet) {
        placeBlackCounterplay(board, rng);
    } else {
        placeBlackThreat(board, rng);
    }
    placeBlackGuard(board, rng, sparse);
    placeRedAttack(board, rng, sparse);
    return {board.fen(), style};
}

}  // namespace endgames
