#include "ui/NodePath.h"

#include <algorithm>
#include <vector>

#include "runtime/Scene.h"
#include "ui/RunningScene.h"
#include "ui/Scissor.h"
#include "ui/Text.h"
#include "ui/ValueText.h"

namespace {

rt::Node* sceneOf(rt::Node* node) {
    rt::Node* root = node;
    while (root->parent()) root = root->parent();
    if (auto* scene = dynamic_cast<rt::Scene*>(root)) return scene;
    return runningScene();
}

}  // namespace

rt::Node* getChildNamed(rt::Node* node, const std::string& name) {
    if (auto* clipped = dynamic_cast<ScissorBase*>(node)) return clipped->findChildByName(name);
    return node->getChildByName(name);
}

rt::Node* getNodeByPath(rt::Node* node, const std::string& path) {
    if (!node || path.empty()) return node;
    std::vector<std::string> pieces;
    split(pieces, path, '/');
    const bool fromScene = path.front() == '/';
    for (const std::string& piece : pieces) {
        if (!node) return nullptr;
        if (piece == "..") {
            node = node->parent();
        } else if (piece == ".") {
            continue;
        } else if (piece.empty()) {
            if (fromScene) node = sceneOf(node);
        } else {
            node = getChildNamed(node, piece);
        }
    }
    return node;
}

rt::Node* getNodeByTagsPath(rt::Node* node, const std::list<int>& tags) {
    for (int tag : tags) {
        if (!node) return nullptr;
        node = node->getChildByTag(tag);
    }
    return node;
}

rt::Vec2 strechScales(rt::Size content, rt::Vec2 scale, const Strech& rule) {
    const float kx = rule.boundingSize.width / content.width;
    const float ky = rule.boundingSize.height / content.height;
    rt::Vec2 s = scale;
    switch (rule.mode) {
        case Strech::Mode::min:
            s = {std::min(kx, ky), std::min(kx, ky)};
            break;
        case Strech::Mode::max:
            s = {std::max(kx, ky), std::max(kx, ky)};
            break;
        case Strech::Mode::x:
            s = {kx, scale.y};
            break;
        case Strech::Mode::y:
            s = {scale.x, ky};
            break;
        case Strech::Mode::xy:
            s = {kx, ky};
            break;
        case Strech::Mode::none:
            break;
    }
    if (scale.x < 0) s.y = -s.y;
    if (rule.maxScaleX != -1) s.x = std::min(s.x, rule.maxScaleX);
    if (rule.maxScaleY != -1) s.y = std::min(s.y, rule.maxScaleY);
    if (rule.minScaleX != -1) s.x = std::max(s.x, rule.minScaleX);
    if (rule.minScaleY != -1) s.y = std::max(s.y, rule.minScaleY);
    return s;
}

void strechNode(rt::Node* node, const Strech& rule) {
    if (!node) return;
    if (auto* text = dynamic_cast<Text*>(node)) {
        text->setStrech(rule);
        text->applyStrech();
        return;
    }
    const rt::Size content = node->contentSize();
    if (content.width == 0 || content.height == 0) return;
    if (rule.boundingSize.width == 0 || rule.boundingSize.height == 0) return;
    const rt::Vec2 s = strechScales(content, {node->scaleX(), node->scaleY()}, rule);
    node->setScale(s.x, s.y);
}
