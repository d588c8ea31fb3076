#pragma once

// The pieces a side chases: the opponent's pieces it could take at once
// under the Asian rules' notion of an attack. A king or a soldier never
// chases; a king, or a soldier still on its own side of the river, is never
// chased. The capture must be legal (a pinned attacker chases nothing), and
// the target must stay unprotected once it is taken (no legal recapture on
// its square, so a screen the capture removes, a pinned protector or a king
// that would face the other king protect nothing), except that a horse or a
// cannon chases a chariot even when it is protected. A target that can take
// its attacker back, when the attacker is unprotected or worth at least as
// much, is offered an exchange or a gift, not chased.

#include <bitset>

class CCGameData;

using SquareSet = std::bitset<256>;

// The targets of the side to move; with `from`, only those of the piece on
// that square. The position is changed and restored.
SquareSet chaseTargets(CCGameData& pos, int from = 0);
// The targets of the side that has just moved (not the side to move).
SquareSet chaseTargetsOfMover(CCGameData& pos, int from = 0);
