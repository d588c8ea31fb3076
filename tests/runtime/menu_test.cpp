#include "runtime/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/EventDispatcher.h"
#include "runtime/Sprite.h"

namespace rt {
namespace {

// Two 40 x 40 items side by side: A centred at (50, 50), B at (100, 50).
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = Node::create();
        menu = Menu::create();
        menu->setPosition(0, 0);
        root->addChild(menu);
        a = addItem("A", {50, 50});
        b = addItem("B", {100, 50});
        root->onEnter();
    }
    void TearDown() override {
        root->onExit();
        eventDispatcher().removeAllListeners();
    }

    MenuItem* addItem(const std::string& name, Vec2 at) {
        MenuItem* item = MenuItem::create([this, name](Ref* sender) {
            activated.push_back(name);
            EXPECT_EQ(static_cast<MenuItem*>(sender)->name(), name);
        });
        item->setName(name);
        item->setContentSize({40, 40});
        item->setPosition(at);
        menu->addChild(item);
        return item;
    }

    void touch(TouchPhase phase, Vec2 at) { eventDispatcher().dispatchTouch(phase, at, 1); }
    void tap(Vec2 at) {
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
    }

    RefPtr<Node> root;
    Menu* menu = nullptr;
    MenuItem* a = nullptr;
    MenuItem* b = nullptr;
    std::vector<std::string> activated;
};

TEST_F(MenuTest, TrackingSelectsUnselectsAndActivates) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // began, moves..., ended
        std::vector<std::string> activated;
    };
    const Case cases[] = {
        {"tap", {{50, 50}, {50, 50}}, {"A"}},
        {"small move stays on the item", {{50, 50}, {60, 55}, {65, 60}}, {"A"}},
        {"leaves the item", {{50, 50}, {50, 120}, {50, 120}}, {}},
        {"leaves and comes back", {{50, 50}, {50, 120}, {52, 52}, {52, 52}}, {"A"}},
        {"lifts over the item after leaving it", {{50, 50}, {50, 120}, {52, 52}}, {"A"}},
        {"slides onto the other item", {{50, 50}, {100, 50}, {100, 50}}, {"B"}},
        {"starts between items", {{75, 50}, {100, 50}, {100, 50}}, {}},
        {"edge of the item counts", {{30, 30}, {30, 30}}, {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        activated.clear();
        touch(TouchPhase::Began, c.path.front());
        for (size_t i = 1; i + 1 < c.path.size(); ++i) touch(TouchPhase::Moved, c.path[i]);
        touch(TouchPhase::Ended, c.path.back());
        EXPECT_EQ(activated, c.activated);
        EXPECT_FALSE(a->isSelected());
        EXPECT_FALSE(b->isSelected());
        EXPECT_EQ(menu->selectedItem(), nullptr);
    }
}

TEST_F(MenuTest, SelectionFollowsTheFinger) {
    touch(TouchPhase::Began, {50, 50});
    EXPECT_TRUE(a->isSelected());
    touch(TouchPhase::Moved, {100, 50});
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    touch(TouchPhase::Cancelled, {100, 50});
    EXPECT_FALSE(b->isSelected());
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, DisabledHiddenOrOffStageItemsAreNotHitAndTouchesPassThrough) {
    int heardBelow = 0;
    Node* below = Node::create();
    root->addChild(below, -1);
    below->onEnter();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch&) {
        ++heardBelow;
        return true;
    };
    eventDispatcher().addListenerWithSceneGraphPriority(listener, below);

    a->setEnabled(false);
    tap({50, 50});
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(heardBelow, 1);

    a->setEnabled(true);
    a->setVisible(false);
    tap({50, 50});
    EXPECT_TRUE(activated.empty());

    a->setVisible(true);
    menu->setVisible(false);
    tap({50, 50});
    menu->setVisible(true);
    menu->setEnabled(false);
    tap({50, 50});
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(heardBelow, 4);

    menu->setEnabled(true);
    tap({50, 50});
    EXPECT_EQ(activated, std::vector<std::string>{"A"});
    EXPECT_EQ(heardBelow, 4) << "the menu swallows the touch it claims";
}

TEST_F(MenuTest, ItemOnTopWinsAndTheMenusPlacementCounts) {
    MenuItem* top = addItem("top", {60, 50});
    top->setLocalZOrder(5);
    a->setLocalZOrder(10);  // now A is on top of "top" where they overlap
    tap({65, 50});
    EXPECT_EQ(activated, std::vector<std::string>{"A"});
    activated.clear();
    tap({78, 50});  // only "top" reaches here
    EXPECT_EQ(activated, std::vector<std::string>{"top"});

    activated.clear();
    menu->setPosition(100, 100);  // a layer: position is its bottom left corner
    tap({150, 150});
    EXPECT_EQ(activated, std::vector<std::string>{"A"});
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    a->setCallback([this](Ref*) { menu->removeFromParent(); });
    tap({50, 50});
    EXPECT_EQ(root->childrenCount(), 0u);
    tap({50, 50});  // nothing left to hear it
}

TEST(MenuItemSpriteTest, ShowsTheImageOfItsState) {
    Node* normal = Node::create();
    normal->setContentSize({30, 20});
    Node* selected = Node::create();
    Node* disabled = Node::create();
    RefPtr<Node> keep[] = {normal, selected, disabled};  // outlive their removal
    RefPtr<MenuItemSprite> item(MenuItemSprite::create(normal, selected, disabled));
    EXPECT_EQ(item->contentSize(), Size(30, 20));
    EXPECT_EQ(item->rect(), Rect(-15, -10, 30, 20));
    auto shown = [&] {
        std::string s;
        auto showing = [&](Node* image) {
            return image->parent() == item.get() && image->isVisible();
        };
        if (showing(normal)) s += "N";
        if (showing(selected)) s += "S";
        if (showing(disabled)) s += "D";
        return s;
    };
    EXPECT_EQ(shown(), "N");
    item->selected();
    EXPECT_EQ(shown(), "S");
    item->unselected();
    item->setEnabled(false);
    EXPECT_EQ(shown(), "D");
    item->setDisabledImage(nullptr);  // the normal image stands in
    EXPECT_EQ(shown(), "N");
    EXPECT_EQ(item->childrenCount(), 2u);
    item->setEnabled(true);
    item->setSelectedImage(nullptr);
    item->selected();
    EXPECT_EQ(shown(), "N");
    EXPECT_EQ(item->getChildByName("normal"), normal);
}

TEST(MenuItemImageTest, UnknownPicturesLeaveTheImageOut) {
    RefPtr<MenuItemImage> item(MenuItemImage::create("no-such.png", ""));
    EXPECT_EQ(item->normalImage(), nullptr);
    EXPECT_EQ(item->contentSize(), Size(0, 0));
    int calls = 0;
    item->setCallback([&](Ref*) { ++calls; });
    item->activate();
    item->setEnabled(false);
    item->activate();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace rt
