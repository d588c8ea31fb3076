#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <set>

#include "UiTestSupport.h"
#include "runtime/ActionInterval.h"
#include "runtime/ActionManager.h"
#include "runtime/Label.h"
#include "runtime/Node.h"
#include "runtime/SpriteFrameCache.h"
#include "runtime/TextureCache.h"
#include "ui/ActionDescription.h"
#include "ui/ActionText.h"
#include "ui/FrameAnimation.h"
#include "ui/Macros.h"
#include "ui/xmlLoader.h"

namespace {

// A node on the stage, so that its actions advance with the manager.
struct StagedNode {
    StagedNode() : node(rt::Node::create()) { node->onEnter(); }
    ~StagedNode() {
        node->stopAllActions();
        node->onExit();
    }
    void run(const IntrusivePtr<rt::Action>& action, float seconds) {
        node->runAction(action.get());
        advance(seconds);
    }
    static void advance(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) rt::actionManager().update(1.0f / 60);
        rt::actionManager().update(1.0f / 60);
    }
    IntrusivePtr<rt::Node> node;
};

TEST(ActionDescription, SplitsNameAndTopLevelArguments) {
    xmlLoader::macros::set("ad_time", "0.5");
    const struct {
        const char* text;
        bool valid;
        const char* name;
        std::vector<std::string> args;
    } cases[] = {
        {"MoveBy[1,10,20]", true, "MoveBy", {"1", "10", "20"}},
        {" Move By [ 1 ,\n2\t,\r3 ] ", true, "MoveBy", {"1", "2", "3"}},
        {"Sequence[FadeIn[1],MoveBy[1,2,3]]", true, "Sequence", {"FadeIn[1]", "MoveBy[1,2,3]"}},
        {"Show[]", true, "Show", {""}},
        {"Show", false, "", {}},
        {"FadeIn[##ad_time##]", true, "FadeIn", {"0.5"}},
        {"FadeIn[1", true, "FadeIn", {"1"}},
        {"Repeat[Sequence[A[1,2],B[]],3]trailing", true, "Repeat", {"Sequence[A[1,2],B[]]", "3"}},
    };
    for (const auto& c : cases) {
        const ActionDescription d = ActionDescription::parse(c.text);
        EXPECT_EQ(d.valid, c.valid) << c.text;
        EXPECT_EQ(d.name, c.name) << c.text;
        EXPECT_EQ(d.args, c.args) << c.text;
    }
    xmlLoader::macros::erase("ad_time");
}

TEST(ActionDescription, NumbersAndRandomRanges) {
    std::srand(7);
    EXPECT_FLOAT_EQ(actionFloatArgument("2.5"), 2.5f);
    EXPECT_FLOAT_EQ(actionFloatArgument(""), 0);
    EXPECT_EQ(actionIntArgument("-3.9"), -3);
    std::set<float> drawn;
    for (int i = 0; i < 20; ++i) {
        const float value = actionFloatArgument("100..200");
        EXPECT_GE(value, 100);
        EXPECT_LT(value, 200);
        drawn.insert(value);
    }
    EXPECT_GT(drawn.size(), 10u);
    EXPECT_FLOAT_EQ(actionFloatArgument("5..5"), 5);
    EXPECT_EQ(actionIntArgument("99999999999"), std::numeric_limits<int>::max());
    EXPECT_EQ(actionIntArgument("-99999999999"), std::numeric_limits<int>::min());
    EXPECT_EQ(actionIntArgument("nan"), 0);
}

TEST(ActionLoader, UnknownOrMalformedDescriptionsBuildNothing) {
    for (const char* text : {"", "Show", "Bogus[1]", "RepeatForever[Show]", "Sequence[]",
                             "Sequence[RepeatForever[FadeIn[1]]]", "EaseIn[Nothing[],2]",
                             "Animate[1,frames:missing.png]", "Animate[1,nothing]"})
        EXPECT_FALSE(xmlLoader::load_action(std::string(text))) << text;
}

TEST(ActionLoader, RunawayNestingIsRefusedNotRecursedForever) {
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "Repeat[";
    deep += "FadeIn[1]";
    for (int i = 0; i < 5000; ++i) deep += ",2]";
    EXPECT_FALSE(xmlLoader::load_action(deep));

    std::string fine;
    for (int i = 0; i < 20; ++i) fine += "Sequence[";
    fine += "FadeIn[1]";
    for (int i = 0; i < 20; ++i) fine += "]";
    EXPECT_TRUE(xmlLoader::load_action(fine));
}

