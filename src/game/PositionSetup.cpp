#include "game/PositionSetup.h"

#include <cstring>
#include <memory>

#include "engine/GameData.h"
#include "engine/Static.h"

namespace {

constexpr const char* kPieceLetters = "KABNRCPkabnrcp";

}  // namespace

bool isPieceLetter(char piece) {
    return piece != 0 && std::strchr(kPieceLetters, piece) != nullptr;
}

std::optional<PositionSetup> PositionSetup::fromFen(const std::string& fen) {
    PositionSetup setup;
    int row = 0, column = 0;
    size_t at = 0;
    for (; at < fen.size() && fen[at] != ' '; ++at) {
        const char c = fen[at];
        if (c == '/') {
            if (column != BoardPoint::kColumns) return std::nullopt;
            ++row;
            column = 0;
        } else if (c >= '1' && c <= '9') {
            column += c - '0';
        } else {
            const std::optional<BoardPoint> point = BoardPoint::at(row, column);
            if (!point || !setup.place(*point, c)) return std::nullopt;
            ++column;
        }
        if (column > BoardPoint::kColumns || row >= BoardPoint::kRows) return std::nullopt;
    }
    if (row != BoardPoint::kRows - 1 || column != BoardPoint::kColumns) return std::nullopt;
    setup.redToMove_ = !(at + 1 < fen.size() && fen[at + 1] == 'b');
    return setup;
}

PositionSetup PositionSetup::startPosition() {
    return *fromFen(CCStatic::DEFAULT_FEN);
}

bool PositionSetup::place(BoardPoint point, char piece) {
    if (!isPieceLetter(piece)) return false;
    cells_[point.cell()] = piece;
    return true;
}

void PositionSetup::remove(BoardPoint point) {
    cells_[point.cell()] = 0;
}

void PositionSetup::move(BoardPoint from, BoardPoint to) {
    if (from == to) return;
    cells_[to.cell()] = cells_[from.cell()];
    cells_[from.cell()] = 0;
}

void PositionSetup::clear() {
    cells_.fill(0);
}

std::string PositionSetup::fen() const {
    std::string text;
    for (int row = 0; row < BoardPoint::kRows; ++row) {
        if (row > 0) text += '/';
        int empty = 0;
        for (int column = 0; column < BoardPoint::kColumns; ++column) {
            const char piece = cells_[row * BoardPoint::kColumns + column];
            if (piece == 0) {
                ++empty;
                continue;
            }
            if (empty > 0) text += char('0' + empty);
            empty = 0;
            text += piece;
        }
        if (empty > 0) text += char('0' + empty);
    }
    return text + (redToMove_ ? " w" : " b");
}

// The counts first: the engine's position cannot hold more than the
// starting set, so it is only built once they pass.
PositionProblem PositionSetup::problem() const {
    PieceCounts counts = {};
    for (const char piece : cells_) {
        if (piece == 0) continue;
        const bool black = piece >= 'a';
        const unsigned char type = CCStatic::FEN_CHAR_TO_PIECE(
            static_cast<unsigned char>(black ? piece - 'a' + 'A' : piece));
        ++counts[black ? 1 : 0][type];
    }
    if (PositionProblem problem = countProblem(counts); problem.fault != PositionFault::None)
        return problem;
    const auto position = std::make_unique<CCGameData>();
    position->fromFen(fen().c_str());
    return positionProblem(*position);
}
