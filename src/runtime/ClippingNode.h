#pragma once

#include "runtime/Node.h"

namespace rt {

// Draws its children only inside a rectangle. The rectangle is given in
// this node's space, or taken from a stencil node's bounding box, or is
// the node's own content box. Clipping is by screen-aligned scissor, so
// under rotation the rectangle's screen bounding box clips.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    // Clips to the stencil's bounding box (in this node's space); the
    // stencil itself is not drawn.
    static ClippingNode* create(Node* stencil);

    void setClippingRect(const Rect& rect);
    // Back to the stencil or the content box.
    void clearClippingRect() { hasRect_ = false; }
    void setStencil(Node* stencil) { stencil_ = stencil; }
    Node* stencil() const { return stencil_.get(); }
    bool isClippingEnabled() const { return enabled_; }
    void setClippingEnabled(bool enabled) { enabled_ = enabled; }

    // The clip rectangle in this node's space.
    Rect clippingRect() const;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    ClippingNode() = default;

private:
    RefPtr<Node> stencil_;
    Rect rect_;
    bool hasRect_ = false;
    bool enabled_ = true;
};

}  // namespace rt
