#pragma once

// How far the proofs of a puzzle's line reach in a game (engine/ProvenLine.h):
// the ladders and the classical endgames play the proven line where it
// reaches, every other game is the engine's alone.

#include <cstdint>

#include "engine/ProvenLine.h"

// The red moves a proof looks ahead where no mate length is recorded (the
// basic ladder, the classical endgames): each basic position mates within it.
inline constexpr int kUnrecordedProofMoves = 5;
// Proof nodes per millisecond of the move's time budget. The proof gets
// half the budget and the search, when the proof does not reach, the other
// half; the figure keeps the proof within its half on a slow machine
// (bench/README.md).
inline constexpr uint64_t kProofNodesPerMs = 200;

// The reach for the move after `redMovesPlayed` red moves of a game of
// `mode` at `ladderIndex`, whose engine moves take `budgetMs`: the red
// moves left of the recorded mate, under the scope it was proven in.
ProofReach puzzleProofReach(int32_t mode, int32_t ladderIndex, int redMovesPlayed, long budgetMs);
