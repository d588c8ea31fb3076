#pragma once

#include <cstdint>
#include <string>

class Match;

// The lines that present an endgame as a puzzle, in the language in use;
// empty outside the endgames (and the progress outside the ladders).

// What red is to do: "红先 5 步杀" from the recorded mate, else "红先胜".
std::string puzzleGoalText(const Match& game);
// A ladder position and the ladder's count: "第 37 / 3599 局 · 已解 36", or
// "… · 全部解出" once the ladder was played through.
std::string ladderPositionText(int32_t mode, int32_t ladderIndex);
// The position of the game on the board.
std::string puzzleProgressText(const Match& game);
// A ladder on the map: the position it plays next.
std::string ladderProgressText(int32_t mode);
// The finished game: solved in how many moves against the record, a hint
// to try for the record when it took more, or not solved.
std::string puzzleResultText(const Match& game);