TEST(ActionLoader, EveryNameBuildsItsKindOfAction) {
    const char* finite[] = {"DelayTime[1]",
                            "ScaleTo[1,2,2]",
                            "ScaleBy[1,2,2]",
                            "SkewTo[1,5,5]",
                            "SkewBy[1,5,5]",
                            "MoveTo[1,5,5]",
                            "MoveBy[1,5,5]",
                            "RotateTo[1,90]",
                            "RotateBy[1,90]",
                            "JumpTo[1,5,5,10,2]",
                            "JumpBy[1,5,5,10,2]",
                            "Blink[1,3]",
                            "FadeTo[1,128]",
                            "FadeIn[1]",
                            "FadeOut[1]",
                            "TintTo[1,255,0,0]",
                            "TintBy[1,-10,20,-30]",
                            "Text[1,100,$,!]",
                            "Repeat[FadeIn[1],2]",
                            "EaseIn[FadeIn[1],2]",
                            "EaseOut[FadeIn[1],2]",
                            "EaseInOut[FadeIn[1],2]",
                            "BounceIn[FadeIn[1]]",
                            "BounceOut[FadeIn[1]]",
                            "BounceInOut[FadeIn[1]]",
                            "BackIn[FadeIn[1]]",
                            "BackOut[FadeIn[1]]",
                            "BackInOut[FadeIn[1]]",
                            "SineIn[FadeIn[1]]",
                            "SineOut[FadeIn[1]]",
                            "SineInOut[FadeIn[1]]",
                            "Bezier[FadeIn[1],0,0.2,0.8,1]",
                            "RemoveSelf[]",
                            "Show[]",
                            "Hide[]",
                            "Sequence[FadeIn[1],Show[]]",
                            "Spawn[FadeIn[1],MoveBy[2,1,1]]"};
    for (const char* text : finite) {
        const auto action = xmlLoader::load_action(std::string(text));
        EXPECT_TRUE(dynamic_cast<rt::FiniteTimeAction*>(action.get())) << text;
    }
    EXPECT_TRUE(dynamic_cast<rt::RepeatForever*>(
        xmlLoader::load_action(std::string("RepeatForever[RotateBy[1,360]]")).get()));
}

TEST(ActionLoader, SequenceDropsItsEndlessParts) {
    const auto action = dynamicPointerCast<rt::FiniteTimeAction>(
        xmlLoader::load_action(std::string("Sequence[FadeIn[0.5],RepeatForever[RotateBy[1,90]]]")));
    ASSERT_TRUE(action);
    EXPECT_FLOAT_EQ(action->duration(), 0.5f);
    const auto spawn = dynamicPointerCast<rt::FiniteTimeAction>(
        xmlLoader::load_action(std::string("Spawn[FadeIn[0.5],MoveBy[2,1,1],Nothing[]]")));
    ASSERT_TRUE(spawn);
    EXPECT_FLOAT_EQ(spawn->duration(), 2);
}

TEST(ActionLoader, RandomRangeDiffersBetweenParses) {
    std::srand(11);
    std::set<float> heights;
    for (int i = 0; i < 5; ++i) {
        StagedNode staged;
        staged.run(xmlLoader::load_action(std::string("MoveBy[0.1,0,100..200]")), 0.2f);
        const float y = staged.node->positionY();
        EXPECT_GE(y, 100);
        EXPECT_LE(y, 200);
        heights.insert(y);
    }
    EXPECT_EQ(heights.size(), 5u);
}

TEST(ActionLoader, MovesAndFadesReachTheirEnds) {
    StagedNode staged;
    staged.node->setOpacity(0);
    staged.run(xmlLoader::load_action(std::string("Spawn[MoveTo[0.2,30,-40],FadeIn[0.2]]")), 0.3f);
    EXPECT_EQ(staged.node->position(), rt::Vec2(30, -40));
    EXPECT_EQ(staged.node->opacity(), 255);
    staged.run(xmlLoader::load_action(std::string("Hide[]")), 0);
    EXPECT_FALSE(staged.node->isVisible());
}

