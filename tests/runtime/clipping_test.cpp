#include <gtest/gtest.h>

#include "DrawingSupport.h"
#include "runtime/ClippingNode.h"
#include "runtime/Renderer.h"

namespace rt {
namespace {

using testing::kBlack;
using testing::kRed;
using testing::near;

// A red square node standing in for any drawn content.
class Square : public Node {
public:
    static Square* create(Rect area) {
        auto* s = new Square;
        s->area_ = area;
        return s;
    }
    void draw(Renderer& renderer, const AffineTransform& world) override {
        renderer.drawRect(area_, world, kRed);
    }

private:
    Rect area_;
};

class ClippingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(surface.valid()); }
    void show(Node* tree) {
        RefPtr<Node> hold(tree);
        surface.renderer().beginFrame({100, 100}, 1, {0, 0}, kBlack);
        tree->visit(surface.renderer(), AffineTransform::identity());
    }
    bool red(float x, float y) const { return near(testing::pixelAt(surface, {x, y}), kRed); }
    OffscreenSurface surface{100, 100};
};

TEST_F(ClippingTest, ChildrenShowOnlyInsideTheClipRectangle) {
    struct Case {
        const char* name;
        void (*setUp)(ClippingNode&);
        Vec2 inside, outside;
    };
    const Case cases[] = {
        {"explicit rectangle",
         [](ClippingNode& c) {
             c.setClippingRect({10, 10, 20, 20});
         },
         {20, 20},
         {40, 40}},
        {"content box",
         [](ClippingNode& c) {
             c.setContentSize({30, 60});
         },
         {20, 50},
         {40, 20}},
        {"stencil bounding box",
         [](ClippingNode& c) {
             Node* stencil = Node::create();
             stencil->setContentSize({20, 20});
             stencil->setPosition(50, 50);
             c.setStencil(stencil);
         },
         {60, 60},
         {40, 40}},
        {"placed and scaled",
         [](ClippingNode& c) {
             c.setClippingRect({0, 0, 10, 10});
             c.setPosition(40, 40);
             c.setScale(2);
         },
         {55, 55},
         {65, 65}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClippingNode* clip = ClippingNode::create();
        c.setUp(*clip);
        clip->addChild(Square::create({-100, -100, 300, 300}));
        show(clip);
        EXPECT_TRUE(red(c.inside.x, c.inside.y));
        EXPECT_FALSE(red(c.outside.x, c.outside.y));
    }
}

TEST_F(ClippingTest, NestedClipsIntersectAndSiblingsAreNotClipped) {
    Node* root = Node::create();
    ClippingNode* outer = ClippingNode::create();
    outer->setClippingRect({0, 0, 50, 50});
    ClippingNode* inner = ClippingNode::create();
    inner->setClippingRect({25, 25, 50, 50});
    inner->addChild(Square::create({0, 0, 100, 100}));
    outer->addChild(inner);
    root->addChild(outer);
    root->addChild(Square::create({80, 80, 10, 10}));
    show(root);
    EXPECT_TRUE(red(40, 40));
    EXPECT_FALSE(red(10, 10));
    EXPECT_FALSE(red(60, 60));
    EXPECT_TRUE(red(85, 85)) << "a sibling after the clipping node draws unclipped";
}

TEST_F(ClippingTest, DisabledClippingDrawsEverything) {
    ClippingNode* clip = ClippingNode::create();
    clip->setClippingRect({0, 0, 10, 10});
    clip->setClippingEnabled(false);
    clip->addChild(Square::create({0, 0, 100, 100}));
    show(clip);
    EXPECT_TRUE(red(50, 50));
}

}  // namespace
}  // namespace rt
