#pragma once

#include <string>
#include <vector>

#include "runtime/Geometry.h"

// The folder under the resource root that holds this game's own resources.
constexpr const char* kGameFolder = "orvellepro";

constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 960;
// The bars beside the design area in a window of another shape: the dark
// walnut of the board's frame, so the screens seem to stand on the table.
constexpr rt::Color4B kLetterboxColor{36, 22, 14, 255};

// The resource search list, in search order: game folder/language, game
// folder, language, then the resource root itself.
std::vector<std::string> launchSearchPaths(const std::string& gameFolder,
                                           const std::string& language);

// The content scale for a screen of `frame` pixels: pictures are made for
// three reference sizes and the one nearest the screen's height is chosen.
float contentScaleForFrame(rt::Size frame);
