#include "game/GameRecord.h"

#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/Level.h"
#include "engine/MoveNames.h"
#include "engine/Notation.h"
#include "engine/Static.h"
#include "game/FinishedGames.h"
#include "game/Match.h"
#include "runtime/Files.h"
#include "runtime/Log.h"
#include "runtime/Settings.h"

namespace {

bool blackStarts(const std::string& fen) {
    const size_t blank = fen.find(' ');
    return blank != std::string::npos && fen.compare(blank + 1, 1, "b") == 0;
}

std::string startOf(const Match& game) {
    return game.startFen().empty() ? CCStatic::DEFAULT_FEN : game.startFen();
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
std::vector<std::string> numberedPairs(const std::string& fen, int count, Name name) {
    std::vector<std::string> lines;
    const int offset = blackStarts(fen) ? 1 : 0;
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

std::vector<std::string> recordLines(const Match& game, bool wxf) {
    const std::vector<MoveNames> names = nameGame(game.startFen().c_str(), game.history().data(),
                                                  static_cast<int>(game.history().size()));
    return numberedPairs(startOf(game), static_cast<int>(names.size()),
                         [&](int ply) { return wxf ? names[ply].wxf : names[ply].chinese; });
}

std::string resultText(const Match& game) {
    return outcomeResultText(game.outcome());
}

std::string pgnText(const RecordTags& tags, const Match& game) {
    RecordTags named = tags;
    // Two players have no engine to name.
    if (named.level.empty() && !game.isTwoPlayers())
        named.level = levelDescription(engineLevel(game.mode()));
    return pgnText(named, {startOf(game), game.history(), resultText(game)});
}

std::string pgnText(const RecordTags& tags, const RecordMoves& game) {
    std::ostringstream out;
    const std::string& result = game.result;
    out << "[Game \"Chinese Chess\"]\n"
        << "[Event " << quoted(tags.event) << "]\n"
        << "[Date " << quoted(tags.date) << "]\n"
        << "[Red " << quoted(tags.red) << "]\n"
        << "[Black " << quoted(tags.black) << "]\n"
        << "[Result \"" << result << "\"]\n"
        << "[Rules \"" << ruleSetName(tags.rules) << "\"]\n";
    if (!tags.level.empty()) out << "[Level " << quoted(tags.level) << "]\n";
    if (firstTwoFields(game.fen) != firstTwoFields(CCStatic::DEFAULT_FEN))
        out << "[FEN " << quoted(game.fen) << "]\n";
    out << "[Format \"ICCS\"]\n\n";
    for (const std::string& line :
         numberedPairs(game.fen, static_cast<int>(game.moves.size()),
                       [&](int ply) { return moveToIccs(game.moves[ply]); }))
        out << line << "\n";
    out << result << "\n";
    return out.str();
}

std::filesystem::path recordFolder() {
    const std::filesystem::path store = rt::settings().path();
    return store.empty() ? rt::files().writablePath() : store.parent_path();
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
