#pragma once

// The helps a board gives beyond the rules: dots on the legal destinations
// of the selected piece, the last move's marks kept while a piece is
// selected, a sign when a king is in check, and the final position held a
// moment before the result. Each is a switch of the option panel, kept in
// the settings store under these keys and on until the player turns it off.
constexpr const char* kAidMoveDots = "aid_move_dots";
constexpr const char* kAidLastMove = "aid_last_move";
constexpr const char* kAidCheckSign = "aid_check_sign";
constexpr const char* kAidFinalHold = "aid_final_hold";

// How a hint is given: "play" (played at once, the first choice) or
// "show" (its piece selected with an arrow to its destination, so a tap
// there or on the piece plays it and any other move may be played
// instead). A choice of the option panel.
constexpr const char* kHintChoice = "hint_mode";
bool hintShownFirst();

// Whether the board of two players turns after each move to face the side
// to move: "stays" (red at the bottom, the first choice) or "turns". A
// choice of the option panel.
constexpr const char* kTurnBoardChoice = "turn_board";
bool boardTurnsToMover();

// How long the final position stays before the result comes in.
constexpr float kFinalHoldSeconds = 1.5f;

bool boardAidOn(const char* key);
