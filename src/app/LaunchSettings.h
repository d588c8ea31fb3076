#pragma once

#include <string>
#include <vector>

#include "runtime/Geometry.h"

// The folder under the resource root that holds this game's own resources.
constexpr const char* kGameFolder = "orvellepro";

constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 960;

// The resource search list, in search order: game folder/language, game
// folder, language, then the resource root itself.
std::vector<std::string> launchSearchPaths(const std::string& gameFolder,
                                           const std::string& language);

// The content scale for a screen of `frame` pixels: pictures are made for
// three reference sizes and the one nearest the screen's height is chosen.
float contentScaleForFrame(rt::Size frame);
