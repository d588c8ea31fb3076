#include "engine/RecordReading.h"

#include <algorithm>
#include <memory>

#include "engine/FenText.h"
#include "engine/GameData.h"
#include "engine/MoveReading.h"
#include "engine/PositionValidity.h"
#include "engine/Static.h"

using namespace CCStatic;

namespace {

// The width of the blank at text[at], 0 for none.
size_t blankWidth(std::string_view text, size_t at) {
    const char c = text[at];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return 1;
    // The ideographic space of Chinese text.
    return text.compare(at, 3, "\u3000") == 0 ? 3 : 0;
}

// The blank-separated words, with comments ({...}, ; to the end of the
// line) and variations ((...), nested) left out.
std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    int variation = 0;
    auto endWord = [&] {
        if (!word.empty() && variation == 0) words.push_back(word);
        word.clear();
    };
    for (size_t i = 0; i < text.size();) {
        size_t width = blankWidth(text, i);
        const char c = text[i];
        if (width > 0) {
            endWord();
        } else if (c == '{' || c == ';') {
            endWord();
            const size_t end = text.find(c == '{' ? '}' : '\n', i);
            width = (end == std::string_view::npos ? text.size() : end + 1) - i;
        } else if (c == '(' || c == ')') {
            endWord();
            width = 1;
            variation = c == '(' ? variation + 1 : std::max(variation - 1, 0);
        } else {
            word += c;
            width = 1;
        }
        i += width;
    }
    endWord();
    return words;
}

// PGN's results and the words Chinese records close with.
bool isResult(const std::string& word) {
    static const char* const kResults[] = {"1-0",  "0-1",  "1/2-1/2", "*",      "½-½",
                                           "红胜", "黑胜", "和棋",    "红方胜", "黑方胜"};
    return std::find(std::begin(kResults), std::end(kResults), word) != std::end(kResults);
}

// "12." "12..." "12、" before a move, glued to it or not; and the "…" that
// stands for red's missing move.
std::string withoutMoveNumber(const std::string& word) {
    size_t at = 0;
    while (at < word.size() && word[at] >= '0' && word[at] <= '9') ++at;
    const size_t digits = at;
    while (at < word.size() && word[at] == '.') ++at;
    if (at == digits && word.compare(at, 3, "、") == 0) at += 3;
    if (digits > 0 && at == digits) return word;  // a WXF move such as 7+=6
    while (word.compare(at, 3, "…") == 0) at += 3;
    return word.substr(at);
}

// Annotation marks after a move: !, ?, and the NAGs ($1) of PGN.
std::string withoutAnnotation(std::string word) {
    while (!word.empty() && (word.back() == '!' || word.back() == '?')) word.pop_back();
    return word;
}

RecordReading failure(int number, std::string text, std::string why) {
    RecordReading reading;
    reading.problem = {number, std::move(text), std::move(why)};
    return reading;
}

std::string impossibility(const std::string& fen) {
    if (std::string problem = fenProblem(fen); !problem.empty()) return problem;
    auto pos = std::make_unique<CCGameData>();
    pos->fromFen(fen.c_str());
    return positionProblem(*pos).message;
}

// The value of the tag line [Name "value"], with its escapes undone.
std::string tagValue(std::string_view line) {
    const size_t open = line.find('"');
    std::string value;
    for (size_t i = open == std::string_view::npos ? line.size() : open + 1; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            value += line[++i];
        } else if (line[i] == '"') {
            break;
        } else {
            value += line[i];
        }
    }
    return value;
}

struct Sections {
    std::string fen = DEFAULT_FEN;
    std::string moves;
};

// The length of the tag pair at the front of line, through its closing ']'
// (one inside the quoted value does not close it); the whole line when it
// is never closed.
size_t tagLength(std::string_view line) {
    bool quoted = false;
    for (size_t i = 1; i < line.size(); ++i) {
        if (quoted && line[i] == '\\') {
            ++i;
        } else if (line[i] == '"') {
            quoted = !quoted;
        } else if (!quoted && line[i] == ']') {
            return i + 1;
        }
    }
    return line.size();
}

void trimFront(std::string_view& line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
}

// Tag pairs and a first line that is a FEN give the start; the rest is the
// move text, also where it follows a tag on the tag's line.
Sections sectionsOf(std::string_view text) {
    Sections sections;
    bool first = true;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        trimFront(line);
        const bool blank = line.empty();
        bool tagged = false;
        while (!line.empty() && line.front() == '[') {
            const std::string_view tag = line.substr(0, tagLength(line));
            if (tag.rfind("[FEN ", 0) == 0) sections.fen = tagValue(tag);
            line.remove_prefix(tag.size());
            trimFront(line);
            tagged = true;
        }
        if (!line.empty()) {
            const bool isFen =
                first && !tagged && line.substr(0, line.find(' ')).find('/') != line.npos;
            if (isFen) {
                sections.fen = line;
            } else {
                sections.moves.append(line).push_back('\n');
            }
        }
        if (!blank) first = false;
    }
    return sections;
}

}  // namespace

RecordReading readMoveList(const std::string& fen, std::string_view text) {
    if (const std::string why = impossibility(fen); !why.empty())
        return failure(0, fen, "the start \"" + fen + "\" is not a position: " + why);
    auto pos = std::make_unique<CCGameData>();
    pos->setupNew(fen.c_str());
    RecordReading reading;
    reading.game.fen = fen;
    for (const std::string& word : wordsOf(text)) {
        if (isResult(word) || word[0] == '$') continue;
        const std::string move = withoutAnnotation(withoutMoveNumber(word));
        if (move.empty()) continue;
        const int number = static_cast<int>(reading.game.moves.size()) + 1;
        if (number > MAX_GAME_MOVES) {
            return failure(number, move,
                           "a game holds at most " + std::to_string(MAX_GAME_MOVES) + " moves");
        }
        const uint16_t read = readMove(*pos, move);
        if (read == 0) {
            return failure(number, move,
                           "move " + std::to_string(number) + " \"" + move +
                               "\" is no legal move in the position reached");
        }
        pos->makeMove(read);
        reading.game.moves.push_back(read);
    }
    reading.ok = true;
    return reading;
}

RecordReading readRecord(std::string_view text) {
    const Sections sections = sectionsOf(text);
    return readMoveList(sections.fen, sections.moves);
}
