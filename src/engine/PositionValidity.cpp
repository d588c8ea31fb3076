#include "engine/PositionValidity.h"

#include <array>

#include "engine/Attacks.h"
#include "engine/GameData.h"
#include "engine/Notation.h"

using namespace CCStatic;

namespace {

constexpr std::array<int, 7> kStartingSet = {1, 2, 2, 2, 2, 2, 5};
constexpr std::array<const char*, 7> kSingular = {"king",    "advisor", "elephant", "horse",
                                                  "chariot", "cannon",  "soldier"};
constexpr std::array<const char*, 7> kPlural = {"kings",    "advisors", "elephants", "horses",
                                                "chariots", "cannons",  "soldiers"};

const char* sideName(int side) {
    return side == SIDE_RED ? "red" : "black";
}

// Ranks and files as red sees them: rank 0 is red's back rank, file 0 red's
// left. A black piece is looked at on the mirrored square, so one set of
// rules serves both sides.
struct Point {
    int rank;
    int file;
};

Point redPoint(int side, int sq) {
    const int seen = side == SIDE_RED ? sq : SQUARE_FLIP(sq);
    return {RANK_BOTTOM - RANK_Y(seen), FILE_X(seen) - FILE_LEFT};
}

bool inPalace(Point p) {
    return p.rank <= 2 && p.file >= 3 && p.file <= 5;
}

// The five points of the palace's cross.
bool advisorPoint(Point p) {
    return inPalace(p) && (p.rank + p.file) % 2 == 1;
}

// The seven points an elephant reaches from its start, on its own half.
bool elephantPoint(Point p) {
    return p.rank <= 4 && p.rank % 2 == 0 && p.file % 2 == 0 && (p.rank + p.file) % 4 == 2;
}

// Before the river a soldier only steps forward from one of the five
// starting files; across it every point is open.
bool soldierPoint(Point p) {
    if (p.rank >= 5) return true;
    return p.rank >= 3 && p.file % 2 == 0;
}

// Why the piece cannot stand on its square, or null.
const char* misplacement(int type, Point p) {
    switch (type) {
        case PIECE_KING:
            return inPalace(p) ? nullptr : "stands outside its palace";
        case PIECE_ADVISOR:
            return advisorPoint(p) ? nullptr : "stands where an advisor never can";
        case PIECE_BISHOP:
            return elephantPoint(p) ? nullptr : "stands where an elephant never can";
        case PIECE_PAWN:
            if (p.rank < 3) return "stands behind its starting rank";
            return soldierPoint(p) ? nullptr : "stands where a soldier never comes";
        default:
            return nullptr;
    }
}

struct Census {
    PieceCounts counts = {};
    int kings[2] = {0, 0};  // the square of a king of each side, 0 for none
};

Census takeCensus(const CCGameData& pos) {
    Census census;
    for (int sq = 0; sq < 256; ++sq) {
        const int pc = pos.squares[sq];
        if (pc == 0) continue;
        const int side = pc >> 4;
        ++census.counts[side][pc & 7];
        if ((pc & 7) == PIECE_KING) census.kings[side] = sq;
    }
    return census;
}

std::string tooManyPiecesMessage(int side, int type) {
    return std::string(sideName(side)) + " has more than " + std::to_string(kStartingSet[type]) +
           " " + kPlural[type];
}

PositionProblem placementProblem(const CCGameData& pos) {
    // Before the river a soldier keeps its file, and each file starts with
    // one soldier at most.
    int homeSoldiers[2][9] = {};
    for (int sq = 0; sq < 256; ++sq) {
        const int pc = pos.squares[sq];
        if (pc == 0) continue;
        const int side = pc >> 4;
        const Point point = redPoint(side, sq);
        if (const char* why = misplacement(pc & 7, point)) {
            return {PositionFault::PieceOffItsPoints, std::string("the ") + sideName(side) + " " +
                                                          kSingular[pc & 7] + " on " +
                                                          squareToIccs(sq) + " " + why};
        }
        if ((pc & 7) == PIECE_PAWN && point.rank < 5 && ++homeSoldiers[side][point.file] > 1) {
            return {PositionFault::PieceOffItsPoints,
                    std::string(sideName(side)) + " has two soldiers before the river on file " +
                        squareToIccs(sq).substr(0, 1)};
        }
    }
    return {};
}

bool kingsFace(const CCGameData& pos, int redKing, int blackKing) {
    if (!SAME_FILE(redKing, blackKing)) return false;
    for (int sq = blackKing + 16; sq < redKing; sq += 16)
        if (pos.squares[sq] != 0) return false;
    return true;
}

}  // namespace

PositionProblem countProblem(const PieceCounts& counts) {
    for (int side : {SIDE_RED, SIDE_BLACK}) {
        const int kings = counts[side][PIECE_KING];
        if (kings == 0)
            return {PositionFault::NoKing, std::string(sideName(side)) + " has no king"};
        if (kings > 1) {
            return {PositionFault::TwoKings,
                    std::string(sideName(side)) + " has " + std::to_string(kings) + " kings"};
        }
    }
    for (int side : {SIDE_RED, SIDE_BLACK}) {
        for (int type = PIECE_ADVISOR; type <= PIECE_PAWN; ++type) {
            if (counts[side][type] > kStartingSet[type])
                return {PositionFault::TooManyPieces, tooManyPiecesMessage(side, type)};
        }
    }
    return {};
}

PositionProblem positionProblem(const CCGameData& pos) {
    const Census census = takeCensus(pos);
    if (PositionProblem problem = countProblem(census.counts); problem.fault != PositionFault::None)
        return problem;
    if (PositionProblem problem = placementProblem(pos); problem.fault != PositionFault::None)
        return problem;
    const int redKing = census.kings[SIDE_RED];
    const int blackKing = census.kings[SIDE_BLACK];
    if (kingsFace(pos, redKing, blackKing)) {
        return {PositionFault::KingsFacing, "the kings face each other with nothing between them"};
    }
    const int waiting = 1 - pos.side;
    if (CCAttacks::any(pos.board(), census.kings[waiting], waiting)) {
        return {PositionFault::SideNotToMoveInCheck, std::string(sideName(waiting)) +
                                                         " is in check with " + sideName(pos.side) +
                                                         " to move"};
    }
    return {};
}
