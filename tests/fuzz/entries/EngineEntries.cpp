// The engine's readers: FEN text in its three readings and the check of a
// possible position, the CE_ calls with arbitrary move lists and counts,
// and game records in any notation.

#include <cstring>
#include <vector>

#include "FuzzEntries.h"
#include "FuzzInput.h"
#include "engine/FenText.h"
#include "engine/GameData.h"
#include "engine/Interface.h"
#include "engine/PositionValidity.h"
#include "engine/RecordReading.h"

namespace fuzz {

namespace {

const unsigned char* bytesOf(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.c_str());
}

// The moves after the FEN: two bytes each, little-endian, as the host's
// move arrays hold them.
std::vector<uint16_t> movesOf(const uint8_t* data, size_t size) {
    std::vector<uint16_t> moves(size / 2);
    for (size_t i = 0; i < moves.size(); ++i)
        moves[i] = static_cast<uint16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    return moves;
}

}  // namespace

// The whole input is one FEN text.
void fen(const uint8_t* data, size_t size) {
    const std::string text = splitAtNul(data, size).front();
    (void)fenProblem(text);

    static CCGameData* position = new CCGameData();
    if (position->fromFen(bytesOf(text))) {
        char back[128];
        position->toFen(back);
        (void)positionProblem(*position);
    }
    position->setupNew(bytesOf(text));

    unsigned char board[256];
    CE_FenToBoard(board, bytesOf(text), nullptr, 0);
}

// FEN NUL count-byte moves...: the count byte chooses the count the calls
// are given (the number of moves present, or a negative one); the last move
// is the one judged.
void engineMoves(const uint8_t* data, size_t size) {
    const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(data, '\0', size));
    if (nul == nullptr || nul + 1 >= data + size) return;
    const std::string text(reinterpret_cast<const char*>(data), size_t(nul - data));
    const uint8_t countByte = nul[1];
    const uint8_t* rest = nul + 2;
    std::vector<uint16_t> moves = movesOf(rest, size_t(data + size - rest));
    uint16_t judged = 0;
    if (!moves.empty()) {
        judged = moves.back();
        moves.pop_back();
    }
    const int count = countByte & 0x80 ? -1 - (countByte & 0x7f) : static_cast<int>(moves.size());

    unsigned char board[256];
    CE_FenToBoard(board, bytesOf(text), moves.data(), count);
    (void)CE_MakeMove(bytesOf(text), moves.data(), count, judged);
    (void)CE_SRC(judged);
    (void)CE_DST(judged);
}

// The whole input is one record: PGN, a move list or a FEN.
void gameRecord(const uint8_t* data, size_t size) {
    (void)readRecord(std::string_view(reinterpret_cast<const char*>(data), size));
}

}  // namespace fuzz
