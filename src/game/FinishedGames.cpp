#include "game/FinishedGames.h"

#include "game/GameLibrary.h"
#include "game/RuleChoice.h"

const char* outcomeResultText(Outcome outcome) {
    switch (outcome) {
        case Outcome::RedWins:
            return "1-0";
        case Outcome::BlackWins:
            return "0-1";
        case Outcome::Draw:
            return "1/2-1/2";
        case Outcome::Undecided:
            break;
    }
    return "*";
}

int32_t keepFinishedGame(const FinishedGame& game) {
    LibraryGame entry;
    entry.mode = game.mode;
    entry.side = game.side;
    entry.result = outcomeResultText(game.outcome);
    entry.rules = std::string(ruleSetName(chosenRules()));
    entry.fen = game.fen;
    entry.moves = game.moves;
    return addToLibrary(std::move(entry));
}
