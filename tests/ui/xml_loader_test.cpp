#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "ScratchFolder.h"
#include "UiTestSupport.h"
#include "runtime/Layer.h"
#include "ui/HostFeatures.h"
#include "ui/NodeExt.h"
#include "ui/xmlLoader.h"

namespace {

class XmlLoaderTest : public UiFixtureTest {};

TEST_F(XmlLoaderTest, TemplatesPathsNamesAndTypes) {
    IntrusivePtr<NodeExt_> screen(NodeExt_::create());
    screen->load("ini/test", "screen.xml");

    EXPECT_EQ(screen->name(), "screen");
    EXPECT_EQ(screen->contentSize(), rt::Size(640, 960));
    rt::Node* panel = screen->getChildByName("panel");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(dynamic_cast<NodeExt_*>(panel));
    EXPECT_EQ(panel->position(), rt::Vec2(100, 200));  // the element wins over the template
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->scaleX(), 2);  // the template's value stays
    EXPECT_EQ(panel->localZOrder(), 3);
    EXPECT_EQ(panel->opacity(), 128);  // re-styled by name

    rt::Node* title = screen->getChildByPath("panel/title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->position(), rt::Vec2(50, 60));
    EXPECT_EQ(title->rotation(), 45);
    EXPECT_EQ(title->tag(), 7);
    EXPECT_EQ(panel->childrenCount(), 2u);  // re-addressed, not duplicated

    rt::Node* nobody = screen->getChildByName("nobody");
    ASSERT_TRUE(nobody);
    EXPECT_EQ(nobody->tag(), 99);
    EXPECT_FALSE(screen->getChildByName("ghost"));
    EXPECT_FALSE(screen->getChildByName("skipped"));

    rt::Node* ranked = screen->getChildByName("ranked");
    ASSERT_TRUE(ranked);
    EXPECT_EQ(ranked->localZOrder(), -2);
    EXPECT_EQ(ranked->anchorPoint(), rt::Vec2(0, 1));
    EXPECT_TRUE(ranked->isCascadeOpacityEnabled());
    EXPECT_EQ(ranked->color(), (rt::Color3B{255, 0, 0}));
    EXPECT_EQ(ranked->globalZOrder(), 5);
    EXPECT_EQ(ranked->position(), rt::Vec2(3, 4));
    EXPECT_EQ(ranked->contentSize(), rt::Size(10, 20));
    EXPECT_FLOAT_EQ(ranked->scaleX(), 1);  // min(20/10, 20/20)
    EXPECT_FLOAT_EQ(ranked->scaleY(), 1);
}

struct HostFeatureCase {
    bool withCheck;
    bool videoShown;
};

TEST_F(XmlLoaderTest, ButtonsOfFeaturesTheHostLacksStayHidden) {
    for (const HostFeatureCase c : {HostFeatureCase{false, true}, HostFeatureCase{true, false}}) {
        if (c.withCheck)
            setHostFeatureCheck([](const std::string& feature) { return feature != "video"; });
        IntrusivePtr<NodeExt_> screen(NodeExt_::create());
        screen->load("ini/test/host_buttons.xml");
        setHostFeatureCheck({});
        EXPECT_EQ(screen->getChildByPath("menu/video")->isVisible(), c.videoShown);
        EXPECT_TRUE(screen->getChildByPath("menu/gift")->isVisible());
        EXPECT_FALSE(screen->getChildByPath("menu/hidden")->isVisible()) << "the layout's own word";
    }
}

TEST_F(XmlLoaderTest, BadInputIsLoggedOnceAndSkipped) {
    for (int i = 0; i < 2; ++i) {
        IntrusivePtr<NodeExt_> screen(NodeExt_::create());
        screen->load("ini/test/bad.xml");
        EXPECT_TRUE(screen->getChildByName("kept"));
        EXPECT_FALSE(screen->getChildByName("lost"));
    }
    EXPECT_EQ(loggedCount("xml node will not reading. path=[/layer/bogus]"), 1);
    EXPECT_EQ(loggedCount("property with name[0] not dispathed node by name[badscreen]"), 1);

    IntrusivePtr<NodeExt_> node(NodeExt_::create());
    node->load("ini/test/missing.xml");
    node->load("ini/test/damaged.xml");
    node->load("");
    EXPECT_EQ(node->childrenCount(), 0u);
    EXPECT_EQ(node->name(), "");
}

TEST_F(XmlLoaderTest, RunawayNestingStopsWithALogLine) {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "<children><node type=\"node\">";
    for (int i = 0; i < 20000; ++i) text += "</node></children>";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(("<node>" + text + "</node>").c_str()));
    IntrusivePtr<rt::Node> root(rt::Node::create());
    xmlLoader::load(root.get(), doc.document_element());
    EXPECT_TRUE(logged("xml node nested too deeply"));
    int depth = 0;
    for (rt::Node* n = root.get(); !n->children().empty(); n = n->children().front()) ++depth;
    EXPECT_GT(depth, 200);
}

