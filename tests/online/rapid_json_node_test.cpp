#include <gtest/gtest.h>

#include <string>

#include "online/RapidJsonNode.h"

namespace {

TEST(RapidJsonNodeTest, TextsThatAreNotTakenLeaveAnEmptyObject) {
    for (const std::string text : {"", "null", "{", "{\"a\":1", "{\"a\":1} trailing", "[1,]",
                                   "<html>", "\xff\xfe", "{'a':1}", "nul"}) {
        SCOPED_TRACE(text);
        RapidJsonNode json(text);
        EXPECT_TRUE(json);
        EXPECT_EQ(json.size(), 0u);
        EXPECT_FALSE(json.contain("a"));
    }
}

TEST(RapidJsonNodeTest, ParseReplacesTheRootOnlyWithWellFormedText) {
    RapidJsonNode json(R"({"code":3})");
    EXPECT_FALSE(json.parse("{broken"));
    EXPECT_FALSE(json.parse("null"));
    EXPECT_FALSE(json.parse(""));
    EXPECT_EQ(json.get<int32_t>("code"), 3);

    EXPECT_TRUE(json.parse(R"({"code":0,"msg":"ok"})"));
    EXPECT_EQ(json.get<int32_t>("code"), 0);
    EXPECT_EQ(json.get<std::string>("msg"), "ok");

    EXPECT_TRUE(json.parse("[1,2,3]"));
    EXPECT_EQ(json.size(), 3u);
    EXPECT_FALSE(json.contain("code"));
}

TEST(RapidJsonNodeTest, OnlyTheOwningHandleParses) {
    RapidJsonNode json(R"({"result":{"info":{"golds":5}}})");
    RapidJsonNode result = json.node("result");
    EXPECT_FALSE(result.parse(R"({"golds":7})"));
    EXPECT_EQ(result.node("info").get<int32_t>("golds"), 5);
}

TEST(RapidJsonNodeTest, DeepNestingIsParsedWithoutExhaustingTheStack) {
    const size_t depth = 1'000'000;
    RapidJsonNode json(std::string(depth, '[') + std::string(depth, ']'));
    EXPECT_EQ(json.size(), 1u);
    RapidJsonNode unclosed(std::string(depth, '['));
    EXPECT_EQ(unclosed.size(), 0u);
}

TEST(RapidJsonNodeTest, NodeOfAMemberAMissingMemberAndANonObject) {
    RapidJsonNode json(R"({"result":{"info":{"hint_times":2}},"list":[1,2],"none":null,"n":4})");

    RapidJsonNode info = json.node("result").node("info");
    EXPECT_TRUE(info);
    EXPECT_EQ(info.get<int32_t>("hint_times"), 2);

    RapidJsonNode missing = json.node("nothing");
    EXPECT_FALSE(missing);
    EXPECT_TRUE(!missing);
    EXPECT_EQ(missing.size(), 0u);
    EXPECT_FALSE(missing.node("deeper"));
    EXPECT_EQ(missing.get<int32_t>("x"), 0);
    EXPECT_EQ(missing.get<std::string>("x"), "");

    EXPECT_FALSE(json.node("none"));

    // A value that is not an object answers node() with itself.
    RapidJsonNode list = json.node("list");
    EXPECT_EQ(list.node("anything").size(), 2u);
    EXPECT_TRUE(json.node("n").node("x").isNumber());
}

TEST(RapidJsonNodeTest, MemberHandlesKeepTheDocumentAlive) {
    RapidJsonNode info;
    {
        RapidJsonNode json(R"({"info":{"golds":100}})");
        info = json.node("info");
    }
    EXPECT_EQ(info.get<int32_t>("golds"), 100);
}

TEST(RapidJsonNodeTest, GetOfEachType) {
    RapidJsonNode json(R"({
        "text":"棋","int":-7,"big":1e12,"small":-1e12,"real":2.5,"uint":4000000000,
        "yes":"true","no":"false","one":"1","flag":true,"numtext":"12","obj":{}
    })");

    EXPECT_EQ(json.get<std::string>("text"), "棋");
    EXPECT_EQ(json.get<std::string>("int"), "");
    EXPECT_EQ(json.get<std::string>("obj"), "");

    EXPECT_EQ(json.get<int32_t>("int"), -7);
    EXPECT_EQ(json.get<int32_t>("real"), 2);
    EXPECT_EQ(json.get<int32_t>("big"), INT32_MAX);
    EXPECT_EQ(json.get<int32_t>("small"), INT32_MIN);
    EXPECT_EQ(json.get<int32_t>("numtext"), 0);
    EXPECT_EQ(json.get<int32_t>("flag"), 0);
    EXPECT_EQ(json.get<int32_t>("missing"), 0);

    EXPECT_EQ(json.get<uint32_t>("uint"), 4000000000u);
    EXPECT_EQ(json.get<uint32_t>("int"), 0u);
    EXPECT_EQ(json.get<uint32_t>("big"), UINT32_MAX);
    EXPECT_EQ(json.get<uint32_t>("text"), 0u);

    EXPECT_FLOAT_EQ(json.get<float>("real"), 2.5f);
    EXPECT_FLOAT_EQ(json.get<float>("int"), -7.0f);
    EXPECT_FLOAT_EQ(json.get<float>("text"), 0.0f);

    // A bool is read from a text member.
    EXPECT_TRUE(json.get<bool>("yes"));
    EXPECT_FALSE(json.get<bool>("no"));
    EXPECT_FALSE(json.get<bool>("flag"));
    EXPECT_FALSE(json.get<bool>("missing"));
}

TEST(RapidJsonNodeTest, SizeOfObjectsArraysAndScalars) {
    RapidJsonNode json(R"({"a":{"x":1,"y":2,"z":3},"b":[],"c":"text","d":7})");
    EXPECT_EQ(json.size(), 4u);
    EXPECT_EQ(json.node("a").size(), 3u);
    EXPECT_EQ(json.node("b").size(), 0u);
    EXPECT_EQ(json.node("c").size(), 0u);
    EXPECT_EQ(json.node("d").size(), 0u);
    EXPECT_TRUE(json.contain("b"));
    EXPECT_FALSE(json.node("a").contain("b"));
}

}  // namespace
