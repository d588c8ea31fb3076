#include "game/GameRecord.h"

#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/Level.h"
#include "engine/MoveNames.h"
#include "engine/Notation.h"
#include "engine/Static.h"
#include "game/Game.h"
#include "runtime/Log.h"

namespace {

bool blackStarts(const Game& game) {
    const std::string fen = game.startingFen() ? game.startingFen() : "";
    const size_t blank = fen.find(' ');
    return blank != std::string::npos && fen.compare(blank + 1, 1, "b") == 0;
}

// Placement and side to move: the counters after them do not matter.
std::string firstTwoFields(const std::string& fen) {
    const size_t blank = fen.find(' ');
    return blank == std::string::npos ? fen : fen.substr(0, blank + 2);
}

// Tag values are quoted; a quote or backslash inside is escaped.
std::string quoted(const std::string& value) {
    std::string text = "\"";
    for (char ch : value) {
        if (ch == '"' || ch == '\\') text += '\\';
        text += ch;
    }
    return text + "\"";
}

// The moves as numbered pairs, each pair through `name`.
template <typename Name>
std::vector<std::string> numberedPairs(const Game& game, int count, Name name) {
    std::vector<std::string> lines;
    const int offset = blackStarts(game) ? 1 : 0;
    for (int ply = 0; ply < count; ++ply) {
        const int slot = ply + offset;
        if (slot % 2 == 0 || ply == 0) {
            std::string line = std::to_string(slot / 2 + 1) + ".";
            if (slot % 2 == 1) line += " …";
            lines.push_back(line);
        }
        lines.back() += " " + name(ply);
    }
    return lines;
}

}  // namespace

std::vector<std::string> recordLines(const Game& game, bool wxf) {
    const std::vector<MoveNames> names =
        nameGame(game.startingFen(), game.history(), game.getMoveCount());
    return numberedPairs(game, static_cast<int>(names.size()),
                         [&](int ply) { return wxf ? names[ply].wxf : names[ply].chinese; });
}

std::string resultText(const Game& game) {
    if (!game.isGameOver()) return "*";
    switch (game.getState()) {
        case kStateWin:
            return "1-0";
        case kStateFail:
            return "0-1";
        default:
            return "1/2-1/2";
    }
}

std::string pgnText(const RecordTags& tags, const Game& game) {
    std::ostringstream out;
    const std::string result = resultText(game);
    out << "[Game \"Chinese Chess\"]\n"
        << "[Event " << quoted(tags.event) << "]\n"
        << "[Date " << quoted(tags.date) << "]\n"
        << "[Red " << quoted(tags.red) << "]\n"
        << "[Black " << quoted(tags.black) << "]\n"
        << "[Result \"" << result << "\"]\n"
        << "[Level " << quoted(levelDescription(engineLevel(Game::getGameMode()))) << "]\n";
    const std::string fen = game.startingFen() ? game.startingFen() : CCStatic::DEFAULT_FEN;
    if (firstTwoFields(fen) != firstTwoFields(CCStatic::DEFAULT_FEN))
        out << "[FEN " << quoted(fen) << "]\n";
    out << "[Format \"ICCS\"]\n\n";
    for (const std::string& line : numberedPairs(
             game, game.getMoveCount(), [&](int ply) { return moveToIccs(game.history()[ply]); }))
        out << line << "\n";
    out << result << "\n";
    return out.str();
}

std::filesystem::path savePgn(const std::filesystem::path& folder, const std::string& text) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "xiangqi-%Y%m%d-%H%M%S.pgn", &local);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path path = folder / name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
        rt::log("game record: cannot write %s", path.string().c_str());
        return {};
    }
    return path;
}
