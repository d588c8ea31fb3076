#pragma once

// Every sound effect of the game, by what it marks. The screens preload the
// whole list so that the first play of each is not delayed by decoding.
namespace sounds {

constexpr const char* kSelect = "audio/sound/select.wav";
constexpr const char* kMove = "audio/sound/move.wav";
constexpr const char* kCapture = "audio/sound/capture.wav";
constexpr const char* kIllegal = "audio/sound/illegal.wav";
constexpr const char* kCheck = "audio/sound/jiangju.wav";
constexpr const char* kButton = "audio/sound/button.mp3";
constexpr const char* kLose = "audio/sound/gamelose.wav";
constexpr const char* kWin = "audio/sound/gamewin.wav";
constexpr const char* kShopOpen = "audio/sound/shop_open.mp3";
constexpr const char* kShopClose = "audio/sound/shop_close.mp3";
constexpr const char* kBuying = "audio/sound/buying.mp3";
constexpr const char* kExchange = "audio/sound/exchange.mp3";

constexpr const char* kAllEffects[] = {
    kSelect, kMove, kCapture,  kIllegal,   kCheck,  kButton,
    kLose,   kWin,  kShopOpen, kShopClose, kBuying, kExchange,
};

}  // namespace sounds
