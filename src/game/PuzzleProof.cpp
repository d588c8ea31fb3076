#include "game/PuzzleProof.h"

#include "game/PuzzleProgress.h"
#include "game/StartingPositions.h"

ProofReach puzzleProofReach(int32_t mode, int32_t ladderIndex, int redMovesPlayed, long budgetMs) {
    if (!isPuzzleMode(mode)) return {};
    ProofReach reach;
    reach.nodeBudget = static_cast<uint64_t>(budgetMs) * kProofNodesPerMs;
    const int record = recordedMateMoves(mode, ladderIndex);
    if (record == 0) {
        reach.redMoves = kUnrecordedProofMoves;
        return reach;
    }
    reach.redMoves = record - redMovesPlayed;
    if (kSeniorMates[ladderIndex].checksOnly) reach.scope = MateScope::ChecksOnly;
    return reach;
}
