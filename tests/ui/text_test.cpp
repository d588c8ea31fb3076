#include "ui/Text.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "UiTestSupport.h"
#include "runtime/Sprite.h"
#include "ui/Language.h"
#include "ui/NodePath.h"
#include "ui/ValueText.h"
#include "ui/xmlLoader.h"

namespace {

class TextTest : public UiFixtureTest {
protected:
    void SetUp() override {
        UiFixtureTest::SetUp();
        setenv("LC_ALL", "en_US.UTF-8", 1);
        Language::shared().load();
    }
    void TearDown() override {
        unsetenv("LC_ALL");
        UiFixtureTest::TearDown();
        Language::shared().load();
    }
    static rt::Size shownSize(const Text& text) {
        return {text.contentSize().width * text.scaleX(),
                text.contentSize().height * text.scaleY()};
    }
};

TEST_F(TextTest, TranslatesAndKeepsItsSource) {
    IntrusivePtr<Text> text(Text::create());
    text->setString("k");
    EXPECT_EQ(text->string(), "Start");
    EXPECT_EQ(text->sourceString(), "k");
    text->setString("Press #k#");
    EXPECT_EQ(text->string(), "Press Start");
    EXPECT_EQ(text->sourceString(), "k");  // the first text stays the source
    Language::shared().set("zh");
    text->onChangeLocalisation();
    EXPECT_EQ(text->string(), "开始");
}

TEST_F(TextTest, KeepsFittingItsBoxUntilGivenAScale) {
    IntrusivePtr<Text> text(Text::create());
    text->setString("short");
    strechNode(text.get(), strToStrech("200x40:min"));
    text->setString("a much longer text than the box allows for its width");
    EXPECT_LE(shownSize(*text).width, 200.01f);
    EXPECT_LE(shownSize(*text).height, 40.01f);

    text->setScale(1, 1);
    text->setString("a much longer text than the box allows for its width, even longer");
    EXPECT_FLOAT_EQ(text->scaleX(), 1);
    EXPECT_FALSE(text->isAutoStrech());
}

TEST_F(TextTest, LayoutPropertiesOfALabel) {
    pugi::xml_document doc;
    doc.load_string(R"(<node type="label" text="k" textalign="right" fontsize="20"
                        enableshadow="color:FF0000FF,offset:3x-3" enableoutline="width:2"
                        enableglow="00FF00FF" textwidth="300"/>)");
    const auto node = xmlLoader::load_node(doc.document_element());
    auto* text = dynamic_cast<Text*>(node.get());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), "Start");
    EXPECT_EQ(text->sourceString(), "k");
    EXPECT_EQ(text->horizontalAlignment(), rt::TextHAlignment::Right);
    EXPECT_FLOAT_EQ(text->fontSize(), 20);
    EXPECT_TRUE(text->hasShadow());
    EXPECT_TRUE(text->hasOutline());
    EXPECT_TRUE(text->hasGlow());
    EXPECT_FLOAT_EQ(text->maxLineWidth(), 300);
    for (const char* off : {"disableshadow", "disableoutline", "disableglow"})
        EXPECT_TRUE(xmlLoader::setProperty(text, off, ""));
    EXPECT_FALSE(text->hasShadow() || text->hasOutline() || text->hasGlow());
    EXPECT_TRUE(xmlLoader::setProperty(text, "textalign", "left"));
    EXPECT_EQ(text->horizontalAlignment(), rt::TextHAlignment::Left);
    EXPECT_TRUE(xmlLoader::setProperty(text, "textalign", "center"));
    EXPECT_EQ(text->horizontalAlignment(), rt::TextHAlignment::Center);
}

TEST_F(TextTest, SpritePropertiesAndNodeStretching) {
    pugi::xml_document doc;
    doc.load_string(R"(<node type="sprite" image="images/tile.png" blending="additive"
                        strech="160x40:max[max:1.5]"/>)");
    const auto node = xmlLoader::load_node(doc.document_element());
    auto* sprite = dynamic_cast<rt::Sprite*>(node.get());
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->contentSize(), rt::Size(80, 80));
    EXPECT_EQ(sprite->blendFunc(), rt::kBlendAdditive);
    EXPECT_FLOAT_EQ(sprite->scaleX(), 1.5f);  // max(2, 0.5) capped at 1.5
    EXPECT_FLOAT_EQ(sprite->scaleY(), 1.5f);

    const struct {
        const char* rule;
        rt::Vec2 start;
        rt::Vec2 scale;
    } cases[] = {
        {"160x40:min", {1, 1}, {0.5f, 0.5f}},
        {"160x40:x", {1, 3}, {2, 3}},
        {"160x40:y", {3, 1}, {3, 0.5f}},
        {"160x40:xy", {1, 1}, {2, 0.5f}},
        {"160x40:xy", {-1, 1}, {2, -0.5f}},  // a mirrored node turns the vertical scale too
        {"160x40:xy[minx:3,maxu:0.25]", {1, 1}, {3, 0.25f}},
        {"160x40:", {2, 2}, {2, 2}},
        {"0x40:min", {1, 1}, {1, 1}},
    };
    for (const auto& c : cases) {
        sprite->setScale(c.start.x, c.start.y);
        strechNode(sprite, strToStrech(c.rule));
        EXPECT_FLOAT_EQ(sprite->scaleX(), c.scale.x) << c.rule;
        EXPECT_FLOAT_EQ(sprite->scaleY(), c.scale.y) << c.rule;
    }
    strechNode(nullptr, strToStrech("1x1:min"));
}

}  // namespace
