#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Geometry.h"
#include "runtime/Ref.h"

namespace rt {

class Action;
class Renderer;
class Scene;

// The element of the scene graph. A node owns its children (one reference
// each), draws itself between its children of negative and non-negative local
// z-order, and places itself in its parent with position, anchor point, scale,
// rotation and skew. Its timers and actions run only while it is on the stage
// (between onEnter and onExit) and not paused.
//
// Angles are in degrees; a positive rotation turns clockwise on screen.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

    static Node* create() { return new Node; }

    Node();
    ~Node() override;

    // ---- hierarchy -------------------------------------------------------
    // Containers that keep their children elsewhere (a clipped content node)
    // override the adding and lookup calls together.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // With cleanup the child's actions and timers are dropped as well.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(std::string_view name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);

    Node* parent() const { return parent_; }
    // The scene at the root of this node's tree, or null.
    Scene* scene() const;
    // In the order they were added (reordered by z only when drawn or sorted).
    virtual const std::vector<Node*>& children() const { return children_; }
    virtual size_t childrenCount() const { return children_.size(); }
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(std::string_view name) const;
    // Sorts the children by local z-order, then by order of arrival.
    void sortAllChildren();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // ---- placement -------------------------------------------------------
    Vec2 position() const { return position_; }
    virtual void setPosition(Vec2 position) { position_ = position; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float positionX() const { return position_.x; }
    float positionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    // Normalised: (0, 0) bottom left, (1, 1) top right of the content.
    Vec2 anchorPoint() const { return anchorPoint_; }
    virtual void setAnchorPoint(Vec2 anchor) { anchorPoint_ = anchor; }
    Vec2 anchorPointInPoints() const;
    // When set, the position names the bottom left corner of the content while
    // scale and rotation still pivot around the anchor (layers and scenes).
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorForPosition_ = ignore; }

    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size size) { contentSize_ = size; }

    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The horizontal scale; use scaleX/scaleY when they differ.
    float scale() const { return scaleX_; }
    void setScale(float scale) { setScale(scale, scale); }
    virtual void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
    void setScaleY(float scaleY) { setScale(scaleX_, scaleY); }

    float rotation() const { return rotation_; }
    virtual void setRotation(float degrees) { rotation_ = degrees; }
    float skewX() const { return skewX_; }
    float skewY() const { return skewY_; }
    virtual void setSkewX(float degrees) { skewX_ = degrees; }
    virtual void setSkewY(float degrees) { skewY_ = degrees; }

    // ---- drawing order ---------------------------------------------------
    int localZOrder() const { return localZOrder_; }
    // A changed z-order also counts as a new arrival: the node is drawn after
    // its new siblings of equal z-order.
    void setLocalZOrder(int z);
    void reorderChild(Node* child, int localZOrder);
    // Nodes with a non-zero global z-order leave the tree order: after the
    // whole tree of global z-order 0 has been drawn (or before it, when
    // negative), they are drawn by ascending global z-order with their
    // subtrees.
    float globalZOrder() const { return globalZOrder_; }
    void setGlobalZOrder(float z) { globalZOrder_ = z; }

    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }

    // ---- colour and opacity ----------------------------------------------
    Color3B color() const { return color_; }
    virtual void setColor(Color3B color) { color_ = color; }
    uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    // Own value multiplied by the parent's displayed value when the parent
    // cascades it; what drawing uses.
    Color3B displayedColor() const;
    uint8_t displayedOpacity() const;
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }

    // ---- stage -----------------------------------------------------------
    bool isRunning() const { return running_; }
    // Overrides must call the base version.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    void setOnEnterCallback(std::function<void()> callback) {
        onEnterCallback_ = std::move(callback);
    }
    void setOnExitCallback(std::function<void()> callback) {
        onExitCallback_ = std::move(callback);
    }
    // Stops every action and timer of this node and its subtree.
    virtual void cleanup();

    // ---- transforms --------------------------------------------------------
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle in the parent's coordinates.
    Rect boundingBox() const;

    // ---- drawing -----------------------------------------------------------
    // Draws this subtree: children of negative local z-order first, then this
    // node, then the others. Invisible nodes skip their subtree; children of
    // non-zero global z-order are left to visitTree.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer&, const AffineTransform&) {}
    // Draws this node as the root of a frame, honouring global z-order.
    void visitTree(Renderer& renderer, const AffineTransform& parentToWorld);
    // Visits the subtree in drawing order (ignoring global z-order; parts
    // after the children) and calls `visitor` for every visible node.
    void forEachInDrawOrder(const std::function<void(Node&)>& visitor);

    // Hook for frame animation: a sprite shows the given frame (a SpriteFrame)
    // from now on. Plain nodes have no picture and ignore it.
    virtual void setDisplayFrame(Ref*) {}

    // ---- actions -----------------------------------------------------------
    // Runs the action on this node (the action manager takes a reference).
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    // Stops the first running action carrying the tag.
    void stopActionByTag(int tag);
    // Stops every running action carrying the tag.
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // ---- timers ------------------------------------------------------------
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float) {}
    // A timer under `key` fires every `interval` seconds (every frame when 0),
    // `repeat` + 1 times (kRepeatForever: without end), the first time after
    // `delay` seconds (after `interval` when delay is 0). Scheduling a key that
    // is already scheduled only changes its interval.
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Pauses / resumes this node's timers, actions and touch listeners.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // Parts: nodes this one owns and places (it is their parent for
    // transforms, colour cascading, stage notices, clean-up and input order)
    // but that are not among its children and that it draws itself, in its
    // own visit, after its children.
    const std::vector<Node*>& parts() const { return parts_; }

protected:
    // Refuses a node that already has a parent.
    void attachPart(Node* part);
    void detachPart(Node* part);

private:
    void insertChild(Node* child, int localZOrder);
    std::vector<RefPtr<Node>> childrenAndParts() const;
    void detachChild(size_t index, bool cleanup);
    void visitChildren(Renderer& renderer, const AffineTransform& world, bool negative);
    void collectGlobalZNodes(std::vector<Node*>& out);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::vector<Node*> parts_;
    bool childrenSorted_ = true;
    uint64_t orderOfArrival_ = 0;

    std::string name_;
    int tag_ = kInvalidTag;

    Vec2 position_;
    Vec2 anchorPoint_;
    bool ignoreAnchorForPosition_ = false;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;

    int localZOrder_ = 0;
    float globalZOrder_ = 0;
    bool visible_ = true;

    Color3B color_;
    uint8_t opacity_ = 255;
    bool cascadeColor_ = false;
    bool cascadeOpacity_ = false;

    bool running_ = false;
    bool paused_ = false;
    std::function<void()> onEnterCallback_;
    std::function<void()> onExitCallback_;
};

}  // namespace rt
