#include "screens/PuzzleTexts.h"

#include "game/Match.h"
#include "game/PuzzleProgress.h"
#include "game/SavedGame.h"
#include "ui/Language.h"

namespace {

// A number between the two translated pieces around it.
std::string numbered(const char* before, long number, const char* after) {
    const Language& language = Language::shared();
    return language.string(before) + std::to_string(number) + language.string(after);
}

}  // namespace

std::string puzzleGoalText(const Match& game) {
    if (!isPuzzleMode(game.mode())) return {};
    const int record = recordedMateMoves(game.mode(), game.ladderIndex());
    if (record == 0) return Language::shared().string("goal_win");
    return numbered("goal_mate_pre", record, "goal_mate_post");
}

std::string ladderPositionText(int32_t mode, int32_t ladderIndex) {
    const int32_t size = ladderSize(mode);
    if (size == 0) return {};
    const std::string position =
        numbered("progress_pre", ladderIndex + 1, "") + " / " + numbered("", size, "progress_post");
    if (isWholeLadderSolved(mode))
        return position + Language::shared().string("progress_all_solved");
    return position + numbered("progress_solved", solvedCount(mode), "");
}

std::string puzzleProgressText(const Match& game) {
    return ladderPositionText(game.mode(), game.ladderIndex());
}

std::string ladderProgressText(int32_t mode) {
    return ladderPositionText(mode, ladderIndexOf(mode));
}

std::string puzzleResultText(const Match& game) {
    if (!isPuzzleMode(game.mode())) return {};
    if (!game.solvedPuzzle()) return Language::shared().string("result_not_solved");
    const int played = game.redMovesPlayed();
    std::string text = numbered("result_solved_pre", played, "result_solved_post");
    const int record = recordedMateMoves(game.mode(), game.ladderIndex());
    if (record == 0) return text;
    text += numbered("result_record_pre", record, "result_record_post");
    if (played > record) text += numbered("result_try_pre", record, "result_try_post");
    return text;
}
