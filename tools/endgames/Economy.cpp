#include "Economy.h"

#include "PositionRules.h"
#include "Puzzle.h"
#include "engine/GameData.h"

namespace endgames {

namespace {

std::string cellName(int cell) {
    // Files a-i from red's left, ranks 0-9 from red's back rank, as the
    // position rules name squares.
    std::string name(1, static_cast<char>('a' + cell % 9));
    name += std::to_string(9 - cell / 9);
    return name;
}

std::string pieceName(const std::string& fen, int cell) {
    std::string name(1, placementCells(placementOf(fen))[cell]);
    name += " on ";
    name += cellName(cell);
    return name;
}

// Sets the scratch position up from a FEN that must stand as a position.
bool standsAsPosition(const std::string& fen, CCGameData& pos) {
    if (!pos.fromFen(fen.c_str())) return false;
    pos.setIrrev();
    return positionFault(pos).empty();
}

}  // namespace

std::vector<int> pieceCells(const std::string& fen, bool red) {
    const std::vector<char> cells = placementCells(placementOf(fen));
    std::vector<int> found;
    for (int cell = 0; cell < static_cast<int>(cells.size()); ++cell) {
        const char c = cells[cell];
        if (c == 0 || c == 'K' || c == 'k') continue;
        if ((c >= 'A' && c <= 'Z') == red) found.push_back(cell);
    }
    return found;
}

std::string withoutPieceAt(const std::string& fen, int cell) {
    std::vector<char> cells = placementCells(placementOf(fen));
    cells[cell] = 0;
    return placementFromCells(cells) + " w";
}

EconomyVerdict spareRedPiece(const std::string& fen, int redMoves, CCGameData& pos,
                             MateProver& prover, uint64_t nodeBudget) {
    for (int cell : pieceCells(fen, true)) {
        const std::string reduced = withoutPieceAt(fen, cell);
        // A piece whose removal leaves no position (the kings would face,
        // black would stand in check) is needed where it is.
        if (!standsAsPosition(reduced, pos)) continue;
        prover.forget();
        // Checks alone find most spare pieces at a fraction of the cost.
        Proof proof = prover.prove(pos, redMoves, MateScope::ChecksOnly, nodeBudget);
        if (proof != Proof::Mate)
            proof = prover.prove(pos, redMoves, MateScope::AllMoves, nodeBudget);
        if (proof == Proof::Unknown) return {Proof::Unknown, {}, pieceName(fen, cell)};
        if (proof == Proof::Mate) return {Proof::Mate, reduced, pieceName(fen, cell)};
    }
    return {Proof::NoMate, {}, {}};
}

EconomyVerdict idleBlackPiece(const std::string& fen, int redMoves, uint16_t firstMove,
                              CCGameData& pos, MateProver& prover, uint64_t nodeBudget) {
    const bool threatens = standsAsPosition(fen, pos) && blackThreatensMate(pos);
    for (int cell : pieceCells(fen, false)) {
        const std::string reduced = withoutPieceAt(fen, cell);
        // Without it black would stand in check or lose the threat it makes:
        // it shields its king or carries black's threat.
        if (!standsAsPosition(reduced, pos) || (threatens && !blackThreatensMate(pos))) continue;
        prover.forget();
        if (redMoves > 1 &&
            prover.prove(pos, redMoves - 1, MateScope::ChecksOnly, nodeBudget) == Proof::Mate) {
            continue;
        }
        const Proof first =
            prover.proveMove(pos, firstMove, redMoves, MateScope::AllMoves, nodeBudget);
        if (first == Proof::Unknown) return {Proof::Unknown, {}, pieceName(fen, cell)};
        if (first == Proof::NoMate) continue;
        const Proof sooner = redMoves > 1
                                 ? prover.prove(pos, redMoves - 1, MateScope::AllMoves, nodeBudget)
                                 : Proof::NoMate;
        if (sooner == Proof::Unknown) return {Proof::Unknown, {}, pieceName(fen, cell)};
        if (sooner == Proof::NoMate) return {Proof::Mate, reduced, pieceName(fen, cell)};
    }
    return {Proof::NoMate, {}, {}};
}

}  // namespace endgames
