#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/Singlton.h"

// Keys of the player's profile in the settings store. Their texts are stored
// on players' devices, so they never change.
constexpr const char* kStrScore = "str_scores";
constexpr const char* kStrGold = "str_golds";
constexpr const char* kStrRelife = "str_relife";
constexpr const char* kStrHint = "str_hint";
constexpr const char* kStrTakeback = "str_takeback";
constexpr const char* kStrGameTimes = "str_game_times";
constexpr const char* kEndGameBasic = "str_end_game_basic";
constexpr const char* kEndGame = "str_end_game";
constexpr const char* kUnlockEndgameSenior = "str_unlock_endgame_senior";
// Whether a ladder has been played through to its end once.
constexpr const char* kEndGameBasicSolved = "str_end_game_basic_solved";
constexpr const char* kEndGameSolved = "str_end_game_solved";

// What a new profile starts with.
constexpr int32_t kInitScore = 1000;
constexpr int32_t kInitGold = 1000;
constexpr int32_t kInitRelife = 5;
constexpr int32_t kInitHint = 10;
constexpr int32_t kInitTakeback = 10;

// The player's profile. Every value lives in the settings store and is read
// from it on each access, so whatever one screen writes every other screen
// sees at once; only the two hand-over values between screens live here.
class GameManager : public Singlton<GameManager> {
public:
    // What the player sees as one change (a purchase, a grant, the booking
    // of a game's result) is saved whole or not at all. True when saved.
    bool change(const std::function<void()>& writes);
    // Whether the profile can be saved now. Purchases are refused while it
    // cannot, so that nothing bought lives in memory only.
    bool canSave() const;

    int32_t getScore() const;
    void addScore(int32_t n);

    int32_t getGold() const;
    void addGold(int32_t n);
    // Gold paid for by a store purchase, saved together with the record
    // that this purchase (the store's token for it, else its product id)
    // has been credited, so that a crash between the credit and the store's
    // consumption cannot credit it twice. True when saved.
    bool addPurchasedGold(int32_t n, const std::string& purchase);
    bool isPurchaseCredited(const std::string& purchase) const;
    // A new purchase of that product starts: a record kept by product id
    // (a store without tokens) belongs to the last one, which is settled.
    void forgetPurchaseCredit(const std::string& purchase);
    void reduceGold(int32_t n);

    int32_t getRelife() const;
    void addRelife(int32_t n);
    void reduceRelife(int32_t n);

    int32_t getHintRest() const;
    void addHintRest(int32_t n);
    void reduceHintRest(int32_t n);

    int32_t getTakebackRest() const;
    void addTakebackRest(int32_t n);
    void reduceTakebackRest(int32_t n);

    int32_t getGameTimes() const;
    void addOneGameTimes();

    // The ladder positions; one outside its ladder is set back to 0.
    int32_t getEndgameBasicLevelIdx() const;
    // Moves to the next basic position; past the last one the ladder starts
    // over, is solved and the senior ladder opens for good (basicLadderDone
    // tells).
    void increaseOneEndgameBasicLevelIdx();
    bool isBasicLadderSolved() const;

    int32_t getEndLevelIdx() const;
    void updateEndLevelIdx(int32_t n);
    // Moves to the next senior position, wrapping before the empty last
    // entry, after which the ladder is solved.
    void increameOneEndLevelIdx();
    bool isSeniorLadderSolved() const;

    bool getIsUnlockEndgameSenior() const;
    void setIsUnlockEndgameSenior(bool unlocked);

    // Which group of modes the main menu opened the map on.
    int32_t gameType = 0;
    // Whether the last basic-ladder advance wrapped the ladder.
    bool basicLadderDone = false;
};
