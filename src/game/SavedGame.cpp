#include "game/SavedGame.h"

#include "engine/GameData.h"
#include "engine/GameReplay.h"
#include "game/EntryFields.h"
#include "game/GameManager.h"
#include "game/GameMode.h"
#include "game/Match.h"
#include "game/MatchEngine.h"
#include "game/ModeLocks.h"
#include "game/PuzzleProgress.h"
#include "game/StartingPositions.h"
#include "runtime/Log.h"
#include "runtime/Settings.h"

namespace {

constexpr std::string_view kVersion = "1";

// A saved game is only written while undecided, so a last move that decides
// is a damaged or foreign store.
bool decidedByItsLastMove(const SavedGame& game) {
    std::vector<uint16_t> before = game.moves;
    const uint16_t last = before.back();
    before.pop_back();
    switch (judgeMove(game.fen, before, last)) {
        case Verdict::OpponentCheckedPerpetually:
        case Verdict::MoverCheckedPerpetually:
        case Verdict::OpponentChasedPerpetually:
        case Verdict::MoverChasedPerpetually:
        case Verdict::RepetitionDraw:
        case Verdict::OpponentHasNoMove:
            return true;
        default:
            return false;
    }
}

// A ladder's game may be a replay of a position solved before, so any
// position the player has reached is a start; other modes have one.
bool startsWhereThePlayerMayPlay(const SavedGame& game) {
    const int32_t index = game.ladderIndex;
    const bool reached = ladderSize(game.mode) == 0 ? index == 0
                                                    : index >= 0 && index < ladderSize(game.mode) &&
                                                          (index <= ladderIndexOf(game.mode) ||
                                                           isWholeLadderSolved(game.mode));
    return reached && game.fen == startingFen(game.mode, index, index);
}

bool readSideAndPractice(std::string_view side, std::string_view practice, SavedGame& game) {
    int32_t value = 0;
    if (!readEntryNumber(side, value) || value < 0 || value > static_cast<int>(PlayerSide::Both))
        return false;
    if (practice != "0" && practice != "1") return false;
    game.side = static_cast<PlayerSide>(value);
    game.practice = practice == "1";
    return true;
}

}  // namespace

int32_t ladderIndexOf(int32_t mode) {
    const GameManager& profile = GameManager::shared();
    if (mode == kModeEndGameBasic) return profile.getEndgameBasicLevelIdx();
    if (mode == kModeEndGameSenior) return profile.getEndLevelIdx();
    return 0;
}

bool sideFitsMode(PlayerSide side, int32_t mode) {
    if (mode == kModeTwoPlayers) return side == PlayerSide::Both;
    if (isFullGameMode(mode)) return side == PlayerSide::Red || side == PlayerSide::Black;
    return side == PlayerSide::Red;
}

bool hasSavedGame() {
    return !rt::settings().getString(kSavedGameKey, "").empty();
}

std::string savedGameText(const SavedGame& game) {
    return std::string(kVersion) + ";" + std::to_string(game.mode) + ";" +
           std::to_string(game.ladderIndex) + ";" + std::to_string(game.seconds) + ";" + game.fen +
           ";" + iccsListText(game.moves) + ";" + std::to_string(static_cast<int>(game.side)) +
           ";" + (game.practice ? "1" : "0");
}

std::optional<SavedGame> readSavedGame(std::string_view text, std::string& why) {
    const std::vector<std::string_view> parts = entryFields(text, ';');
    if ((parts.size() != 6 && parts.size() != 8) || parts[0] != kVersion) {
        why = "not a saved game of this version";
        return std::nullopt;
    }
    SavedGame game;
    if (!readEntryNumber(parts[1], game.mode) || !readEntryNumber(parts[2], game.ladderIndex) ||
        !readEntryNumber(parts[3], game.seconds) || game.seconds < 0) {
        why = "unreadable mode, ladder position or time";
        return std::nullopt;
    }
    game.fen = parts[4];
    std::string bad;
    auto moves = readIccsList(parts[5], bad);
    if (!moves) {
        why = "unreadable move \"" + bad + "\"";
        return std::nullopt;
    }
    game.moves = std::move(*moves);
    if (parts.size() == 8 && !readSideAndPractice(parts[6], parts[7], game)) {
        why = "unreadable side or practice mark";
        return std::nullopt;
    }
    return game;
}

void storeSavedGame(const SavedGame& game) {
    rt::settings().setString(kSavedGameKey, savedGameText(game));
}

void forgetSavedGame() {
    if (hasSavedGame()) rt::settings().setString(kSavedGameKey, "");
}

std::optional<SavedGame> loadSavedGame() {
    const std::string text = rt::settings().getString(kSavedGameKey, "");
    if (text.empty()) return std::nullopt;
    std::string why;
    std::optional<SavedGame> game = readSavedGame(text, why);
    if (game && (game->mode < kModePrimary || game->mode > kModeTwoPlayers))
        why = "unknown mode " + std::to_string(game->mode);
    else if (game && !sideFitsMode(game->side, game->mode))
        why = "its side is not one its mode is played by";
    else if (game && game->practice && isPuzzleMode(game->mode))
        why = "an endgame is played from its own position";
    else if (game && game->moves.empty())
        why = "no move was played";
    else if (game && !game->practice && !startsWhereThePlayerMayPlay(*game))
        why = "its start is not the position of its mode";
    else if (game && game->moves.size() >= static_cast<size_t>(kMaxGamePlies))
        why = "the game is full";
    else if (game && !isModeUnlocked(game->mode))
        why = "its mode is locked";
    int failedAt = 0;
    if (game && why.empty() &&
        !replayGame(game->fen.c_str(), game->moves.data(), static_cast<int>(game->moves.size()),
                    &failedAt))
        why = failedAt < 0 ? "its start is not a position of a game"
                           : "move " + std::to_string(failedAt + 1) + " cannot be played";
    else if (game && why.empty() && decidedByItsLastMove(*game))
        why = "the game is over";
    if (!game || !why.empty()) {
        rt::log("saved game dropped: %s", why.c_str());
        forgetSavedGame();
        return std::nullopt;
    }
    return game;
}
