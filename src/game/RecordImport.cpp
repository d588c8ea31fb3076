#include "game/RecordImport.h"

#include <fstream>

#include "game/GameLibrary.h"
#include "game/RuleChoice.h"
#include "runtime/Log.h"

RecordImport importRecord(std::string_view text) {
    RecordReading reading = readRecord(text);
    if (!reading.ok) {
        rt::log("record not imported: %s", reading.problem.why.c_str());
        return {std::nullopt, std::move(reading.problem)};
    }
    LibraryGame game;
    game.mode = kImportedGameMode;
    game.side = PlayerSide::Both;
    game.rules = std::string(ruleSetName(chosenRules()));
    game.fen = std::move(reading.game.fen);
    game.moves = std::move(reading.game.moves);
    return {addToLibrary(std::move(game)), {}};
}

std::optional<std::string> readRecordFile(const std::filesystem::path& file) {
    std::error_code error;
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, error)) in.open(file, std::ios::binary);
    if (!in.is_open()) {
        rt::log("record file %s cannot be read", file.string().c_str());
        return std::nullopt;
    }
    std::string text(kMaxRecordFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxRecordFileBytes) {
        rt::log("record file %s is larger than %zu bytes", file.string().c_str(),
                kMaxRecordFileBytes);
        return std::nullopt;
    }
    if (text.find('\0') != std::string::npos) {
        rt::log("record file %s is not text", file.string().c_str());
        return std::nullopt;
    }
    return text;
}
