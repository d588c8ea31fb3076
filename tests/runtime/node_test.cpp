#include "runtime/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Layer.h"
#include "runtime/Scene.h"

namespace rt {
namespace {

// The drawing tests only record the order of draw() calls; the renderer is
// passed through untouched, so any storage stands in for it.
Renderer& unusedRenderer() {
    alignas(64) static unsigned char storage[256];
    return *reinterpret_cast<Renderer*>(storage);
}

class RecordingNode : public Node {
public:
    RecordingNode(std::string label, std::vector<std::string>* log)
        : label_(std::move(label)), log_(log) {}
    void draw(Renderer&, const AffineTransform& world) override {
        log_->push_back(label_);
        lastWorld = world;
    }
    void onEnter() override {
        Node::onEnter();
        log_->push_back("enter " + label_);
    }
    void onExit() override {
        Node::onExit();
        log_->push_back("exit " + label_);
    }
    AffineTransform lastWorld;

private:
    std::string label_;
    std::vector<std::string>* log_;
};

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(NodeTransform, PositionAnchorScaleRotationSkew) {
    struct Case {
        const char* what;
        Vec2 position, anchor;
        float scaleX, scaleY, rotation, skewX, skewY;
        Vec2 local, expectedInParent;
    };
    // Content 100 x 50 in every case.
    const Case cases[] = {
        {"plain offset", {10, 20}, {0, 0}, 1, 1, 0, 0, 0, {0, 0}, {10, 20}},
        {"anchor centre", {10, 20}, {0.5f, 0.5f}, 1, 1, 0, 0, 0, {50, 25}, {10, 20}},
        {"anchor corner", {10, 20}, {0.5f, 0.5f}, 1, 1, 0, 0, 0, {0, 0}, {-40, -5}},
        {"scale around anchor", {0, 0}, {0.5f, 0.5f}, 2, 3, 0, 0, 0, {100, 50}, {100, 75}},
        {"clockwise rotation", {0, 0}, {0, 0}, 1, 1, 90, 0, 0, {1, 0}, {0, -1}},
        {"rotation around anchor", {0, 0}, {0.5f, 0.5f}, 1, 1, 90, 0, 0, {100, 25}, {0, -50}},
        {"skew x shears by y", {0, 0}, {0, 0}, 1, 1, 0, 45, 0, {0, 10}, {10, 10}},
        {"skew y shears by x", {0, 0}, {0, 0}, 1, 1, 0, 0, 45, {10, 0}, {10, 10}},
        {"negative scale mirrors", {5, 0}, {0, 0}, -1, 1, 0, 0, 0, {10, 7}, {-5, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<Node> node = Node::create();
        node->setContentSize({100, 50});
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        node->setSkewX(c.skewX);
        node->setSkewY(c.skewY);
        expectNear(node->nodeToParentTransform().apply(c.local), c.expectedInParent);
        expectNear(node->parentToNodeTransform().apply(c.expectedInParent), c.local);
    }
}

TEST(NodeTransform, WorldTransformChainsParentsAndInverts) {
    RefPtr<Node> root = Node::create();
    root->setPosition(100, 200);
    root->setScale(2);
    Node* child = Node::create();
    child->setPosition(10, 0);
    child->setRotation(90);
    root->addChild(child);
    Node* grandChild = Node::create();
    grandChild->setPosition(0, 5);
    child->addChild(grandChild);

    // grandChild origin: (0,5) in child -> rotated clockwise -> (5,0) + (10,0)
    // = (15,0) in root -> *2 + (100,200).
    expectNear(grandChild->convertToWorldSpace({0, 0}), {130, 200});
    expectNear(grandChild->convertToNodeSpace({130, 200}), {0, 0});
    expectNear(grandChild->convertToNodeSpace(grandChild->convertToWorldSpace({3, -4})), {3, -4});
}

TEST(NodeTransform, IgnoredAnchorPlacesCornerButPivotsAroundCentre) {
    RefPtr<Layer> layer = Layer::create();
    layer->setContentSize({640, 960});
    layer->setPosition(0, 0);
    expectNear(layer->convertToWorldSpace({0, 0}), {0, 0});
    layer->setScale(0.5f);
    // The centre stays put; the corner moves in by a quarter.
    expectNear(layer->convertToWorldSpace({320, 480}), {320, 480});
    expectNear(layer->convertToWorldSpace({0, 0}), {160, 240});
}

TEST(NodeTransform, BoundingBoxOfRotatedContent) {
    RefPtr<Node> node = Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 300);
    node->setRotation(90);
    const Rect box = node->boundingBox();
    EXPECT_NEAR(box.origin.x, 175, 1e-3f);
    EXPECT_NEAR(box.origin.y, 250, 1e-3f);
    EXPECT_NEAR(box.size.width, 50, 1e-3f);
    EXPECT_NEAR(box.size.height, 100, 1e-3f);
}

TEST(NodeDrawOrder, LocalZThenArrivalWithParentBetweenNegativeAndPositive) {
    std::vector<std::string> log;
    RefPtr<Node> root = new RecordingNode("root", &log);
    auto* z1First = new RecordingNode("z1-first", &log);
    root->addChild(z1First, 1);
    root->addChild(new RecordingNode("z-1", &log), -1);
    root->addChild(new RecordingNode("z0", &log), 0);
    root->addChild(new RecordingNode("z1-second", &log), 1);
    auto* hidden = new RecordingNode("hidden", &log);
    hidden->addChild(new RecordingNode("under-hidden", &log));
    hidden->setVisible(false);
    root->addChild(hidden, 5);

    root->visitTree(unusedRenderer(), AffineTransform::identity());
    EXPECT_EQ(log, (std::vector<std::string>{"z-1", "root", "z0", "z1-first", "z1-second"}));

    // Changing a z-order moves the node behind its new equals.
    log.clear();
    z1First->setLocalZOrder(2);
    z1First->setLocalZOrder(1);
    root->visitTree(unusedRenderer(), AffineTransform::identity());
    EXPECT_EQ(log, (std::vector<std::string>{"z-1", "root", "z0", "z1-second", "z1-first"}));
}

TEST(NodeDrawOrder, GlobalZOrderLiftsSubtreesOutOfTreeOrder) {
    std::vector<std::string> log;
    RefPtr<Node> root = new RecordingNode("root", &log);
    auto* back = new RecordingNode("back", &log);
    auto* front = new RecordingNode("front", &log);
    auto* frontChild = new RecordingNode("front-child", &log);
    auto* plain = new RecordingNode("plain", &log);
    front->addChild(frontChild);
    front->setPosition(7, 0);
    root->addChild(front);
    root->addChild(plain);
    root->addChild(back);
    front->setGlobalZOrder(1);
    back->setGlobalZOrder(-1);
    root->setPosition(100, 0);

    root->visitTree(unusedRenderer(), AffineTransform::identity());
    EXPECT_EQ(log, (std::vector<std::string>{"back", "root", "plain", "front", "front-child"}));
    // A lifted node is still placed by its parents.
    EXPECT_NEAR(frontChild->lastWorld.tx, 107, 1e-3f);
}

TEST(NodeColor, OpacityAndColourCascadeOnlyWhenEnabled) {
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor({255, 0, 128});
    child->setOpacity(255);
    EXPECT_EQ(child->displayedOpacity(), 255);
    EXPECT_EQ(child->displayedColor(), (Color3B{255, 255, 255}));

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->displayedOpacity(), 128);
    EXPECT_EQ(child->displayedColor(), (Color3B{255, 0, 128}));

    // Opacity set later on the parent reaches the child at once (fades).
    parent->setOpacity(0);
    EXPECT_EQ(child->displayedOpacity(), 0);
}

TEST(NodeHierarchy, LookupAndRemovalKeepReferencesRight) {
    RefPtr<Node> root = Node::create();
    RefPtr<Node> child = Node::create();
    root->addChild(child.get(), 3, "piece");
    root->addChild(Node::create(), 0, 42);
    EXPECT_EQ(root->getChildByName("piece"), child.get());
    EXPECT_EQ(child->localZOrder(), 3);
    EXPECT_EQ(root->getChildByTag(42)->tag(), 42);
    EXPECT_EQ(root->getChildByTag(7), nullptr);
    EXPECT_EQ(child->referenceCount(), 2);

    child->removeFromParent();
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->referenceCount(), 1);
    EXPECT_EQ(root->childrenCount(), 1u);
    root->removeChildByTag(42);
    EXPECT_EQ(root->childrenCount(), 0u);
}

TEST(NodeHierarchy, RefusesSecondParentAndCycles) {
    RefPtr<Node> a = Node::create();
    RefPtr<Node> b = Node::create();
    Node* c = Node::create();
    a->addChild(b.get());
    b->addChild(c);
    c->addChild(a.get());  // a is an ancestor of c
    b->addChild(b.get());  // itself
    RefPtr<Node> other = Node::create();
    other->addChild(c);  // c already has a parent
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->parent(), b.get());
    EXPECT_EQ(other->childrenCount(), 0u);
    EXPECT_EQ(b->childrenCount(), 1u);
}

