#include "app/ButtonLookup.h"

#include "runtime/Node.h"
#include "ui/mlMenuItem.h"

mlMenuItem* findButton(rt::Node* root, const std::string& description) {
    if (!root || !root->isVisible()) return nullptr;
    // Later children draw on top, so they are asked first.
    const auto& children = root->children();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (mlMenuItem* found = findButton(*child, description)) return found;
    auto* item = dynamic_cast<mlMenuItem*>(root);
    return item && item->isEnabled() && item->callbackDescription() == description ? item : nullptr;
}
