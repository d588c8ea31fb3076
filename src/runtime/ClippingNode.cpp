#include "runtime/ClippingNode.h"

#include "runtime/Renderer.h"

namespace rt {

ClippingNode* ClippingNode::create() {
    return new ClippingNode;
}

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = create();
    node->setStencil(stencil);
    return node;
}

void ClippingNode::setClippingRect(const Rect& rect) {
    rect_ = rect;
    hasRect_ = true;
}

Rect ClippingNode::clippingRect() const {
    if (hasRect_) return rect_;
    if (stencil_) return stencil_->boundingBox();
    return {{0, 0}, contentSize()};
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (!enabled_) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    const AffineTransform world = parentToWorld * nodeToParentTransform();
    renderer.pushClip(world.applyToRect(clippingRect()));
    Node::visit(renderer, parentToWorld);
    renderer.popClip();
}

}  // namespace rt
