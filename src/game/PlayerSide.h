#pragma once

#include <cstdint>

// Which side the human plays: one of the two against the engine, or both
// when two players share the device. The values are stored in the library.
enum class PlayerSide : uint8_t { Red, Black, Both };
