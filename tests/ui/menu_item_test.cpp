#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "UiTestSupport.h"
#include "runtime/Audio.h"
#include "ui/AudioEngine.h"
#include "ui/Macros.h"
#include "ui/NodeExt.h"
#include "ui/mlMenuItem.h"
#include "ui/xmlLoader.h"

namespace {

std::vector<std::string> calls;

class TestDialog : public NodeExt_ {
public:
    static TestDialog* create() { return new TestDialog; }
    ButtonCallback get_callback_by_description(const std::string& d) override {
        if (d == "cb_dialog") return [](rt::Ref*) { calls.push_back("dialog"); };
        return {};
    }
};

class TestScreen : public NodeExt_ {
public:
    static TestScreen* create() { return new TestScreen; }
    ButtonCallback get_callback_by_description(const std::string& d) override {
        if (d == "cb_screen") return [](rt::Ref*) { calls.push_back("screen"); };
        return {};
    }
    bool loadXmlEntity(const std::string& tag, const pugi::xml_node& element) override {
        if (tag != "dialog") return NodeExt_::loadXmlEntity(tag, element);
        dialog = TestDialog::create();
        dialog->load("ini/test/dialog.xml");
        return true;
    }
    IntrusivePtr<TestDialog> dialog;
};

class MenuItemTest : public UiFixtureTest {
protected:
    void SetUp() override {
        UiFixtureTest::SetUp();
        calls.clear();
        xmlLoader::macros::set("bt_sounds", "audio/sound/");
        rt::audio().useRecorder();
        screen = TestScreen::create();
        screen->load("ini/test/buttons.xml");
        screen->onEnter();
        ASSERT_TRUE(screen->dialog);
        screen->dialog->onEnter();
    }
    void TearDown() override {
        screen->dialog->onExit();
        screen->onExit();
        xmlLoader::macros::erase("bt_sounds");
        UiFixtureTest::TearDown();
    }
    mlMenuItem* dialogItem(const std::string& name) {
        return dynamic_cast<mlMenuItem*>(screen->dialog->getChildByPath("menu/" + name));
    }

    IntrusivePtr<TestScreen> screen;
};

TEST_F(MenuItemTest, CallbacksResolveInnermostFirstAndFallThrough) {
    auto* own = dynamic_cast<mlMenuItem*>(screen->getChildByPath("menu/own"));
    ASSERT_TRUE(own);
    for (auto* item : {dialogItem("mine"), dialogItem("upper"), dialogItem("nobody"), own}) {
        ASSERT_TRUE(item);
        item->activate();
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"dialog", "screen", "screen"}));
    EXPECT_EQ(dialogItem("nobody")->callbackDescription(), "cb_nobody");
}

TEST_F(MenuItemTest, ClickPlaysTheSoundThenCallsThenRunsActivated) {
    auto* own = dynamic_cast<mlMenuItem*>(screen->getChildByPath("menu/own"));
    AudioEngine::shared();  // its first use sets the volumes
    rt::audio().takeRecordedEvents();
    own->activate();
    const auto events = rt::audio().takeRecordedEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, rt::AudioEvent::Kind::EffectPlay);
    EXPECT_EQ(events[0].file, rt::files().fullPathFor("audio/sound/click.wav"));

    mlMenuItem* evented = dialogItem("evented");
    evented->activate();
    EXPECT_EQ(evented->tag(), 77);

    evented->setEnabled(false);
    evented->setTag(0);
    evented->activate();  // a disabled button does nothing at all
    EXPECT_EQ(evented->tag(), 0);
    EXPECT_TRUE(rt::audio().takeRecordedEvents().empty());
}

TEST_F(MenuItemTest, PressShrinksBothImagesAndReleaseRestores) {
    auto* own = dynamic_cast<mlMenuItem*>(screen->getChildByPath("menu/own"));
    rt::Node* normal = own->normalImage();
    rt::Node* selected = own->selectedImage();
    own->selected();
    advance(0.15f);
    own->selected();  // restarts rather than stacking
    EXPECT_EQ(normal->numberOfRunningActions(), 1u);
    advance(0.35f);
    EXPECT_FLOAT_EQ(normal->scaleX(), 0.8f);
    EXPECT_FLOAT_EQ(selected->scaleX(), 0.8f);
    own->unselected();
    advance(0.25f);
    EXPECT_FLOAT_EQ(normal->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(selected->scaleY(), 1.0f);
}

TEST_F(MenuItemTest, SelectedEventReplacesTheEffectAndTheEffectCanBeOff) {
    mlMenuItem* evented = dialogItem("evented");
    evented->selected();
    EXPECT_EQ(evented->opacity(), 100);
    EXPECT_EQ(evented->normalImage()->numberOfRunningActions(), 0u);
    mlMenuItem* plain = dialogItem("plain");
    plain->selected();
    EXPECT_EQ(plain->normalImage()->numberOfRunningActions(), 0u);
}

TEST_F(MenuItemTest, ImagesKeepTheirLabelAndRectFollowsTheNormalImage) {
    IntrusivePtr<mlMenuItem> item(
        mlMenuItem::create("images/button.png", "images/button_s.png", "", "Play", {}));
    rt::Node* oldNormal = item->normalImage();
    ASSERT_TRUE(oldNormal);
    EXPECT_EQ(oldNormal->name(), "normal");
    Text* label = item->getLabelNormal();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->parent(), oldNormal);
    EXPECT_EQ(label->name(), "text");

    item->setImageNormal("images/button.png");  // the same name: nothing rebuilt
    EXPECT_EQ(item->normalImage(), oldNormal);
    item->setImageNormal("images/tile.png");
    EXPECT_NE(item->normalImage(), oldNormal);
    EXPECT_EQ(label->parent(), item->normalImage());
    EXPECT_EQ(item->normalImage()->name(), "normal");

    item->setPosition(200, 100);
    EXPECT_EQ(item->rect(), rt::Rect(160, 60, 80, 80));
}

TEST_F(MenuItemTest, LabelsHideWithoutTextAndShrinkButNeverGrowToFitTheImage) {
    IntrusivePtr<mlMenuItem> item(
        mlMenuItem::create("images/button.png", "images/button_s.png", "", "", {}));
    EXPECT_FALSE(item->getLabelNormal());  // no text yet: no label
    item->setSystemFontName("sans");
    item->setSystemFontSize(12);
    item->setText("Go");
    Text* label = item->getLabelNormal();
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->scaleX(), 1) << "a short caption keeps its font size";
    EXPECT_EQ(label->scaleY(), 1);
    item->setText("");
    EXPECT_FALSE(label->isVisible());
    item->setText("A rather long caption that cannot fit a small button");
    EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(item->getLabelSelected()->isVisible());
    const rt::Size shown{label->contentSize().width * label->scaleX(),
                         label->contentSize().height * label->scaleY()};
    EXPECT_LE(shown.width, 80.01f);
    EXPECT_LE(shown.height, 32.01f);
    EXPECT_EQ(label->position(), rt::Vec2(50, 20));

    // A TrueType file without a size leaves the font as it was.
    const float size = label->fontSize();
    item->setTtfFontName("fonts/none.ttf");
    EXPECT_EQ(label->fontSize(), size);
    EXPECT_FALSE(label->usesTrueType());
}

}  // namespace
