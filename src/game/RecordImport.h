#pragma once

// A game record brought in from outside (pasted, or a file) into the
// library: read whole through readRecord, kept as an imported game that
// both sides play, or refused with the first move that does not replay,
// and then nothing is kept.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/RecordReading.h"

struct RecordImport {
    std::optional<int32_t> id;  // the library's id when the game was kept
    RecordProblem problem;      // why not, when it was not
};

// The most a record file may hold: a thousand-move game with comments is a
// few dozen kilobytes.
constexpr std::size_t kMaxRecordFileBytes = 1 << 20;

// Reads and keeps the record, under the rule set chosen now.
RecordImport importRecord(std::string_view text);

// The text of a record file: none (with a log line) for a file that cannot
// be read, is larger than kMaxRecordFileBytes or is not text (NUL bytes).
std::optional<std::string> readRecordFile(const std::filesystem::path& file);
