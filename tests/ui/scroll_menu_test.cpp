#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "UiTestSupport.h"
#include "ui/CheckPointInNode.h"
#include "ui/NodeExt.h"
#include "ui/NodePath.h"
#include "ui/ScrollMenu.h"
#include "ui/xmlLoader.h"

namespace {

class ScrollMenuTest : public UiFixtureTest {
protected:
    IntrusivePtr<ScrollMenu> grid(int count, rt::Size cell = {100, 100}) {
        IntrusivePtr<ScrollMenu> menu(ScrollMenu::create());
        menu->setGrisSize(cell);
        for (int i = 0; i < count; ++i) menu->push("images/tile.png", [](rt::Ref*) {});
        return menu;
    }
};

TEST_F(ScrollMenuTest, AlignsItemsOnTheGrid) {
    auto menu = grid(5);
    menu->align(3);
    const float rows[] = {50, 50, 50, 150, 150};
    const float columns[] = {50, 150, 250, 50, 150};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(menu->getItem(i)->position(), rt::Vec2(columns[i], rows[i])) << i;
    }
    EXPECT_EQ(menu->contentSize(), rt::Size(290, 190));  // items are 80 wide, centred in 100

    menu->align(menu->getAlignedColums());
    menu->align(99999);
    EXPECT_EQ(menu->getItem(4)->position(), rt::Vec2(450, 50));
    menu->align(0);
    EXPECT_EQ(menu->getItem(4)->position(), rt::Vec2(450, 50));

    auto still = grid(2, {0, 0});
    still->getItem(1)->setPosition(7, 7);
    still->align(1);
    EXPECT_EQ(still->getItem(1)->position(), rt::Vec2(7, 7));

    auto leftwards = grid(2, {-100, 100});
    leftwards->align(5);
    EXPECT_EQ(leftwards->getItem(1)->position(), rt::Vec2(-150, 50));
}

TEST_F(ScrollMenuTest, ShortDragActivatesLongDragScrolls) {
    auto menu = grid(6);
    int clicks = 0;
    menu->getItem(0)->setCallback([&clicks](rt::Ref*) { ++clicks; });
    menu->getItem(0)->setSound("");
    menu->align(99999);
    menu->setScissorArea({{0, 0}, {300, 100}});
    menu->setScrollEnabled(true);
    menu->setAllowScrollByY(false);

    rt::Touch tap(1, {50, 50});
    ASSERT_TRUE(menu->onTouchBegan(tap));
    EXPECT_TRUE(menu->getItem(0)->isSelected());
    tap.moveTo({54, 53});  // exactly 5 points
    menu->onTouchMoved(tap);
    menu->onTouchEnded(tap);
    EXPECT_EQ(clicks, 1);

    rt::Touch drag(2, {50, 50});
    ASSERT_TRUE(menu->onTouchBegan(drag));
    drag.moveTo({40, 50});
    menu->onTouchMoved(drag);
    EXPECT_FALSE(menu->getItem(0)->isSelected());
    drag.moveTo({20, 50});
    menu->onTouchMoved(drag);
    EXPECT_EQ(menu->scrollOffset(), rt::Vec2(-20, 0));
    EXPECT_EQ(menu->getItem(0)->position(), rt::Vec2(30, 50));
    drag.moveTo({50, 50});
    menu->onTouchEnded(drag);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(menu->scrollOffset(), rt::Vec2(0, 0));  // snapped back to the grid
    advance(0.3f);

    rt::Touch outside(3, {350, 50});  // beyond the clipping rectangle
    EXPECT_FALSE(menu->onTouchBegan(outside));
}

// A list filled anew after a scroll starts at its top again: its new items
// stand where the offset says the content is.
TEST_F(ScrollMenuTest, ItemsPushedAfterClearingStartUnscrolled) {
    auto menu = grid(6);
    menu->align(99999);
    menu->setScissorArea({{0, 0}, {300, 100}});
    menu->setScrollEnabled(true);
    menu->setAllowScrollByY(false);
    rt::Touch drag(1, {250, 50});
    ASSERT_TRUE(menu->onTouchBegan(drag));
    for (float x : {240.0f, 100.0f, 50.0f}) {
        drag.moveTo({x, 50});
        menu->onTouchMoved(drag);
    }
    menu->onTouchEnded(drag);
    advance(0.3f);
    ASSERT_EQ(menu->scrollOffset(), rt::Vec2(-200, 0));
    menu->removeAllItems();
    EXPECT_EQ(menu->scrollOffset(), rt::Vec2(0, 0));
    for (int i = 0; i < 6; ++i) menu->push("images/tile.png", [](rt::Ref*) {});
    menu->align(99999);
    EXPECT_EQ(menu->getItem(0)->position(), rt::Vec2(50, 50));
}

TEST_F(ScrollMenuTest, SnapsToTheGridWhenReleased) {
    auto menu = grid(1);
    menu->setScissorArea({{0, 0}, {300, 100}});
    menu->setContentSize({800, 100});
    menu->setAllowScrollByY(false);
    const struct {
        float offset;
        float snapped;
    } cases[] = {{-140, -100}, {-160, -200}, {-500, -500}, {-49, 0},
                 {-460, -500}, {30, 0},      {-700, -500}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(menu->fitPositionByGrid({c.offset, 0}).x, c.snapped) << c.offset;
    EXPECT_EQ(menu->fitPosition({-900, 50}), rt::Vec2(-500, 0));
}

TEST_F(ScrollMenuTest, LayoutItemsByNameAndUnclippedChildren) {
    IntrusivePtr<NodeExt_> screen(NodeExt_::create());
    pugi::xml_document doc;
    doc.load_string(R"(<node><children><node template="ini/test/scroll.xml"/></children></node>)");
    screen->load(doc.document_element());
    auto* menu = dynamic_cast<ScrollMenu*>(screen->getChildByName("menu"));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->getItemsCount(), 6u);  // the two unnamed entries are one item
    EXPECT_EQ(menu->getItem(5)->tag(), 2);
    EXPECT_EQ(screen->getChildByPath("menu/d"), menu->getItem(3));
    EXPECT_EQ(menu->getItem(3)->position(), rt::Vec2(50, 150));
    EXPECT_TRUE(menu->isScissorEnabled());
    EXPECT_EQ(menu->scissorRect(), rt::Rect(0, 0, 300, 100));
    EXPECT_EQ(menu->contentNode()->contentSize(), rt::Size(300, 100));

    rt::Node* frame = menu->getChildByName("frame");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->parent(), menu);  // outside the clipped content
    EXPECT_EQ(menu->getChildrenCount(), 6u);
}

TEST(CheckPointInNode, StrictlyInsideAVisibleChain) {
    IntrusivePtr<rt::Node> parent(rt::Node::create());
    IntrusivePtr<rt::Node> node(rt::Node::create());
    parent->addChild(node.get());
    node->setContentSize({10, 10});
    node->setPosition(100, 100);
    const struct {
        rt::Vec2 point;
        bool inside;
    } cases[] = {{{105, 105}, true},
                 {{100, 100}, false},
                 {{110, 105}, false},
                 {{99, 105}, false},
                 {{109.9f, 100.1f}, true}};
    for (const auto& c : cases)
        EXPECT_EQ(checkPointInNode(node.get(), c.point, 3), c.inside)
            << c.point.x << "," << c.point.y;
    parent->setVisible(false);
    EXPECT_FALSE(checkPointInNode(node.get(), {105, 105}));
    EXPECT_FALSE(checkPointInNode(nullptr, {0, 0}));
}

}  // namespace