TEST(NodeStage, EnterAndExitReachTheWholeSubtreeOnce) {
    std::vector<std::string> log;
    RefPtr<Scene> scene = Scene::create();
    auto* parent = new RecordingNode("parent", &log);
    parent->addChild(new RecordingNode("child", &log));
    bool exitCallbackRan = false;
    parent->setOnExitCallback([&] { exitCallbackRan = true; });

    scene->onEnter();
    EXPECT_TRUE(scene->isRunning());
    scene->addChild(parent);  // added to a running scene: enters at once
    EXPECT_TRUE(parent->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"enter child", "enter parent"}));

    log.clear();
    RefPtr<Node> keep(parent);
    parent->removeFromParent();
    EXPECT_FALSE(parent->isRunning());
    EXPECT_FALSE(parent->children()[0]->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"exit child", "exit parent"}));
    EXPECT_TRUE(exitCallbackRan);

    log.clear();
    scene->onExit();  // the removed node hears nothing more
    EXPECT_TRUE(log.empty());
}

TEST(NodeStage, NodeMayRemoveItselfFromItsExitCallback) {
    RefPtr<Node> root = Node::create();
    root->onEnter();
    Node* a = Node::create();
    Node* b = Node::create();
    root->addChild(a);
    root->addChild(b);
    // Children go from the last one; the last one takes the first with it.
    b->setOnExitCallback([a] { a->removeFromParent(); });
    root->removeAllChildren();
    EXPECT_EQ(root->childrenCount(), 0u);
}

