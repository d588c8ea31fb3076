#include <gtest/gtest.h>

#include "runtime/Director.h"
#include "runtime/Scene.h"
#include "ui/NodePath.h"
#include "ui/ScrollMenu.h"

namespace {

IntrusivePtr<rt::Node> named(const char* name, int tag) {
    IntrusivePtr<rt::Node> node(rt::Node::create());
    node->setName(name);
    node->setTag(tag);
    return node;
}

TEST(NodePath, StepsByNameParentSelfAndScene) {
    IntrusivePtr<rt::Scene> scene(rt::Scene::create());
    auto screen = named("screen", 1);
    auto title = named("title", 2);
    auto button = named("button", 3);
    auto label = named("label", 4);
    scene->addChild(screen.get());
    screen->addChild(title.get());
    screen->addChild(button.get());
    button->addChild(label.get());

    const struct {
        rt::Node* from;
        const char* path;
        rt::Node* expected;
    } cases[] = {
        {button.get(), "../title", title.get()},
        {label.get(), "../../title", title.get()},
        {button.get(), "./label", label.get()},
        {button.get(), "", button.get()},
        {label.get(), "/", scene.get()},
        {label.get(), "/screen/button/label", label.get()},
        {screen.get(), "button/missing", nullptr},
        {screen.get(), "missing/label", nullptr},
        {scene.get(), "../..", nullptr},
        {screen.get(), "Button", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(getNodeByPath(c.from, c.path), c.expected) << c.path;
    EXPECT_EQ(getNodeByPath(nullptr, "a"), nullptr);

    EXPECT_EQ(getNodeByTagsPath(scene.get(), {1, 3, 4}), label.get());
    EXPECT_EQ(getNodeByTagsPath(scene.get(), {1, 4}), nullptr);
    EXPECT_EQ(getNodeByTagsPath(scene.get(), {}), scene.get());
}

TEST(NodePath, ALooseNodeReachesTheRunningScene) {
    auto loose = named("loose", 0);
    EXPECT_EQ(getNodeByPath(loose.get(), "/"), rt::director().runningScene());
}

TEST(NodePath, ScrollMenuItemsAreFoundInsideTheClippedContent) {
    IntrusivePtr<ScrollMenu> menu(ScrollMenu::create());
    mlMenuItem* item = menu->push("", {});
    item->setName("item");
    auto outside = named("outside", 0);
    menu->addChildNotScissor(outside.get());
    EXPECT_EQ(getNodeByPath(menu.get(), "item"), item);
    EXPECT_EQ(getNodeByPath(menu.get(), "outside"), outside.get());
    EXPECT_EQ(item->parent(), menu->contentNode());
    EXPECT_EQ(menu->contentNode()->parent(), menu.get());

    menu->setCascadeOpacityEnabled(true);
    menu->setOpacity(100);
    EXPECT_EQ(item->displayedOpacity(), 100);
}

}  // namespace
