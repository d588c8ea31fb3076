#pragma once

// Every game that ends, booked or not, goes into the player's library: a
// game decided on the board, given up, agreed drawn, or left unfinished and
// booked as lost when another began.

#include <cstdint>
#include <string>
#include <vector>

#include "game/Outcome.h"
#include "game/PlayerSide.h"

struct FinishedGame {
    int32_t mode = 0;
    PlayerSide side = PlayerSide::Red;
    Outcome outcome = Outcome::Undecided;
    std::string fen;
    std::vector<uint16_t> moves;
};

// Added under the rules chosen now, dated by the library; runs inside the
// caller's change of the profile when there is one. Gives the library's id.
int32_t keepFinishedGame(const FinishedGame& game);

// "1-0", "0-1", "1/2-1/2", or "*" while undecided, as PGN writes them.
const char* outcomeResultText(Outcome outcome);
