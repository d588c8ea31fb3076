#include "engine/tool/ProtocolText.h"

#include <algorithm>

#include "engine/HashTable.h"
#include "engine/Notation.h"
#include "engine/Static.h"

using namespace CCStatic;

namespace {

int hashTableMiB() {
    return static_cast<int>(sizeof(HashEntry) * CCHashTable::HASH_SIZE >> 20);
}

}  // namespace

std::vector<std::string> handshakeLines(Dialect dialect) {
    if (dialect == Dialect::Ucci) {
        return {"id name xiangqi-engine",
                "id author the xiangqi-engine developers",
                "option usemillisec type check default false",
                "option newgame type button",
                "option rules type combo default game var game var asian",
                "ucciok"};
    }
    const std::string hashMiB = std::to_string(hashTableMiB());
    return {"id name xiangqi-engine",
            "id author the xiangqi-engine developers",
            "option name Hash type spin default " + hashMiB + " min " + hashMiB + " max " + hashMiB,
            "option name Threads type spin default 1 min 1 max 1",
            "option name MultiPV type spin default 1 min 1 max " + std::to_string(kMostLines),
            "option name UCI_Variant type combo default xiangqi var xiangqi",
            "option name Ponder type check default false",
            "option name Rules type combo default game var game var asian",
            "uciok"};
}

std::string scoreText(Dialect dialect, int score) {
    if (dialect == Dialect::Ucci) return "score " + std::to_string(score);
    // A mate at distance d scores MATE_VALUE - d; scores between WIN_VALUE
    // and BAN_VALUE are rulings on repetition, which UCI has no word for.
    if (score > BAN_VALUE) return "score mate " + std::to_string((MATE_VALUE - score + 1) / 2);
    if (score == -MATE_VALUE) return "score mate 0";
    if (score < -BAN_VALUE) return "score mate -" + std::to_string((MATE_VALUE + score) / 2);
    return "score cp " + std::to_string(score);
}

std::string iterationLine(Dialect dialect, const SearchProgress& progress, int64_t ms) {
    const uint64_t nps = progress.nodes * 1000 / static_cast<uint64_t>(std::max<int64_t>(ms, 1));
    std::string line = "info depth " + std::to_string(progress.depth);
    if (dialect == Dialect::Uci) {
        line += " seldepth " + std::to_string(progress.selDepth) + " multipv " +
                std::to_string(progress.line);
    }
    line += " " + scoreText(dialect, progress.score) + " time " + std::to_string(ms) + " nodes " +
            std::to_string(progress.nodes) + " nps " + std::to_string(nps);
    if (dialect == Dialect::Uci) line += " hashfull " + std::to_string(progress.hashPermille);
    if (progress.pvLength > 0) {
        line += " pv";
        for (int i = 0; i < progress.pvLength; ++i) line += " " + moveToIccs(progress.pv[i]);
    }
    return line;
}

std::string clippedEcho(std::string_view text) {
    if (text.size() <= kLongestEcho) return std::string(text);
    return std::string(text.substr(0, kLongestEcho)) + "... (" + std::to_string(text.size()) +
           " characters)";
}

std::string currmoveLine(Dialect dialect, uint16_t move, int number) {
    std::string line = "info currmove " + moveToIccs(move);
    if (dialect == Dialect::Uci) line += " currmovenumber " + std::to_string(number);
    return line;
}

std::string answerLine(Dialect dialect, uint16_t move, uint16_t ponder, bool acceptDraw) {
    if (move == 0) return dialect == Dialect::Ucci ? "nobestmove" : "bestmove 0000";
    std::string line = "bestmove " + moveToIccs(move);
    if (ponder != 0) line += " ponder " + moveToIccs(ponder);
    if (acceptDraw && dialect == Dialect::Ucci) line += " draw";
    return line;
}
