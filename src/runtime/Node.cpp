#include "runtime/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/ActionManager.h"
#include "runtime/EventDispatcher.h"
#include "runtime/Scene.h"
#include "runtime/Scheduler.h"

namespace rt {

namespace {

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(a * b / 255);
}

bool drawnBefore(const Node* a, const Node* b, uint64_t arrivalA, uint64_t arrivalB) {
    if (a->localZOrder() != b->localZOrder()) return a->localZOrder() < b->localZOrder();
    return arrivalA < arrivalB;
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    for (Node* part : parts_) {
        part->parent_ = nullptr;
        part->release();
    }
    scheduler().unscheduleAllForTarget(this);
    actionManager().forgetTarget(this);
    eventDispatcher().removeListenersForTarget(this);
}

// ---- hierarchy ---------------------------------------------------------------

// The variants call insertChild, never each other: an override of one must
// not be reached through the base version of another.
void Node::addChild(Node* child) {
    if (child) insertChild(child, child->localZOrder_);
}

void Node::addChild(Node* child, int localZOrder) {
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->name_ = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    // A node has one parent; adding it twice or under itself would corrupt
    // the tree, so those calls are refused.
    if (!child || child->parent_ || child == this) return;
    for (Node* p = parent_; p; p = p->parent_)
        if (p == child) return;
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    children_.push_back(child);
    childrenSorted_ = false;
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(std::string_view name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::detachChild(size_t index, bool cleanup) {
    Node* child = children_[index];
    // The child may be released below; keep it alive through its exit notices.
    RefPtr<Node> keep(child);
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // onExit may have changed the children; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::attachPart(Node* part) {
    if (!part || part->parent_ || part == this) return;
    part->retain();
    part->parent_ = this;
    parts_.push_back(part);
    if (running_) {
        part->onEnter();
        part->onEnterTransitionDidFinish();
    }
}

void Node::detachPart(Node* part) {
    if (std::find(parts_.begin(), parts_.end(), part) == parts_.end()) return;
    RefPtr<Node> keep(part);
    if (part->running_) part->onExit();
    std::erase(parts_, part);
    part->parent_ = nullptr;
    part->release();
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child && child->parent_ == this) child->setLocalZOrder(localZOrder);
}

Scene* Node::scene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

void Node::sortAllChildren() {
    if (childrenSorted_) return;
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return drawnBefore(a, b, a->orderOfArrival_, b->orderOfArrival_);
    });
    childrenSorted_ = true;
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    localZOrder_ = z;
    if (parent_) {
        orderOfArrival_ = nextOrderOfArrival();
        parent_->childrenSorted_ = false;
    }
}

// ---- placement ---------------------------------------------------------------

Vec2 Node::anchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

// ---- colour ------------------------------------------------------------------

Color3B Node::displayedColor() const {
    if (!parent_ || !parent_->cascadeColor_) return color_;
    const Color3B p = parent_->displayedColor();
    return {multiply(color_.r, p.r), multiply(color_.g, p.g), multiply(color_.b, p.b)};
}

uint8_t Node::displayedOpacity() const {
    if (!parent_ || !parent_->cascadeOpacity_) return opacity_;
    return multiply(opacity_, parent_->displayedOpacity());
}

// Notices go to a copy: handlers may add and remove nodes.
std::vector<RefPtr<Node>> Node::childrenAndParts() const {
    std::vector<RefPtr<Node>> all(children_.begin(), children_.end());
    all.insert(all.end(), parts_.begin(), parts_.end());
    return all;
}

// ---- stage -------------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    resume();
    for (auto& child : childrenAndParts())
        if (child->parent_ == this && !child->running_) child->onEnter();
    if (onEnterCallback_) onEnterCallback_();
}

