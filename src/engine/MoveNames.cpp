#include "engine/MoveNames.h"

#include <algorithm>
#include <array>

#include "engine/GameData.h"
#include "engine/GameReplay.h"

using namespace CCStatic;

namespace {

constexpr std::array<const char*, 7> kRedPieces = {"帅", "仕", "相", "马", "车", "炮", "兵"};
constexpr std::array<const char*, 7> kBlackPieces = {"将", "士", "象", "马", "车", "炮", "卒"};
constexpr std::array<char, 7> kWxfLetters = {'K', 'A', 'E', 'H', 'R', 'C', 'P'};
constexpr std::array<const char*, 10> kChineseNumerals = {"",   "一", "二", "三", "四",
                                                          "五", "六", "七", "八", "九"};
constexpr std::array<const char*, 10> kFullWidthDigits = {"",   "１", "２", "３", "４",
                                                          "５", "６", "７", "８", "９"};

struct Mover {
    int side;
    int type;
    int src;
    int dst;
};

// Files are counted from the mover's right: red's right is the highest file.
int fileNumber(int side, int sq) {
    return side == SIDE_RED ? FILE_RIGHT - FILE_X(sq) + 1 : FILE_X(sq) - FILE_LEFT + 1;
}

// Positive when the square lies further toward the opponent than from.
int ranksForward(int side, int from, int to) {
    return side == SIDE_RED ? RANK_Y(from) - RANK_Y(to) : RANK_Y(to) - RANK_Y(from);
}

bool movesAlongLines(int type) {
    return type == PIECE_KING || type == PIECE_ROOK || type == PIECE_CANNON || type == PIECE_PAWN;
}

// The squares of the mover's kind on one file, the front one first.
std::vector<int> onFile(const CCGameData& pos, const Mover& m, int file) {
    std::vector<int> squares;
    const int pc = SIDE_TAG(m.side) + m.type;
    for (int rank = RANK_TOP; rank <= RANK_BOTTOM; ++rank) {
        const int sq = COORD_XY(file, rank);
        if (pos.squares[sq] == pc) squares.push_back(sq);
    }
    if (m.side == SIDE_BLACK) std::reverse(squares.begin(), squares.end());
    return squares;
}

// How many files hold two or more soldiers of the mover's side.
int filesWithTandemPawns(const CCGameData& pos, const Mover& m) {
    int files = 0;
    for (int file = FILE_LEFT; file <= FILE_RIGHT; ++file)
        if (onFile(pos, m, file).size() >= 2) ++files;
    return files;
}

// Where the piece stands among its tandem, and how many there are.
struct Tandem {
    int index = 0;
    int size = 1;
    bool severalFiles = false;
};

Tandem tandemOf(const CCGameData& pos, const Mover& m) {
    Tandem t;
    if (m.type == PIECE_ADVISOR || m.type == PIECE_BISHOP || m.type == PIECE_KING) return t;
    const std::vector<int> file = onFile(pos, m, FILE_X(m.src));
    t.size = static_cast<int>(file.size());
    t.index = static_cast<int>(std::find(file.begin(), file.end(), m.src) - file.begin());
    t.severalFiles = m.type == PIECE_PAWN && t.size >= 2 && filesWithTandemPawns(pos, m) > 1;
    return t;
}

char action(const Mover& m, char forward, char back, char sideways) {
    const int ahead = ranksForward(m.side, m.src, m.dst);
    return ahead > 0 ? forward : ahead < 0 ? back : sideways;
}

// The closing number: ranks travelled along a file, else the file reached.
int closingNumber(const Mover& m) {
    const int ahead = ranksForward(m.side, m.src, m.dst);
    if (movesAlongLines(m.type) && ahead != 0) return ahead < 0 ? -ahead : ahead;
    return fileNumber(m.side, m.dst);
}

const char* chineseNumber(int side, int n) {
    return side == SIDE_RED ? kChineseNumerals[n] : kFullWidthDigits[n];
}

// 前/后 for two, 前/中/后 for three, 一/二/三/四/五 for more.
const char* chinesePlace(const Tandem& t) {
    if (t.size == 2) return t.index == 0 ? "前" : "后";
    if (t.size == 3) return t.index == 0 ? "前" : t.index == 1 ? "中" : "后";
    return kChineseNumerals[t.index + 1];
}

std::string chineseName(const Mover& m, const Tandem& t) {
    const char* piece = (m.side == SIDE_RED ? kRedPieces : kBlackPieces)[m.type];
    std::string text;
    if (t.size < 2) {
        text = std::string(piece) + chineseNumber(m.side, fileNumber(m.side, m.src));
    } else if (t.severalFiles) {
        text = std::string(chinesePlace(t)) + chineseNumber(m.side, fileNumber(m.side, m.src));
    } else {
        text = std::string(chinesePlace(t)) + piece;
    }
    const char act = action(m, 'f', 'b', 's');
    text += act == 'f' ? "进" : act == 'b' ? "退" : "平";
    return text + chineseNumber(m.side, closingNumber(m));
}

// The two characters before the action: letter and file, or the tandem
// marks (+ front, - rear, ++ and -- the outermost of four or five, the
// file for a middle soldier).
std::string wxfPrefix(const Mover& m, const Tandem& t) {
    const char letter = kWxfLetters[m.type];
    const char file = static_cast<char>('0' + fileNumber(m.side, m.src));
    if (t.size < 2) return {letter, file};
    const int fromRear = t.size - 1 - t.index;
    const char first = t.severalFiles ? file : letter;
    if (t.size >= 4 && t.index == 0) return "++";
    if (t.size >= 4 && fromRear == 0) return "--";
    const int front = t.size >= 4 ? 1 : 0;  // the ++ soldier is ahead of the + one
    if (t.index == front) return {first, '+'};
    if (fromRear == front) return {first, '-'};
    return {first, file};
}

std::string wxfName(const Mover& m, const Tandem& t) {
    std::string text = wxfPrefix(m, t);
    text += action(m, '+', '-', '=');
    text += static_cast<char>('0' + closingNumber(m));
    return text;
}

}  // namespace

MoveNames nameMove(const CCGameData& pos, uint16_t move) {
    const int src = SRC(move);
    const int pc = pos.squares[src];
    const Mover m{(pc & 16) != 0 ? SIDE_BLACK : SIDE_RED, pc & 7, src, DST(move)};
    const Tandem t = tandemOf(pos, m);
    return {chineseName(m, t), wxfName(m, t)};
}

std::vector<MoveNames> nameGame(const char* fen, const uint16_t* moves, int count) {
    std::vector<MoveNames> names;
    auto pos = replayGame(fen, moves, 0);
    if (!pos) return names;
    for (int i = 0; i < count && i < MAX_GAME_MOVES; ++i) {
        const uint16_t move = moves[i];
        if (!IN_BOARD(SRC(move)) || !IN_BOARD(DST(move)) || !pos->legalMove(move)) break;
        MoveNames named = nameMove(*pos, move);
        if (!pos->makeMove(move)) break;
        names.push_back(std::move(named));
    }
    return names;
}
