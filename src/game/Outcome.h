#pragma once

#include <cstdint>

// The two players: red moves first.
enum class Side : uint8_t { Red, Black };

constexpr Side otherSide(Side side) {
    return side == Side::Red ? Side::Black : Side::Red;
}

// How a game ended, told by the winner, not by who is watching.
enum class Outcome : uint8_t {
    Undecided,
    RedWins,
    BlackWins,
    Draw,
};

constexpr Outcome winOf(Side side) {
    return side == Side::Red ? Outcome::RedWins : Outcome::BlackWins;
}

// A draw counts as not lost: it keeps the ladder moving and offers no revive.
constexpr bool notLostBy(Side side, Outcome outcome) {
    return outcome == Outcome::Draw || outcome == winOf(side);
}
