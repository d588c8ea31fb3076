#include "ui/CheckPointInNode.h"

bool checkPointInNode(const rt::Node* node, rt::Vec2 point, int) {
    if (!node) return false;
    for (const rt::Node* n = node; n; n = n->parent())
        if (!n->isVisible()) return false;
    const rt::Rect box = node->boundingBox();
    return point.x > box.minX() && point.x < box.maxX() && point.y > box.minY() &&
           point.y < box.maxY();
}
