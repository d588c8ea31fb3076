#include "engine/MoveReading.h"

#include <array>
#include <vector>

#include "engine/GameData.h"
#include "engine/GameReplay.h"
#include "engine/MoveNames.h"
#include "engine/Notation.h"

using namespace CCStatic;

namespace {

// Every character form of a piece, of either side, in plain and
// traditional script and the forms printed on pieces.
struct Spelling {
    const char* text;
    char letter;
};
constexpr std::array<Spelling, 40> kSpellings = {{
    {"帅", 'K'}, {"帥", 'K'}, {"将", 'K'}, {"將", 'K'}, {"仕", 'A'}, {"士", 'A'}, {"相", 'E'},
    {"象", 'E'}, {"马", 'H'}, {"馬", 'H'}, {"傌", 'H'}, {"車", 'R'}, {"车", 'R'}, {"俥", 'R'},
    {"伡", 'R'}, {"炮", 'C'}, {"砲", 'C'}, {"包", 'C'}, {"兵", 'P'}, {"卒", 'P'}, {"进", '+'},
    {"進", '+'}, {"退", '-'}, {"平", '='}, {"前", 'f'}, {"中", 'm'}, {"后", 'b'}, {"後", 'b'},
    {"一", '1'}, {"二", '2'}, {"三", '3'}, {"四", '4'}, {"五", '5'}, {"六", '6'}, {"七", '7'},
    {"八", '8'}, {"九", '9'}, {"＋", '+'}, {"－", '-'}, {"＝", '='},
}};

// A full-width digit is three bytes, EF BC 91 to EF BC 99 for １ to ９.
bool fullWidthDigit(std::string_view text, size_t at) {
    return text.size() >= at + 3 && static_cast<unsigned char>(text[at]) == 0xEF &&
           static_cast<unsigned char>(text[at + 1]) == 0xBC &&
           static_cast<unsigned char>(text[at + 2]) >= 0x91 &&
           static_cast<unsigned char>(text[at + 2]) <= 0x99;
}

char asciiLetter(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'N') return 'H';
    if (c == 'B') return 'E';
    if (c == '.') return '=';
    const bool known = std::string_view("KAEHRCP+-=").find(c) != std::string_view::npos;
    return known || (c >= '1' && c <= '9') ? c : '\0';
}

struct Named {
    uint16_t move;
    std::string chinese;
    std::string wxf;
    // The piece, its file and the action, without a tandem word: what a
    // record often writes for the front or rear piece when only one of
    // them can make the move.
    std::string plain;
};

int sourceFile(int side, int sq) {
    return side == SIDE_RED ? FILE_RIGHT - FILE_X(sq) + 1 : FILE_X(sq) - FILE_LEFT + 1;
}

std::vector<Named> namedMoves(CCGameData& pos) {
    std::vector<Named> named;
    for (const uint16_t move : legalMoves(pos)) {
        const MoveNames names = nameMove(pos, move);
        const std::string wxf = normalizedMove(names.wxf);
        const char letter = "KAEHRCP"[pos.squares[SRC(move)] & 7];
        std::string plain{letter, static_cast<char>('0' + sourceFile(pos.side, SRC(move)))};
        plain += wxf.substr(wxf.size() - 2);
        named.push_back({move, normalizedMove(names.chinese), wxf, plain});
    }
    return named;
}

// The one move whose field equals key, 0 for none or several.
template <typename Field>
uint16_t onlyMatch(const std::vector<Named>& named, const std::string& key, Field field) {
    uint16_t found = 0;
    for (const Named& n : named) {
        if (field(n) != key) continue;
        if (found != 0) return 0;
        found = n.move;
    }
    return found;
}

// Other ways of writing the tandem word: the mark before the letter in WXF
// (+C=5 for C+=5), the pieces counted (一/二/三) where two or three on a file
// take 前/中/后.
std::vector<std::string> tandemAlternatives(const std::string& key) {
    std::vector<std::string> keys;
    if (key.size() < 2) return keys;
    const char first = key[0];
    const std::string rest = key.substr(1);
    if (first == '+' || first == '-') keys.push_back(std::string{key[1], first} + key.substr(2));
    if (first == '1') keys.push_back("f" + rest);
    if (first == '2') keys.insert(keys.end(), {"m" + rest, "b" + rest});
    if (first == '3') keys.push_back("b" + rest);
    return keys;
}

uint16_t readIccs(CCGameData& pos, std::string_view text) {
    std::string compact(text);
    if (compact.size() == 5 && compact[2] == '-') compact.erase(2, 1);
    const uint16_t move = iccsToMove(compact);
    if (move == 0) return 0;
    for (const uint16_t legal : legalMoves(pos))
        if (legal == move) return move;
    return 0;
}

}  // namespace

std::string normalizedMove(std::string_view text) {
    std::string key;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            const char letter = asciiLetter(static_cast<char>(c));
            if (letter == '\0') return {};
            key += letter;
            ++i;
            continue;
        }
        if (fullWidthDigit(text, i)) {
            key += static_cast<char>('1' + static_cast<unsigned char>(text[i + 2]) - 0x91);
            i += 3;
            continue;
        }
        bool known = false;
        for (const Spelling& s : kSpellings) {
            const std::string_view form(s.text);
            if (text.compare(i, form.size(), form) != 0) continue;
            key += s.letter;
            i += form.size();
            known = true;
            break;
        }
        if (!known) return {};
    }
    return key;
}

uint16_t readMove(CCGameData& pos, std::string_view text) {
    if (const uint16_t iccs = readIccs(pos, text); iccs != 0) return iccs;
    const std::string key = normalizedMove(text);
    if (key.empty()) return 0;
    const std::vector<Named> named = namedMoves(pos);
    auto byName = [&](const std::string& k) {
        const uint16_t chinese = onlyMatch(named, k, [](const Named& n) { return n.chinese; });
        return chinese != 0 ? chinese : onlyMatch(named, k, [](const Named& n) { return n.wxf; });
    };
    if (const uint16_t move = byName(key); move != 0) return move;
    for (const std::string& alternative : tandemAlternatives(key))
        if (const uint16_t move = byName(alternative); move != 0) return move;
    return onlyMatch(named, key, [](const Named& n) { return n.plain; });
}
