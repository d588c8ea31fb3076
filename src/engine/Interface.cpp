#include "engine/Interface.h"

#include <cstring>

#include "engine/AsianRepetition.h"
#include "engine/Engine.h"
#include "engine/GameData.h"
#include "engine/PositionValidity.h"

using namespace CCStatic;

namespace {

CCEngine* engine = nullptr;
CCGameData* gameData = nullptr;

bool acceptableList(const uint16_t* moves, int count) {
    return count >= 0 && count <= MAX_GAME_MOVES && (count == 0 || moves != nullptr);
}

// makeMove trusts its move to obey the movement rules; anything else (a
// square off the board, an empty source) would corrupt the position.
bool movable(const CCGameData& pos, uint16_t move) {
    return IN_BOARD(SRC(move)) && IN_BOARD(DST(move)) && pos.legalMove(move);
}

// Sets `pos` up at the game's start and plays the list. A move of the list
// that cannot be played is skipped and the rest are played on the position
// reached so far. A position that cannot arise in a game is treated like an
// unreadable FEN: the search would capture a king or walk a piece off the
// board in it.
void replay(CCGameData& pos, const unsigned char* fen, const uint16_t* moves, int count) {
    pos.setupNew(fen);
    if (positionProblem(pos).fault != PositionFault::None) pos.setupNew(DEFAULT_FEN);
    for (int i = 0; i < count; ++i) {
        if (movable(pos, moves[i])) pos.makeMove(moves[i]);
    }
}

void rebuild(const unsigned char* fen, const uint16_t* moves, int count) {
    if (engine == nullptr) engine = new CCEngine();
    if (gameData == nullptr) gameData = new CCGameData();
    replay(*gameData, fen, moves, count);
}

Verdict perpetualVerdict(Perpetual play, bool moverLoses) {
    if (play == Perpetual::Check) {
        return moverLoses ? Verdict::MoverCheckedPerpetually : Verdict::OpponentCheckedPerpetually;
    }
    return moverLoses ? Verdict::MoverChasedPerpetually : Verdict::OpponentChasedPerpetually;
}

// The position has just been reached by the judged move.
Verdict asianVerdict(CCGameData& pos) {
    if (pos.isMate()) return Verdict::OpponentHasNoMove;
    // The third occurrence: two earlier ones with the same side to move.
    const RepetitionRuling ruling = judgeAsianRepetition(pos, 2);
    // The ruling's side to move is the mover's opponent.
    if (ruling.opponentLoses()) return perpetualVerdict(ruling.opponent, true);
    if (ruling.sideToMoveLoses()) return perpetualVerdict(ruling.sideToMove, false);
    if (ruling.draw()) return Verdict::RepetitionDraw;
    return pos.checked() ? Verdict::Check : Verdict::Legal;
}

}  // namespace

void CE_Create() {
    CE_Recycle();
    engine = new CCEngine();
    gameData = new CCGameData();
}

void CE_Recycle() {
    if (engine != nullptr) {
        engine->recycle();
        engine = nullptr;
    }
    if (gameData != nullptr) {
        gameData->recycle();
        gameData = nullptr;
    }
}

void CE_FenToBoard(unsigned char* board, const unsigned char* fen, const uint16_t* moves,
                   int count) {
    if (board == nullptr || !acceptableList(moves, count)) return;
    if (fen == nullptr) fen = reinterpret_cast<const unsigned char*>(DEFAULT_FEN);
    std::memset(board, '0', 256);
    int rank = RANK_TOP;
    int file = FILE_LEFT;
    for (const unsigned char* p = fen; *p != '\0' && *p != ' '; ++p) {
        const unsigned char c = *p;
        if (c == '/') {
            if (++rank > RANK_BOTTOM) break;
            file = FILE_LEFT;
        } else if (c >= '1' && c <= '9') {
            if (file < FILE_RIGHT)
                file = file + (c - '0') < FILE_RIGHT ? file + (c - '0') : FILE_RIGHT;
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            if (file <= FILE_RIGHT) board[COORD_XY(file, rank)] = c;
            ++file;
        }
    }
    for (int i = 0; i < count; ++i) {
        board[DST(moves[i])] = board[SRC(moves[i])];
        board[SRC(moves[i])] = '0';
    }
}

Verdict CE_MakeMove(const unsigned char* fen, const uint16_t* moves, int count, uint16_t move) {
    if (!acceptableList(moves, count)) return Verdict::BreaksRules;
    rebuild(fen, moves, count);
    CCGameData& pos = *gameData;
    if (!movable(pos, move)) return Verdict::BreaksRules;
    if (!pos.makeMove(move)) return Verdict::LeavesKingAttacked;
    if (pos.isMate()) return Verdict::OpponentHasNoMove;
    if (pos.checked()) return Verdict::Check;
    const int8_t status = pos.repStatus(3);
    if (status == 0) return Verdict::Legal;
    // The value is seen from the opponent, who is now to move.
    const int v = pos.repValue(status);
    if (v > WIN_VALUE) return Verdict::MoverCheckedPerpetually;
    if (v < -WIN_VALUE) return Verdict::OpponentCheckedPerpetually;
    return Verdict::RepetitionDraw;
}

Verdict CE_MakeMove(const unsigned char* fen, const uint16_t* moves, int count, uint16_t move,
                    RuleSet rules) {
    if (rules == RuleSet::Game) return CE_MakeMove(fen, moves, count, move);
    if (!acceptableList(moves, count)) return Verdict::BreaksRules;
    rebuild(fen, moves, count);
    CCGameData& pos = *gameData;
    if (!movable(pos, move)) return Verdict::BreaksRules;
    if (!pos.makeMove(move)) return Verdict::LeavesKingAttacked;
    return asianVerdict(pos);
}

int CE_BestMove(const unsigned char* fen, const uint16_t* moves, int count, long ms) {
    return CE_BestMove(fen, moves, count, ms, RuleSet::Game);
}

int CE_BestMove(const unsigned char* fen, const uint16_t* moves, int count, long ms,
                RuleSet rules) {
    if (!acceptableList(moves, count)) return 0;
    rebuild(fen, moves, count);
    SearchLimits limits = SearchLimits::forBudget(ms);
    limits.rules = rules;
    engine->startEngine(gameData, limits);
    return engine->getResult();
}

std::string CE_PositionFen(const unsigned char* fen, const uint16_t* moves, int count) {
    // A position of its own: the shared one may be in a search's hands.
    CCGameData pos;
    replay(pos, fen, moves, acceptableList(moves, count) ? count : 0);
    char text[128];
    pos.toFen(text);
    return text;
}

int CE_BestMoveOn(CCEngine& searcher, CCGameData& pos, const unsigned char* fen,
                  const uint16_t* moves, int count, const SearchLimits& limits) {
    if (!acceptableList(moves, count)) return 0;
    replay(pos, fen, moves, count);
    searcher.startEngine(&pos, limits);
    return searcher.getResult();
}

uint8_t CE_SRC(uint16_t move) {
    return SRC(move);
}
uint8_t CE_DST(uint16_t move) {
    return DST(move);
}
