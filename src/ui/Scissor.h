#pragma once

#include <string>

#include "runtime/Node.h"
#include "runtime/Renderer.h"
#include "ui/IntrusivePtr.h"

// What the loader and path lookups need of a layer with clipped content.
class ScissorBase {
public:
    virtual ~ScissorBase() = default;
    virtual rt::Node* contentNode() const = 0;
    // Among the clipped content first, then the layer's own children.
    virtual rt::Node* findChildByName(const std::string& name) const = 0;
    virtual void addChildNotScissor(rt::Node* node, int z) = 0;
    virtual void addContentChild(rt::Node* node, int z) = 0;
};

// A layer whose children go into a content node that it draws itself,
// clipped to the scissor rectangle when clipping is on. Children added with
// addChildNotScissor belong to the layer and are drawn unclipped.
template <class Base>
class Scissor : public Base, public ScissorBase {
public:
    void addChild(rt::Node* child) override { addChild(child, child->localZOrder()); }
    void addChild(rt::Node* child, int z) override {
        if (addToContent_) {
            content_->addChild(child, z);
        } else {
            Base::addChild(child, z);
        }
    }
    void addChild(rt::Node* child, int z, int tag) override {
        child->setTag(tag);
        addChild(child, z);
    }
    void addChild(rt::Node* child, int z, const std::string& name) override {
        child->setName(name);
        addChild(child, z);
    }
    void addChildNotScissor(rt::Node* node) { addChildNotScissor(node, node->localZOrder()); }
    void addChildNotScissor(rt::Node* node, int z) override {
        addToContent_ = false;
        Base::addChild(node, z);
        addToContent_ = true;
    }
    void addChildNotScissor(rt::Node* node, int z, int tag) {
        node->setTag(tag);
        addChildNotScissor(node, z);
    }
    void addChildNotScissor(rt::Node* node, int z, const std::string& name) {
        node->setName(name);
        addChildNotScissor(node, z);
    }
    void addContentChild(rt::Node* node, int z) override { addChild(node, z); }

    const std::vector<rt::Node*>& getChildren() const { return content_->children(); }
    size_t getChildrenCount() const { return content_->childrenCount(); }
    rt::Node* contentNode() const override { return content_.get(); }
    rt::Node* findChildByName(const std::string& name) const override {
        if (rt::Node* child = content_->getChildByName(name)) return child;
        return Base::getChildByName(name);
    }

    const rt::Rect& scissorRect() const { return scissorRect_; }
    void setScissorRect(const rt::Rect& rect) { scissorRect_ = rect; }
    bool isScissorEnabled() const { return clipping_; }
    void setScissorEnabled(bool on) { clipping_ = on; }

    void visit(rt::Renderer& renderer, const rt::AffineTransform& parentToWorld) override {
        if (!this->isVisible()) return;
        Base::visit(renderer, parentToWorld);
        const rt::AffineTransform world = parentToWorld * this->nodeToParentTransform();
        if (!clipping_) {
            content_->visit(renderer, world);
            return;
        }
        renderer.pushClip(world.applyToRect(scissorRect_));
        content_->visit(renderer, world);
        renderer.popClip();
    }

protected:
    // The content passes on whatever the layer cascades to it, so that the
    // layer's opacity and colour reach the clipped items.
    Scissor() : content_(rt::Node::create()) {
        content_->setCascadeOpacityEnabled(true);
        content_->setCascadeColorEnabled(true);
        this->attachPart(content_.get());
    }

private:
    IntrusivePtr<rt::Node> content_;
    rt::Rect scissorRect_;
    bool clipping_ = false;
    bool addToContent_ = true;
};
