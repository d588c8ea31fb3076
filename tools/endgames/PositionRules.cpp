#include "PositionRules.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "engine/GameData.h"

using namespace CCStatic;

namespace endgames {

namespace {

constexpr std::array<int, 7> kStartingSet = {1, 2, 2, 2, 2, 2, 5};
constexpr std::array<const char*, 7> kPieceNames = {"king",    "advisor", "elephant", "horse",
                                                    "chariot", "cannon",  "pawn"};

// Ranks counted from the side's own back rank: 0 is the back rank, 9 the
// opponent's back rank.
int ownRank(int sq, int side) {
    const int rank = RANK_Y(sq) - RANK_TOP;
    return side == SIDE_RED ? 9 - rank : rank;
}

int fileIndex(int sq) {
    return FILE_X(sq) - FILE_LEFT;
}

bool inOwnPalace(int sq, int side) {
    const int file = fileIndex(sq);
    return ownRank(sq, side) <= 2 && file >= 3 && file <= 5;
}

bool onAdvisorPoint(int sq, int side) {
    if (!inOwnPalace(sq, side)) return false;
    const int rank = ownRank(sq, side);
    const int file = fileIndex(sq);
    return rank == 1 ? file == 4 : file != 4;
}

bool onElephantPoint(int sq, int side) {
    const int rank = ownRank(sq, side);
    const int file = fileIndex(sq);
    if (rank == 0 || rank == 4) return file == 2 || file == 6;
    return rank == 2 && (file == 0 || file == 4 || file == 8);
}

// On its own half a pawn stands on a pawn file of its start rank or of the
// rank ahead; across the river it may stand anywhere.
bool onPawnPoint(int sq, int side) {
    const int rank = ownRank(sq, side);
    if (rank >= 5) return true;
    return (rank == 3 || rank == 4) && fileIndex(sq) % 2 == 0;
}

bool onOwnPoint(int type, int sq, int side) {
    switch (type) {
        case PIECE_KING:
            return inOwnPalace(sq, side);
        case PIECE_ADVISOR:
            return onAdvisorPoint(sq, side);
        case PIECE_BISHOP:
            return onElephantPoint(sq, side);
        case PIECE_PAWN:
            return onPawnPoint(sq, side);
        default:
            return true;
    }
}

std::string squareName(int sq) {
    std::string name;
    name += static_cast<char>('a' + fileIndex(sq));
    name += static_cast<char>('0' + (RANK_BOTTOM - RANK_Y(sq)));
    return name;
}

std::string sideName(int side) {
    return side == SIDE_RED ? "red" : "black";
}

struct Census {
    std::array<std::array<int, 7>, 2> counts{};
    std::array<int, 2> king{};
    // Pawns still on their own half, by file: two on one file cannot arise.
    std::array<std::array<int, 9>, 2> homePawnsOnFile{};
};

std::string placementFault(const CCGameData& pos, Census& census) {
    for (int sq = 0; sq < 256; ++sq) {
        const int pc = pos.squares[sq];
        if (pc == 0) continue;
        const int side = (pc & 16) != 0 ? SIDE_BLACK : SIDE_RED;
        const int type = pc - SIDE_TAG(side);
        if (!onOwnPoint(type, sq, side)) {
            return sideName(side) + " " + kPieceNames[type] + " cannot stand on " + squareName(sq);
        }
        if (++census.counts[side][type] > kStartingSet[type]) {
            return sideName(side) + " has more than " + std::to_string(kStartingSet[type]) + " " +
                   kPieceNames[type] + (kStartingSet[type] > 1 ? "s" : "");
        }
        if (type == PIECE_KING) census.king[side] = sq;
        if (type == PIECE_PAWN && ownRank(sq, side) <= 4 &&
            ++census.homePawnsOnFile[side][fileIndex(sq)] > 1) {
            return sideName(side) + " has two pawns on its own half of file " +
                   static_cast<char>('a' + fileIndex(sq));
        }
    }
    for (int side : {SIDE_RED, SIDE_BLACK}) {
        if (census.counts[side][PIECE_KING] != 1) return sideName(side) + " has no king";
    }
    return {};
}

bool kingsFace(const CCGameData& pos, int redKing, int blackKing) {
    if (!SAME_FILE(redKing, blackKing)) return false;
    for (int sq = blackKing + 16; sq < redKing; sq += 16) {
        if (pos.squares[sq] != 0) return false;
    }
    return true;
}

}  // namespace

std::string positionFault(CCGameData& pos) {
    if (pos.side != SIDE_RED) return "black is to move";
    Census census;
    if (std::string fault = placementFault(pos, census); !fault.empty()) return fault;
    if (kingsFace(pos, census.king[SIDE_RED], census.king[SIDE_BLACK])) return "the kings face";
    pos.changeSide();
    const bool blackInCheck = pos.checked();
    pos.changeSide();
    if (blackInCheck) return "black, not to move, is in check";
    return {};
}

std::string placementOf(const std::string& fen) {
    if (fen.size() < 3 || fen.compare(fen.size() - 2, 2, " w") != 0) return {};
    const std::string placement = fen.substr(0, fen.size() - 2);
    std::istringstream ranks(placement);
    std::string rank;
    int count = 0;
    while (std::getline(ranks, rank, '/')) {
        int files = 0;
        for (char c : rank) {
            if (c >= '1' && c <= '9') {
                files += c - '0';
            } else if (std::string_view("KABNRCPkabnrcp").find(c) != std::string_view::npos) {
                ++files;
            } else {
                return {};
            }
        }
        if (files != 9) return {};
        ++count;
    }
    if (count != 10 || placement.back() == '/') return {};
    return placement;
}

namespace {

// Writes one rank of cells (0 where empty) as the FEN does: a run of empty
// points as its length.
template <typename Cells>
void appendRank(std::string& out, Cells first, Cells last) {
    int run = 0;
    for (; first != last; ++first) {
        if (*first == 0) {
            ++run;
            continue;
        }
        if (run > 0) out += static_cast<char>('0' + run);
        run = 0;
        out += *first;
    }
    if (run > 0) out += static_cast<char>('0' + run);
}

}  // namespace

std::vector<char> placementCells(const std::string& placement) {
    std::vector<char> cells;
    for (char c : placement) {
        if (c >= '1' && c <= '9') {
            cells.insert(cells.end(), c - '0', 0);
        } else if (c != '/') {
            cells.push_back(c);
        }
    }
    return cells;
}

std::string placementFromCells(const std::vector<char>& cells) {
    std::string out;
    for (int row = 0; row < 10; ++row) {
        if (row > 0) out += '/';
        appendRank(out, cells.begin() + row * 9, cells.begin() + row * 9 + 9);
    }
    return out;
}

std::string mirroredPlacement(const std::string& placement) {
    std::istringstream ranks(placement);
    std::string rank;
    std::string out;
    while (std::getline(ranks, rank, '/')) {
        const std::vector<char> cells = placementCells(rank);
        if (!out.empty()) out += '/';
        appendRank(out, cells.rbegin(), cells.rend());
    }
    return out;
}

std::string distinctnessKey(const std::string& fen) {
    std::string placement = placementOf(fen);
    if (placement.empty()) placement = fen.substr(0, fen.find(' '));
    return std::min(placement, mirroredPlacement(placement));
}

}  // namespace endgames
