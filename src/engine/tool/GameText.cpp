#include "engine/tool/GameText.h"

#include <algorithm>
#include <memory>

#include "engine/FenText.h"
#include "engine/GameData.h"
#include "engine/Notation.h"
#include "engine/PositionValidity.h"
#include "engine/Static.h"
#include "engine/tool/ProtocolText.h"

namespace {

// Some GUIs write knights as H and bishops (elephants) as E.
std::string withPieceLetters(std::string_view text) {
    std::string fen(text);
    const size_t placementEnd = std::min(fen.find(' '), fen.size());
    for (size_t i = 0; i < placementEnd; ++i) {
        switch (fen[i]) {
            case 'H':
                fen[i] = 'N';
                break;
            case 'h':
                fen[i] = 'n';
                break;
            case 'E':
                fen[i] = 'B';
                break;
            case 'e':
                fen[i] = 'b';
                break;
            default:
                break;
        }
    }
    return fen;
}

std::string fenAfter(const std::string& fen, const std::vector<uint16_t>& moves) {
    auto pos = std::make_unique<CCGameData>();
    pos->setupNew(fen.c_str());
    for (const uint16_t move : moves) pos->makeMove(move);
    char text[128] = {};
    pos->toFen(text);
    return text;
}

}  // namespace

std::optional<std::string> readFen(std::string_view text, std::string& error) {
    if (text == "startpos") return std::string(CCStatic::DEFAULT_FEN);
    const std::string fen = withPieceLetters(text);
    const std::string problem = fenProblem(fen);
    if (!problem.empty()) {
        error = "unreadable FEN \"" + clippedEcho(text) + "\": " + problem;
        return std::nullopt;
    }
    auto pos = std::make_unique<CCGameData>();
    pos->fromFen(fen.c_str());
    const PositionProblem impossible = positionProblem(*pos);
    if (impossible.fault != PositionFault::None) {
        error = "impossible position \"" + clippedEcho(text) + "\": " + impossible.message;
        return std::nullopt;
    }
    return fen;
}

std::optional<std::vector<uint16_t>> readMoves(std::string_view text, std::string& error) {
    std::vector<uint16_t> moves;
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ' || text[pos] == '\t') {
            ++pos;
            continue;
        }
        const size_t end = text.find_first_of(" \t", pos);
        const std::string_view word =
            text.substr(pos, end == std::string_view::npos ? end : end - pos);
        const uint16_t move = iccsToMove(word);
        if (move == 0) {
            error = "unreadable move \"" + clippedEcho(word) +
                    "\": expected ICCS such as h2e2 (files a-i, ranks 0-9)";
            return std::nullopt;
        }
        moves.push_back(move);
        pos = end == std::string_view::npos ? text.size() : end;
    }
    return moves;
}

bool searchable(const std::vector<uint16_t>& moves, std::string& error) {
    if (moves.size() <= static_cast<size_t>(CCStatic::MAX_GAME_MOVES)) return true;
    error = "too many moves: " + std::to_string(moves.size()) + " (at most " +
            std::to_string(CCStatic::MAX_GAME_MOVES) + ")";
    return false;
}

bool playable(const std::string& fen, const std::vector<uint16_t>& moves, std::string& error) {
    auto pos = std::make_unique<CCGameData>();
    pos->setupNew(fen.c_str());
    for (size_t i = 0; i < moves.size(); ++i) {
        const char* why = !pos->legalMove(moves[i])  ? "breaks the movement rules"
                          : !pos->makeMove(moves[i]) ? "leaves the mover's king in check"
                                                     : nullptr;
        if (why == nullptr) continue;
        error = "illegal move " + moveToIccs(moves[i]) + " (move " + std::to_string(i + 1) +
                " of the list): it " + why;
        return false;
    }
    return true;
}

std::optional<GameText> readGame(std::string_view fenText, std::string_view movesText,
                                 std::string& error) {
    auto fen = readFen(fenText, error);
    if (!fen) return std::nullopt;
    auto moves = readMoves(movesText, error);
    if (!moves || !searchable(*moves, error) || !playable(*fen, *moves, error)) {
        return std::nullopt;
    }
    return GameText{std::move(*fen), std::move(*moves)};
}

std::optional<GameText> readLongGame(std::string_view fenText, std::string_view movesText,
                                     std::string& error) {
    auto fen = readFen(fenText, error);
    if (!fen) return std::nullopt;
    auto moves = readMoves(movesText, error);
    if (!moves) return std::nullopt;
    constexpr size_t kKept = CCStatic::MAX_GAME_MOVES;
    GameText game{std::move(*fen), {}};
    size_t from = 0;
    while (moves->size() - from > kKept) {
        const size_t count = std::min(moves->size() - from - kKept, kKept);
        const std::vector<uint16_t> early(moves->begin() + static_cast<long>(from),
                                          moves->begin() + static_cast<long>(from + count));
        if (!playable(game.fen, early, error)) return std::nullopt;
        game.fen = fenAfter(game.fen, early);
        from += count;
    }
    game.moves.assign(moves->begin() + static_cast<long>(from), moves->end());
    if (!playable(game.fen, game.moves, error)) return std::nullopt;
    return game;
}