// A container drawing a content node of its own after its children, the way
// a clipped scroll area does.
class Container : public Node {
public:
    Container() {
        content = Node::create();
        attachPart(content);
    }
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override {
        Node::visit(renderer, parentToWorld);
        content->visit(renderer, parentToWorld * nodeToParentTransform());
    }
    void addChild(Node* child, int z) override { content->addChild(child, z); }
    Node* content;
};

TEST(NodeParts, PartIsPlacedEnteredAndCleanedLikeAChildButNotListed) {
    std::vector<std::string> log;
    RefPtr<Node> stage = Node::create();
    stage->onEnter();
    RefPtr<Container> box = new Container;
    box->setPosition(10, 20);
    box->Node::addChild(new RecordingNode("own", &log));  // the base add: into the box itself
    auto* item = new RecordingNode("item", &log);
    box->addChild(item, 0);  // redirected into the content node
    item->setPosition(1, 1);
    EXPECT_EQ(box->childrenCount(), 1u);
    EXPECT_EQ(item->parent(), box->content);
    EXPECT_EQ(box->content->parent(), box.get());

    stage->addChild(box.get());
    EXPECT_EQ(log, (std::vector<std::string>{"enter own", "enter item"}));
    EXPECT_TRUE(box->content->isRunning());
    EXPECT_TRUE(item->isRunning());
    expectNear(item->convertToWorldSpace({0, 0}), {11, 21});

    auto* liftedItem = new RecordingNode("lifted-item", &log);
    liftedItem->setGlobalZOrder(1);
    box->addChild(liftedItem, 0);
    log.clear();
    box->visitTree(unusedRenderer(), AffineTransform::identity());
    EXPECT_EQ(log, (std::vector<std::string>{"own", "item", "lifted-item"}));
    EXPECT_EQ(item->scene(), nullptr);

    int ticks = 0;
    item->schedule([&](float) { ++ticks; }, "tick");
    box->removeFromParent();  // with clean-up, down into the content
    EXPECT_FALSE(item->isRunning());
    EXPECT_FALSE(item->isScheduled("tick"));
}

}  // namespace
}  // namespace rt
