#include "ui/Language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "LogCapture.h"
#include "TestPaths.h"
#include "runtime/Files.h"

namespace {

// Points the file service at the fixture packs and the locale at `locale`
// for one test, restoring both afterwards.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot = rt::files().resourceRoot();
        savedPaths = rt::files().searchPaths();
        rt::files().setResourceRoot(testPaths::uiFixtures());
        rt::files().setSearchPaths({""});
        if (const char* all = std::getenv("LC_ALL")) savedLocale = all;
    }
    void TearDown() override {
        rt::files().setResourceRoot(savedRoot);
        rt::files().setSearchPaths(savedPaths);
        if (savedLocale.empty()) {
            unsetenv("LC_ALL");
        } else {
            setenv("LC_ALL", savedLocale.c_str(), 1);
        }
        Language::shared().load();
    }
    Language& loadWithLocale(const char* locale) {
        setenv("LC_ALL", locale, 1);
        Language::shared().load();
        return Language::shared();
    }

    std::filesystem::path savedRoot;
    std::vector<std::string> savedPaths;
    std::string savedLocale;
};

TEST_F(LanguageTest, TranslatesKeysAndMarkedPieces) {
    const Language& language = loadWithLocale("en_GB.UTF-8");
    ASSERT_EQ(language.currentCode(), "en");
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"k", "Start"},
        {"Press #k#", "Press Start"},
        {"#k#/#k#", "Start/Start"},
        {"greeting", "Press #k#"},  // a whole-text key shows its translation as stored
        {"count", "3"},
        {"flag", "true"},
        {"unknown words", "unknown words"},
        {"#unknown#", "unknown"},
        {"one # mark", "one # mark"},
        {"#loop#", "#loop#"},  // a translation holding its own key ends
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(language.string(c.text), c.expected) << c.text;
}

TEST_F(LanguageTest, ChoosesByDeviceLanguageOrDefault) {
    const struct {
        const char* locale;
        const char* code;
        const char* start;
    } cases[] = {
        {"zh_CN.UTF-8", "zh", "开始"},
        {"fr_FR.UTF-8", "en", "Start"},  // not shipped: the default
        {"C", "en", "Start"},
        {"de_DE.UTF-8", "de", "k"},  // a missing pack file: texts show as written
    };
    for (const auto& c : cases) {
        const Language& language = loadWithLocale(c.locale);
        EXPECT_EQ(language.currentCode(), c.code) << c.locale;
        EXPECT_EQ(language.string("k"), c.start) << c.locale;
    }
}

// The shipped list defaults to Chinese, so the C locale must not fall through
// to the default in one encoding and not in another.
TEST_F(LanguageTest, TheCLocaleInAnyEncodingIsEnglish) {
    for (const char* locale : {"C", "C.UTF-8", "C.utf8", "POSIX"}) {
        setenv("LC_ALL", locale, 1);
        EXPECT_EQ(Language::deviceLanguage(), "en") << locale;
    }
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    EXPECT_EQ(Language::deviceLanguage(), "zh");
}

TEST_F(LanguageTest, TheChosenCodeIsLogged) {
    rt::testing::LogCapture log;
    loadWithLocale("zh_CN.UTF-8");
    EXPECT_TRUE(log.contains("当前选择的语言为: zh"));
}

TEST_F(LanguageTest, FirstPackOfARepeatedCodeWinsWithItsFontFlags) {
    const Language& language = loadWithLocale("zh_TW");
    EXPECT_EQ(language.string("k"), "开始");
    EXPECT_TRUE(language.useOnlySystemFont());
    EXPECT_EQ(language.getUsingSystemFontDefault(), "Noto Sans CJK SC");
}

TEST_F(LanguageTest, ForcedCodeWinsOverTheDevice) {
    rt::files().setSearchPaths({"lang_forced", ""});
    const Language& language = loadWithLocale("en_US.UTF-8");
    EXPECT_EQ(language.currentCode(), "zh");
    EXPECT_EQ(language.string("k"), "开始");
}

TEST_F(LanguageTest, SetKeepsThePackForAnUnknownCode) {
    Language& language = loadWithLocale("en_US");
    language.set("xx");
    EXPECT_EQ(language.currentCode(), "xx");
    EXPECT_EQ(language.string("k"), "Start");
    language.set("zh");
    EXPECT_EQ(language.string("k"), "开始");
}

TEST_F(LanguageTest, WithoutLanguageFileEveryTextIsEmpty) {
    rt::files().setResourceRoot(std::filesystem::path(testPaths::uiFixtures()) / "audio");
    const Language& language = loadWithLocale("en_US");
    EXPECT_EQ(language.string("k"), "");
    EXPECT_EQ(language.string("free text"), "");
    EXPECT_FALSE(language.useOnlySystemFont());
}

}  // namespace