TEST(ActionText, CountsFromTheShownNumber) {
    IntrusivePtr<rt::Label> label(rt::Label::create());
    label->onEnter();
    label->setString("10");
    label->runAction(xmlLoader::load_action(std::string("Text[1,20,+,pts]")).get());
    rt::actionManager().update(0.5f);
    rt::actionManager().update(0.0f);
    EXPECT_EQ(label->string(), "+15pts");
    StagedNode::advance(1);
    EXPECT_EQ(label->string(), "+20pts");

    label->setString("4");
    label->runAction(ActionText::create(1, 5, false));
    StagedNode::advance(1);
    EXPECT_EQ(label->string(), "5.00");

    label->setString("0");
    const IntrusivePtr<ActionText> counting(ActionText::create(1, 8, true));
    label->runAction(counting->reverse());
    rt::actionManager().update(0.25f);
    rt::actionManager().update(0.0f);
    EXPECT_EQ(label->string(), "6");
    StagedNode::advance(1);
    EXPECT_EQ(label->string(), "0");
    label->onExit();
}

TEST(FrameAnimation, FrameNamesFromAFrameList) {
    // Without registered frames "indexes:" keeps nothing, "frames:" keeps every name.
    const struct {
        const char* spec;
        std::vector<std::string> names;
    } cases[] = {
        {"frames:a.png,b.png", {"a.png", "b.png"}},
        {"folder:fx/,frames:a.png,b.png", {"fx/a.png", "fx/b.png"}},
        {"[folder:fx/,frames:a.png]", {"fx/a.png"}},
        {"[frames:a.png,b.png]", {"a.png", "b.png"}},
        {"none", {}},
        {"indexes:boom.png,1:3,10", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(animationFrameNames(c.spec), c.names) << c.spec;
}

}  // namespace

namespace {

class AnimateTest : public UiFixtureTest {};

TEST_F(AnimateTest, FramesFromFilesShareTheTimeAndAreCachedByTheirFrameList) {
    auto first = dynamicPointerCast<rt::Animate>(xmlLoader::load_action(
        std::string("Animate[1,frames:images/tile.png,images/missing.png,images/button.png]")));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->animation()->frames().size(), 2u);  // the missing name is skipped
    EXPECT_FLOAT_EQ(first->duration(), 1);
    auto again = dynamicPointerCast<rt::Animate>(xmlLoader::load_action(
        std::string("Animate[3,frames:images/tile.png,images/missing.png,images/button.png]")));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->animation(), first->animation());  // the same text reuses the animation
}

TEST_F(AnimateTest, IndexedFramesKeepOnlyRegisteredNamesInEntryOrder) {
    rt::Texture* texture = rt::textureCache().addImage("images/tile.png");
    ASSERT_TRUE(texture);
    for (const char* name :
         {"fx/boom01.png", "fx/boom02.png", "fx/boom03.png", "fx/boom10.png", "fx/boom09.png"})
        rt::spriteFrameCache().addSpriteFrame(rt::SpriteFrame::create(texture), name);
    const struct {
        const char* spec;
        std::vector<std::string> names;
    } cases[] = {
        {"folder:fx/,indexes:boom.png,1:3,10",
         {"fx/boom01.png", "fx/boom02.png", "fx/boom03.png", "fx/boom10.png"}},
        {"folder:fx/,indexes:boom.png,10:9", {"fx/boom10.png", "fx/boom09.png"}},
        {"folder:fx/,indexes:boom.png,3:1,7]",
         {}},  // one digit wide: boom3.png ... none registered
        {"folder:fx/,indexes:boom.png,03:01]", {"fx/boom03.png", "fx/boom02.png", "fx/boom01.png"}},
        {"folder:fx/,indexes:boom,1:3", {}},  // without an extension no name matches a frame
    };
    for (const auto& c : cases) EXPECT_EQ(animationFrameNames(c.spec), c.names) << c.spec;

    IntrusivePtr<rt::Node> node(rt::Node::create());
    EXPECT_TRUE(xmlLoader::setProperty(node.get(), "animation",
                                       "Animate[0.4,folder:fx/,indexes:boom.png,1:3,10]"));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAllActions();
    for (const char* name :
         {"fx/boom01.png", "fx/boom02.png", "fx/boom03.png", "fx/boom10.png", "fx/boom09.png"})
        rt::spriteFrameCache().removeSpriteFrameByName(name);
}

}  // namespace
