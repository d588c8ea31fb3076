#include "game/GameManager.h"

#include <algorithm>
#include <limits>

#include "game/StartingPositions.h"
#include "runtime/Log.h"
#include "runtime/Settings.h"

namespace {

int32_t read(const char* key, int32_t fallback) {
    return rt::settings().getInt(key, fallback);
}

void write(const char* key, int32_t value) {
    rt::settings().setInt(key, value);
}

// Counters saturate rather than wrap: a wrapped gold or score would turn a
// rich profile into a debt.
int32_t clampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t saturatingSum(int32_t a, int64_t b) {
    return clampToInt32(a + b);
}

void add(const char* key, int32_t fallback, int64_t n) {
    write(key, saturatingSum(read(key, fallback), n));
}

void reduceToZero(const char* key, int32_t fallback, int32_t n) {
    write(key, clampToInt32(std::max<int64_t>(int64_t{read(key, fallback)} - n, 0)));
}

// A ladder position outside its ladder (a damaged or hand-edited store)
// starts the ladder over, in the store too: the title and the next advance
// then count from the first position, not from the stored number.
int32_t ladderIndex(const char* key, int32_t size, const char* ladder) {
    const int32_t index = read(key, 0);
    if (index >= 0 && index < size) return index;
    rt::log("ladder index %d of the %s ladder is outside 0-%d; starting at 0", index, ladder,
            size - 1);
    write(key, 0);
    return 0;
}

}  // namespace

bool GameManager::change(const std::function<void()>& writes) {
    return rt::settings().change(writes);
}

bool GameManager::canSave() const {
    return rt::settings().canSave();
}

int32_t GameManager::getScore() const {
    return read(kStrScore, kInitScore);
}
void GameManager::addScore(int32_t n) {
    add(kStrScore, kInitScore, n);
}

int32_t GameManager::getGold() const {
    return read(kStrGold, kInitGold);
}
void GameManager::addGold(int32_t n) {
    add(kStrGold, kInitGold, n);
}
namespace {

std::string creditKey(const std::string& purchase) {
    return "str_credited_" + purchase;
}

}  // namespace

bool GameManager::addPurchasedGold(int32_t n, const std::string& purchase) {
    return change([&] {
        addGold(n);
        rt::settings().setBool(creditKey(purchase), true);
    });
}

bool GameManager::isPurchaseCredited(const std::string& purchase) const {
    return rt::settings().getBool(creditKey(purchase), false);
}

void GameManager::forgetPurchaseCredit(const std::string& purchase) {
    rt::settings().setBool(creditKey(purchase), false);
}

void GameManager::reduceGold(int32_t n) {
    reduceToZero(kStrGold, kInitGold, n);
}

int32_t GameManager::getRelife() const {
    return read(kStrRelife, kInitRelife);
}
void GameManager::addRelife(int32_t n) {
    add(kStrRelife, kInitRelife, n);
}
void GameManager::reduceRelife(int32_t n) {
    reduceToZero(kStrRelife, kInitRelife, n);
}

int32_t GameManager::getHintRest() const {
    return read(kStrHint, kInitHint);
}
void GameManager::addHintRest(int32_t n) {
    add(kStrHint, kInitHint, n);
}
void GameManager::reduceHintRest(int32_t n) {
    add(kStrHint, kInitHint, -int64_t{n});
}

int32_t GameManager::getTakebackRest() const {
    return read(kStrTakeback, kInitTakeback);
}
void GameManager::addTakebackRest(int32_t n) {
    add(kStrTakeback, kInitTakeback, n);
}
void GameManager::reduceTakebackRest(int32_t n) {
    add(kStrTakeback, kInitTakeback, -int64_t{n});
}

int32_t GameManager::getGameTimes() const {
    return read(kStrGameTimes, 0);
}
void GameManager::addOneGameTimes() {
    add(kStrGameTimes, 0, 1);
}

int32_t GameManager::getEndgameBasicLevelIdx() const {
    return ladderIndex(kEndGameBasic, kInitEndgameBasic, "basic");
}

void GameManager::increaseOneEndgameBasicLevelIdx() {
    int32_t next = saturatingSum(getEndgameBasicLevelIdx(), 1);
    rt::log("当前idx = %d", next);
    if (next < kInitEndgameBasic) {
        basicLadderDone = false;
    } else {
        setIsUnlockEndgameSenior(true);
        rt::settings().setBool(kEndGameBasicSolved, true);
        basicLadderDone = true;
        next = 0;
    }
    write(kEndGameBasic, next);
}

int32_t GameManager::getEndLevelIdx() const {
    // The closing empty entry is not a position.
    return ladderIndex(kEndGame, kInitEndgameSenior - 1, "senior");
}
void GameManager::updateEndLevelIdx(int32_t n) {
    write(kEndGame, n);
}

bool GameManager::isBasicLadderSolved() const {
    return rt::settings().getBool(kEndGameBasicSolved, false);
}

void GameManager::increameOneEndLevelIdx() {
    const int32_t next = saturatingSum(getEndLevelIdx(), 1);
    if (next >= kInitEndgameSenior - 1) rt::settings().setBool(kEndGameSolved, true);
    updateEndLevelIdx(next < kInitEndgameSenior - 1 ? next : 0);
}

bool GameManager::isSeniorLadderSolved() const {
    return rt::settings().getBool(kEndGameSolved, false);
}

bool GameManager::getIsUnlockEndgameSenior() const {
    return rt::settings().getBool(kUnlockEndgameSenior, false);
}
void GameManager::setIsUnlockEndgameSenior(bool unlocked) {
    rt::settings().setBool(kUnlockEndgameSenior, unlocked);
}
