#pragma once

#include <string>

#include "ui/LayerExt.h"

class Text;
class mlMenuItem;

// What the three shops share: their configuration, how they come and go,
// their sounds and their labels.
namespace shops {

// A configuration value as the launch publishes it (every value is also a
// layout macro); empty when the configuration has no such key.
std::string configValue(const std::string& key);

enum class SlideOut { BackIn, Linear };

// The layout's "appearance", or a half-second slide down from above the
// design area; the opening sound either way.
void slideIn(LayerExt& layer);
// The layout's "disappearance", or a half-second slide up out of the design
// area and removal; the closing sound either way.
void slideOut(LayerExt& layer, SlideOut ease);
void playEffect(const std::string& file);

// The Text at `path` under `node`, or null (missing node or another class).
Text* textAt(rt::Node* node, const std::string& path);
void showNumber(Text* label, int value);

// The offer button at `path`: a child of the shop itself or of one of the
// shop's menus (a button takes touches only inside a menu).
mlMenuItem* offerAt(LayerExt& shop, const std::string& path);

// Opens the gold shop over `layer` on its scene; nothing when it cannot.
void openGoldShopOver(LayerExt& layer);

}  // namespace shops
