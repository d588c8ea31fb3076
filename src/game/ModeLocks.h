#pragma once

#include <cstdint>

// Whether the profile has opened a mode: the stronger engine levels by
// score, the senior ladder and the classical endgames once the basic ladder
// has been finished; the first level and the basic ladder always.
bool isModeUnlocked(int32_t mode);
