#include <gtest/gtest.h>

#include "app/DriverScript.h"

namespace {

TEST(DriverScript, ReadsCommandsAndSkipsComments) {
    const DriverScript script = parseDriverScript(
        "# a game\n"
        "\n"
        "press cb_full\n"
        "  move h2e2  # the cannon to the centre\n"
        "type 礼包#码 2\n"
        "expect profile.score 1000\n"
        "clipboard 1. 炮二平五 马8进7\n");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.commands.size(), 5u);
    EXPECT_EQ(script.commands[0].name, "press");
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[2].rest, "礼包#码 2");
    EXPECT_EQ(script.commands[3].args, (std::vector<std::string>{"profile.score", "1000"}));
    EXPECT_EQ(script.commands[4].rest, "1. 炮二平五 马8进7") << "the clipboard's text whole";
}

TEST(DriverScript, RefusesUnknownCommandsAndWrongArguments) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"jump 3\n", "line 1: unknown command 'jump'"},
        {"dump\ntap 10\n", "line 2: wrong arguments for 'tap'"},
        {"wait\n", "line 1: wrong arguments for 'wait'"},
        {"dump now\n", "line 1: wrong arguments for 'dump'"},
        {"drag 10 20 30\n", "line 1: wrong arguments for 'drag'"},
    };
    for (const Case& c : cases) EXPECT_EQ(parseDriverScript(c.text).error, c.error) << c.text;
}

}  // namespace
