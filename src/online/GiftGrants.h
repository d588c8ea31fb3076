#pragma once

#include <string>

class RapidJsonNode;

// The toast that tells the player how a gift request ended, in the language
// in use.
struct GiftToast {
    std::string title;
    std::string message;
    bool granted = false;
};

// The refused toast with the text of a language key (`fallback` when the
// language in use has none).
GiftToast giftRefused(const char* messageKey, const char* fallback);
// What an empty code is told.
GiftToast giftRefusedForAnEmptyCode();
// A grant already made once: its title, and no lines.
GiftToast giftGrantedBefore();

// Takes a gift answer as the connector's gift observers receive it: on
// success adds the granted hints, takebacks and gold (positive ones only)
// to the player's profile and lists them, one line each; on refusal shows
// the server's reason when it is written in the language in use, else the
// language's own line for the server's answer code.
GiftToast applyGiftAnswer(bool ok, const RapidJsonNode& answer);
