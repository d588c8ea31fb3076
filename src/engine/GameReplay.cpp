#include "engine/GameReplay.h"

#include "engine/GameData.h"
#include "engine/PositionValidity.h"

using namespace CCStatic;

std::unique_ptr<CCGameData> replayGame(const char* fen, const uint16_t* moves, int count,
                                       int* failedAt) {
    auto pos = std::make_unique<CCGameData>();
    if (fen == nullptr || !pos->fromFen(fen) || count < 0 || count > MAX_GAME_MOVES ||
        positionProblem(*pos).fault != PositionFault::None) {
        if (failedAt) *failedAt = -1;
        return nullptr;
    }
    pos->setIrrev();
    for (int i = 0; i < count; ++i) {
        const uint16_t move = moves[i];
        if (!IN_BOARD(SRC(move)) || !IN_BOARD(DST(move)) || !pos->legalMove(move) ||
            !pos->makeMove(move)) {
            if (failedAt) *failedAt = i;
            return nullptr;
        }
    }
    return pos;
}

std::vector<uint16_t> legalMoves(CCGameData& pos) {
    uint16_t generated[MAX_GEN_MOVES];
    const int n = pos.genMoves(generated);
    std::vector<uint16_t> legal;
    for (int i = 0; i < n; ++i) {
        if (!pos.makeMove(generated[i])) continue;
        pos.undoMakeMove();
        legal.push_back(generated[i]);
    }
    return legal;
}

std::vector<uint16_t> legalMovesFrom(const char* fen, const uint16_t* moves, int count,
                                     uint8_t square) {
    std::vector<uint16_t> from;
    const auto pos = replayGame(fen, moves, count);
    if (!pos) return from;
    for (uint16_t move : legalMoves(*pos))
        if (SRC(move) == square) from.push_back(move);
    return from;
}
