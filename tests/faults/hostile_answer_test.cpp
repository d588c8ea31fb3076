// A gift server that refuses with a message of a quarter megabyte, or with
// bytes that are not UTF-8: the game shows a toast of a sane length, goes on
// with its script, and every dump line stays valid JSON.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "GameProcess.h"
#include "ScriptedServer.h"

namespace {

struct Dump {
    std::vector<std::string> layers;
    std::vector<std::string> labels;
};

// A dump line read as strictly as other programs read JSON: bytes that are
// not UTF-8 make it invalid.
std::optional<Dump> strictlyRead(const std::string& line) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseValidateEncodingFlag>(line.c_str());
    if (document.HasParseError() || !document.IsObject()) return std::nullopt;
    Dump dump;
    for (const auto& layer : document["layers"].GetArray())
        dump.layers.push_back(layer.GetString());
    for (const auto& label : document["labels"].GetArray())
        dump.labels.push_back(label.GetString());
    return dump;
}

bool showsAToast(const Dump& dump) {
    return !dump.layers.empty() && dump.layers.back() == "ToastLayer";
}

size_t characters(const std::string& text) {
    size_t n = 0;
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// The game asks the server for a code, shows the refusal and closes it.
std::vector<Dump> refusedWith(const std::string& message, const std::string& name) {
    const ScriptedServer server({.status = 200,
                                 .body = R"({"code":1,"msg":")" + message + "\"}",
                                 .loginBody = R"({"code":0,"result":1})"});
    const GameRun run =
        runGame({.profile = scratchFolder(name) / "profile",
                 .script = faultScript("gift_refused.txt"),
                 // The server's Chinese reasons show as they
                 // are to a Chinese player.
                 .environment = {"XQ_GAME_SERVER_URL=" + server.url(), "LC_ALL=zh_CN.UTF-8"}});
    testing::Test::RecordProperty("peak_rss_kb", int(run.peakRssKb));
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitCode, 0) << "the script did not run to its end\n" << run.errors;
    EXPECT_TRUE(server.reached());
    std::vector<Dump> dumps;
    for (const std::string& line : run.dumps()) {
        const std::optional<Dump> dump = strictlyRead(line);
        EXPECT_TRUE(dump) << "not valid JSON: " << line.substr(0, 400);
        if (dump) dumps.push_back(*dump);
    }
    EXPECT_EQ(dumps.size(), 2u);
    return dumps;
}

TEST(HostileGiftAnswer, AQuarterMegabyteRefusalShowsCutInItsToast) {
    std::string message;
    while (message.size() < 200000) message += "兑换码无效 the code is not valid ";
    const std::vector<Dump> dumps = refusedWith(message, "hostile-long-refusal");
    ASSERT_EQ(dumps.size(), 2u);
    ASSERT_TRUE(showsAToast(dumps[0]));
    std::string shown;
    for (const std::string& label : dumps[0].labels)
        if (label.starts_with("兑换码无效")) shown = label;
    ASSERT_FALSE(shown.empty()) << "the refusal is not shown";
    EXPECT_LE(characters(shown), 300u);
    EXPECT_TRUE(shown.ends_with("…")) << shown;
    EXPECT_TRUE(message.starts_with(shown.substr(0, shown.size() - std::string("…").size())));
    EXPECT_FALSE(showsAToast(dumps[1])) << "the toast did not close";
}

TEST(HostileGiftAnswer, InvalidUtf8InTheRefusalLeavesTheDumpValidJson) {
    // A stray byte, a cut sequence, a surrogate and an overlong slash.
    const std::string message = "bad \xFF code \xE7\xBA end \xED\xA0\x80 \xC0\xAF";
    const std::vector<Dump> dumps = refusedWith(message, "hostile-invalid-utf8");
    ASSERT_EQ(dumps.size(), 2u);
    ASSERT_TRUE(showsAToast(dumps[0]));
    std::string shown;
    for (const std::string& label : dumps[0].labels)
        if (label.starts_with("bad ")) shown = label;
    const std::string r = "\xEF\xBF\xBD";
    EXPECT_EQ(shown, "bad " + r + " code " + r + " end " + r + r + r + " " + r + r);
}

}  // namespace