void Node::onEnterTransitionDidFinish() {
    for (auto& child : childrenAndParts())
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (auto& child : childrenAndParts())
        if (child->parent_ == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    RefPtr<Node> keep(this);
    pause();
    running_ = false;
    for (auto& child : childrenAndParts())
        if (child->parent_ == this && child->running_) child->onExit();
    if (onExitCallback_) onExitCallback_();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (auto& child : childrenAndParts()) child->cleanup();
}

// ---- transforms ----------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    // M = rotation * skew * scale, applied around the anchor point.
    const float cr = std::cos(radians(rotation_));
    const float sr = std::sin(radians(rotation_));
    const float kx = std::tan(radians(skewX_));
    const float ky = std::tan(radians(skewY_));
    // rotation (clockwise on screen, y up) = [cr sr; -sr cr], skew = [1 kx; ky 1]
    const float m00 = cr + sr * ky, m01 = cr * kx + sr;
    const float m10 = -sr + cr * ky, m11 = -sr * kx + cr;
    AffineTransform t;
    t.a = m00 * scaleX_;
    t.b = m10 * scaleX_;
    t.c = m01 * scaleY_;
    t.d = m11 * scaleY_;
    const Vec2 anchor = anchorPointInPoints();
    const Vec2 pivot = ignoreAnchorForPosition_ ? position_ + anchor : position_;
    t.tx = pivot.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = pivot.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(Vec2(), contentSize_));
}

// ---- drawing -------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    const AffineTransform world = parentToWorld * nodeToParentTransform();
    sortAllChildren();
    visitChildren(renderer, world, true);
    draw(renderer, world);
    visitChildren(renderer, world, false);
}

void Node::visitChildren(Renderer& renderer, const AffineTransform& world, bool negative) {
    for (size_t i = 0; i < children_.size(); ++i) {
        Node* child = children_[i];
        if ((child->localZOrder_ < 0) != negative) continue;
        if (child->globalZOrder_ != 0) continue;
        child->visit(renderer, world);
    }
}

void Node::collectGlobalZNodes(std::vector<Node*>& out) {
    if (!visible_) return;
    sortAllChildren();
    for (const auto* list : {&children_, &parts_}) {
        for (Node* child : *list) {
            if (!child->visible_) continue;
            if (child->globalZOrder_ != 0) out.push_back(child);
            child->collectGlobalZNodes(out);
        }
    }
}

void Node::visitTree(Renderer& renderer, const AffineTransform& parentToWorld) {
    std::vector<Node*> lifted;
    collectGlobalZNodes(lifted);
    std::stable_sort(lifted.begin(), lifted.end(), [](const Node* a, const Node* b) {
        return a->globalZOrder_ < b->globalZOrder_;
    });
    // A lifted node keeps the place its parent gives it in the world.
    auto liftedParentToWorld = [&](const Node* n) {
        AffineTransform t = parentToWorld;
        std::vector<const Node*> chain;
        for (const Node* p = n->parent_; p; p = p->parent_) {
            chain.push_back(p);
            if (p == this) break;
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            t = t * (*it)->nodeToParentTransform();
        return t;
    };
    auto firstPositive = std::find_if(lifted.begin(), lifted.end(),
                                      [](const Node* n) { return n->globalZOrder_ > 0; });
    for (auto it = lifted.begin(); it != firstPositive; ++it)
        (*it)->visit(renderer, liftedParentToWorld(*it));
    visit(renderer, parentToWorld);
    for (auto it = firstPositive; it != lifted.end(); ++it)
        (*it)->visit(renderer, liftedParentToWorld(*it));
}

void Node::forEachInDrawOrder(const std::function<void(Node&)>& visitor) {
    if (!visible_) return;
    sortAllChildren();
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    for (auto& child : snapshot)
        if (child->localZOrder_ < 0) child->forEachInDrawOrder(visitor);
    visitor(*this);
    for (auto& child : snapshot)
        if (child->localZOrder_ >= 0) child->forEachInDrawOrder(visitor);
    std::vector<RefPtr<Node>> parts(parts_.begin(), parts_.end());
    for (auto& part : parts) part->forEachInDrawOrder(visitor);
}

// ---- actions -----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    actionManager().addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAction(Action* action) {
    actionManager().removeAction(action);
}

void Node::stopAllActions() {
    actionManager().removeAllActionsFromTarget(this);
}

void Node::stopActionByTag(int tag) {
    actionManager().removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    actionManager().removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager().getActionByTag(tag, this);
}

size_t Node::numberOfRunningActions() const {
    return actionManager().numberOfRunningActionsInTarget(this);
}

// ---- timers ------------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduler().scheduleUpdate([this](float dt) { update(dt); }, this, !running_ || paused_);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval,
                    unsigned repeat, float delay) {
    scheduler().schedule(std::move(callback), this, key, interval, repeat, delay,
                         !running_ || paused_);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
}

void Node::pause() {
    paused_ = true;
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

}  // namespace rt
