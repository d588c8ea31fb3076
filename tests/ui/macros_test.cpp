#include "ui/Macros.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Log.h"
#include "ui/LogOnce.h"

namespace macros = xmlLoader::macros;

namespace {

class MacrosTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        rt::setLogSink({});
        for (const char* name : {"m_one", "m_a", "m_b", "m_self", "m_outer", "m_inner", "m_ab"})
            macros::erase(name);
    }
    std::vector<std::string> lines;
};

TEST_F(MacrosTest, Substitution) {
    macros::set("m_one", "1");
    macros::set("m_outer", "[##m_inner##]");
    macros::set("m_inner", "in");
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"##m_one##-##m_undefined##", "1-m_undefined"},
        {"no markers", "no markers"},
        {"##m_one", "##m_one"},
        {"a##m_one##b##m_one##c", "a1b1c"},
        {"##m_outer##", "[in]"},
        {"####", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(macros::parse(c.text), c.expected) << c.text;
}

TEST_F(MacrosTest, GetSetErase) {
    EXPECT_EQ(macros::get("m_one"), "m_one");
    macros::set("m_one", "1");
    EXPECT_EQ(macros::get("m_one"), "1");
    macros::set("m_one", "2");
    EXPECT_EQ(macros::get("m_one"), "2");
    macros::erase("m_one");
    EXPECT_EQ(macros::get("m_one"), "m_one");
    EXPECT_TRUE(macros::none.empty());
}

TEST_F(MacrosTest, SelfReferenceStopsWithALogLine) {
    macros::set("m_self", "x##m_self##");
    EXPECT_EQ(macros::parse("##m_self##"), "##m_self##");

    macros::set("m_a", "##m_b##");
    macros::set("m_b", "(##m_a##)");
    EXPECT_EQ(macros::parse("<##m_a##>"), "<##m_a##>");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("m_self"), std::string::npos);
    EXPECT_NE(lines[1].find("m_a"), std::string::npos);

    // The same fault met again is not logged again.
    macros::parse("##m_self##");
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(MacrosTest, ReusedMacroWithoutCycleExpandsFully) {
    macros::set("m_one", "1");
    macros::set("m_ab", "##m_one####m_one##");
    EXPECT_EQ(macros::parse("##m_ab##+##m_ab##"), "11+11");
    EXPECT_TRUE(lines.empty());
}

TEST_F(MacrosTest, LogOnceWritesEachTextOnce) {
    log_once("layout %s missing", "a.xml");
    log_once("layout %s missing", "a.xml");
    log_once("layout %s missing", "b.xml");
    EXPECT_EQ(lines, (std::vector<std::string>{"layout a.xml missing", "layout b.xml missing"}));
}

}  // namespace
