#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ui/LayerExt.h"

class GameManager;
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

// The product named by a button described "purchase:NAME", or nothing for
// any other description.
std::optional<std::string> purchasedProduct(const std::string& description);

// A sale for gold in `shop`: too little gold calls `openGoldShop`, a
// profile that cannot be saved refuses with a notice; otherwise the cost
// is paid and `grant` credits the goods in one saved change, the exchange
// sound plays and the shop closes.
void sellForGold(LayerExt& shop, int cost, const std::function<void(GameManager&)>& grant,
                 const std::function<void()>& openGoldShop);

}  // namespace shops
