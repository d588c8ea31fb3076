#pragma once

// The fuzz entry functions: each feeds one arbitrary byte string to one
// reader of outside or packaged text. The libFuzzer targets and the replay
// of recorded crash cases call the same functions, so that a case found by
// fuzzing stays a test in every build.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace fuzz {

using Entry = void (*)(const uint8_t* data, size_t size);

struct NamedEntry {
    std::string_view name;  // also the folder of its seed corpus and cases
    Entry run;
};

// Every entry, by target name.
std::span<const NamedEntry> entries();
// The entry called `name`, or null.
Entry entryNamed(std::string_view name);

void fen(const uint8_t* data, size_t size);
void engineMoves(const uint8_t* data, size_t size);
void gameRecord(const uint8_t* data, size_t size);
void paramCollection(const uint8_t* data, size_t size);
void macros(const uint8_t* data, size_t size);
void valueText(const uint8_t* data, size_t size);
void actionDescription(const uint8_t* data, size_t size);
void purchaseText(const uint8_t* data, size_t size);
void jsonNode(const uint8_t* data, size_t size);
void xmlLayout(const uint8_t* data, size_t size);
void languagePack(const uint8_t* data, size_t size);
void spriteSheet(const uint8_t* data, size_t size);

}  // namespace fuzz
