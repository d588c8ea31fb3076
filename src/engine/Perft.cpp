#include "engine/Perft.h"

#include "engine/GameData.h"

uint64_t perft(CCGameData& pos, int depth) {
    if (depth <= 0) return 1;
    uint16_t moves[CCStatic::MAX_GEN_MOVES];
    const int count = pos.genMoves(moves);
    uint64_t nodes = 0;
    for (int i = 0; i < count; ++i) {
        if (!pos.makeMove(moves[i])) continue;
        nodes += depth == 1 ? 1 : perft(pos, depth - 1);
        pos.undoMakeMove();
    }
    return nodes;
}
