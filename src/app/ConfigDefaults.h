#pragma once

#include <string>

class Config;

// Completes the configuration at launch: the defaults in their fixed order
// (a value from the file always wins), the values derived from others and
// from the market the host reports, and a layout macro for every entry.
void applyConfiguration(Config& config, const std::string& marketId);

// The sound folders and the values of "ini/sounds.xml" as layout macros.
void loadSoundMacros(const Config& config);