// A layout file nested past the bound is refused whole, with a line naming
// it; one within the bound is built in full.
TEST_F(XmlLoaderTest, AFileNestedPastTheBoundIsRefusedWithALogLine) {
    const rt::testing::ScratchFolder scratch;
    for (const int levels : {100, 100000}) {
        std::string text = "<layer>";
        for (int i = 0; i < levels; ++i) text += "<children><node type=\"node\">";
        for (int i = 0; i < levels; ++i) text += "</node></children>";
        text += "</layer>";
        const std::string file =
            scratch.write("deep" + std::to_string(levels) + ".xml", text).string();
        IntrusivePtr<rt::Node> root(rt::Node::create());
        xmlLoader::load(root.get(), file);
        int depth = 0;
        for (rt::Node* n = root.get(); !n->children().empty(); n = n->children().front()) ++depth;
        const bool refused = levels > 128;
        EXPECT_EQ(depth, refused ? 0 : levels) << levels;
        EXPECT_EQ(loggedCount("layout: " + file + " nests deeper than 256 elements; refused"),
                  refused ? 1 : 0)
            << levels;
    }
}

TEST_F(XmlLoaderTest, TemplateThatIncludesItselfStops) {
    const IntrusivePtr<rt::Node> node =
        xmlLoader::load_node("ini/test/loop_a.xml", xmlLoader::macros::none);
    EXPECT_TRUE(logged("includes itself"));
    EXPECT_FALSE(node);  // neither file names a type
    IntrusivePtr<rt::Node> plain(rt::Node::create());
    xmlLoader::load(plain.get(), "ini/test/loop_a.xml");
    EXPECT_EQ(plain->name(), "a");
}

TEST_F(XmlLoaderTest, LoadNodeWithMacrosDefinesThemOnlyWhileLoading) {
    pugi::xml_document doc;
    doc.load_string(R"(<node type="node" name="##ln_name##" tag="##ln_tag##"/>)");
    xmlLoader::macros::set("ln_tag", "3");
    auto node = xmlLoader::load_node(doc.document_element());
    ASSERT_TRUE(node);
    EXPECT_EQ(node->tag(), 3);
    EXPECT_EQ(node->name(), "ln_name");  // an unknown macro leaves its bare name
    xmlLoader::macros::erase("ln_tag");

    const auto panel = xmlLoader::load_node("ini/test/panel.xml", {{"ln_unused", "x"}});
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->childrenCount(), 2u);
    EXPECT_EQ(xmlLoader::macros::get("ln_unused"), "ln_unused");
}

TEST_F(XmlLoaderTest, PropertiesByNameAndNumber) {
    IntrusivePtr<rt::Node> node(rt::Node::create());
    EXPECT_TRUE(xmlLoader::setProperty(node.get(), "pos", "frame:0x0"));
    EXPECT_TRUE(xmlLoader::setProperty(node.get(), "scale", "2x3"));
    EXPECT_EQ(node->scaleY(), 3);
    EXPECT_FALSE(xmlLoader::setProperty(node.get(), "template", "x.xml"));
    EXPECT_FALSE(xmlLoader::setProperty(node.get(), "path", "a/b"));
    EXPECT_FALSE(xmlLoader::setProperty(node.get(), "imageN", "a.png"));  // not a button
    EXPECT_FALSE(xmlLoader::setProperty(node.get(), 46, "1"));
    EXPECT_TRUE(logged("property with name[46] not dispathed"));
    EXPECT_TRUE(xmlLoader::setProperty(node.get(), 32, "8"));
    EXPECT_EQ(node->tag(), 8);
}

TEST_F(XmlLoaderTest, ParamCollectionFromAnElement) {
    pugi::xml_document doc;
    doc.load_string(R"(<p><a value="1"/><b name="renamed" value="2"/><c>text</c>
                        <d name="" value="">inner</d><a value="3"/></p>)");
    ParamCollection params;
    xmlLoader::load_paramcollection(params, doc.document_element());
    EXPECT_EQ(params.get("a"), "3");
    EXPECT_EQ(params.get("renamed"), "2");
    EXPECT_FALSE(params.isExist("b"));
    EXPECT_EQ(params.get("c"), "text");
    EXPECT_EQ(params.get("d"), "inner");
}

}  // namespace
