#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "ScratchFolder.h"
#include "TestPaths.h"
#include "runtime/Audio.h"
#include "runtime/Files.h"
#include "runtime/Settings.h"
#include "ui/AudioEngine.h"
#include "ui/Macros.h"

namespace {

using Kind = rt::AudioEvent::Kind;

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = scratch_ / "audio.db";
        ASSERT_TRUE(rt::settings().open(store));
        savedRoot = rt::files().resourceRoot();
        rt::files().setResourceRoot(testPaths::uiFixtures());
        rt::audio().useRecorder();
        engine().playMusic("", true);  // forget the music of earlier tests
    }
    void TearDown() override {
        rt::settings().close();
        rt::files().setResourceRoot(savedRoot);
    }
    static AudioEngine& engine() { return AudioEngine::shared(); }
    static std::vector<rt::AudioEvent> events() { return rt::audio().takeRecordedEvents(); }
    static std::string full(const char* name) { return rt::files().fullPathFor(name); }

    rt::testing::ScratchFolder scratch_;
    std::filesystem::path store;
    std::filesystem::path savedRoot;
};

TEST_F(AudioEngineTest, FreshInstallationPlaysMusicQuietlyAndStoresTheSwitch) {
    engine().onCreate();
    EXPECT_FLOAT_EQ(rt::audio().musicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(rt::audio().effectsVolume(), 1.0f);
    EXPECT_TRUE(rt::settings().getBool("music_enabled", false));
}

TEST_F(AudioEngineTest, MusicSwitchSilencesAndPersists) {
    engine().musicEnabled(false);
    EXPECT_FLOAT_EQ(rt::audio().musicVolume(), 0.0f);
    EXPECT_FALSE(engine().isMusicEnabled());
    engine().onCreate();  // the next run keeps it off
    EXPECT_FLOAT_EQ(rt::audio().musicVolume(), 0.0f);
    engine().musicEnabled(true);
    EXPECT_FLOAT_EQ(rt::audio().musicVolume(), 0.3f);
    EXPECT_TRUE(rt::settings().getBool("music_enabled", false));
}

TEST_F(AudioEngineTest, SameMusicIsNotRestartedAndMissingMusicIsRemembered) {
    events();
    engine().playMusic("audio/music.mp3", true);
    engine().playMusic("audio/music.mp3", true);
    engine().playMusic("audio/nothing.mp3", true);  // the tune goes on
    EXPECT_EQ(engine().currentMusic(), "audio/nothing.mp3");
    engine().playMusic("audio/music.mp3", false);

    std::vector<rt::AudioEvent> plays;
    for (const auto& e : events())
        if (e.kind == Kind::MusicPlay) plays.push_back(e);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].file, full("audio/music.mp3"));
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FALSE(plays[1].loop);
}

TEST_F(AudioEngineTest, EffectNamesResolveMacrosBeforeTheExistenceTest) {
    xmlLoader::macros::set("ae_sounds", "audio/sound/");
    events();
    EXPECT_GT(engine().playEffect("##ae_sounds##click.wav", true, -0.5f), 0);
    EXPECT_EQ(engine().playEffect2("##ae_sounds##missing.wav"), -1);
    EXPECT_EQ(engine().playEffect2("##ae_sounds##"), -1);  // a folder is no sound
    const auto played = events();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].kind, Kind::EffectPlay);
    EXPECT_EQ(played[0].file, full("audio/sound/click.wav"));
    EXPECT_TRUE(played[0].loop);
    EXPECT_FLOAT_EQ(played[0].pan, -0.5f);
    EXPECT_FLOAT_EQ(played[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(played[0].gain, 1.0f);
    xmlLoader::macros::erase("ae_sounds");
}

}  // namespace
