#pragma once

#include <string>

class RapidJsonNode;

constexpr const char* kGiftTitleGranted = "兑换成功";
constexpr const char* kGiftTitleRefused = "兑换失败";
// Shown, with the refused title, when the player sends an empty code.
constexpr const char* kGiftMessageEmptyCode = "字符串不能为空";

// The toast that tells the player how a gift request ended.
struct GiftToast {
    std::string title;
    std::string message;
};

// Takes a gift answer as the connector's gift observers receive it: on
// success adds the granted hints, takebacks and gold (positive ones only)
// to the player's profile and lists them, one line each; on refusal shows
// the server's reason.
GiftToast applyGiftAnswer(bool ok, const RapidJsonNode& answer);
