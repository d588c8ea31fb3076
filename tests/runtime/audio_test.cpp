#include "runtime/Audio.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ScratchFolder.h"
#include "runtime/AudioRecorder.h"

namespace rt {
namespace {

using Kind = AudioEvent::Kind;
using testing::LogCapture;
using testing::ScratchFolder;

std::vector<Kind> kindsOf(const std::vector<AudioEvent>& events) {
    std::vector<Kind> kinds;
    for (const AudioEvent& e : events) kinds.push_back(e.kind);
    return kinds;
}

TEST(AudioRecorderTest, MusicCallsAreRecordedInOrderAndTrackPlaying) {
    AudioRecorder recorder;
    EXPECT_FALSE(recorder.isMusicPlaying());
    recorder.playMusic("/r/audio/music.mp3", true);
    EXPECT_TRUE(recorder.isMusicPlaying());
    recorder.pauseMusic();
    EXPECT_FALSE(recorder.isMusicPlaying());
    recorder.resumeMusic();
    EXPECT_TRUE(recorder.isMusicPlaying());
    recorder.setMusicVolume(0.3f);
    recorder.stopMusic();
    EXPECT_FALSE(recorder.isMusicPlaying());
    // Resuming what was stopped starts nothing.
    recorder.resumeMusic();
    EXPECT_FALSE(recorder.isMusicPlaying());

    const auto events = recorder.takeEvents();
    EXPECT_EQ(kindsOf(events),
              (std::vector{Kind::MusicPlay, Kind::MusicPause, Kind::MusicResume, Kind::MusicVolume,
                           Kind::MusicStop, Kind::MusicResume}));
    EXPECT_EQ(events[0].file, "/r/audio/music.mp3");
    EXPECT_TRUE(events[0].loop);
    EXPECT_FLOAT_EQ(events[3].volume, 0.3f);
    EXPECT_TRUE(recorder.takeEvents().empty());
}

TEST(AudioRecorderTest, EffectsGetFreshIdsAndTheirCallsNameTheirFile) {
    AudioRecorder recorder;
    const int a = recorder.playEffect({"/s/move.wav", false, 1.0f, -0.5f, 0.8f});
    const int b = recorder.playEffect({"/s/click.wav", true, 1.0f, 0.0f, 1.0f});
    const int c = recorder.playEffect({"/s/move.wav"});
    EXPECT_GT(a, 0);
    EXPECT_EQ(std::set({a, b, c}).size(), 3u);
    EXPECT_EQ(recorder.activeEffects(), (std::vector{a, b, c}));

    recorder.pauseEffect(b);
    recorder.resumeEffect(b);
    recorder.stopEffect(a);
    EXPECT_EQ(recorder.activeEffects(), (std::vector{b, c}));
    recorder.stopEffect(a);  // stopped already: recorded, changes nothing
    recorder.unloadEffect("/s/move.wav");
    EXPECT_EQ(recorder.activeEffects(), std::vector{b});
    recorder.stopAllEffects();
    EXPECT_TRUE(recorder.activeEffects().empty());
    // Ids are never handed out twice.
    EXPECT_GT(recorder.playEffect({"/s/move.wav"}), c);

    const auto events = recorder.takeEvents();
    ASSERT_EQ(events.size(), 10u);
    EXPECT_EQ(events[0].file, "/s/move.wav");
    EXPECT_FLOAT_EQ(events[0].pan, -0.5f);
    EXPECT_FLOAT_EQ(events[0].gain, 0.8f);
    EXPECT_TRUE(events[1].loop);
    EXPECT_EQ(events[3].kind, Kind::EffectPause);
    EXPECT_EQ(events[3].id, b);
    EXPECT_EQ(events[3].file, "/s/click.wav");
    EXPECT_EQ(events[5].kind, Kind::EffectStop);
    EXPECT_EQ(events[5].file, "/s/move.wav");
    EXPECT_EQ(events[6].kind, Kind::EffectStop);
    EXPECT_EQ(events[6].file, "");
    EXPECT_EQ(events[7].kind, Kind::EffectUnload);
    EXPECT_EQ(events[8].kind, Kind::EffectsStopAll);
}

TEST(AudioEventTest, EveryKindHasItsOwnName) {
    std::set<std::string_view> names;
    for (int k = 0; k <= static_cast<int>(Kind::EffectsVolume); ++k) {
        const std::string_view name = toString(static_cast<Kind>(k));
        EXPECT_NE(name, "unknown");
        EXPECT_TRUE(names.insert(name).second) << name;
    }
    EXPECT_EQ(toString(Kind::MusicPlay), "music_play");
    EXPECT_EQ(toString(Kind::EffectStop), "effect_stop");
}

TEST(AudioTest, RecordsFromTheStartWithoutADevice) {
    Audio audio;
    EXPECT_TRUE(audio.isRecording());
    audio.playMusic("/m.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    const int id = audio.playEffect("/e.wav");
    audio.stopEffect(id);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    EXPECT_EQ(kindsOf(audio.takeRecordedEvents()),
              (std::vector{Kind::MusicPlay, Kind::EffectPlay, Kind::EffectStop,
                           Kind::EffectsPauseAll, Kind::EffectsResumeAll}));
}

TEST(AudioTest, VolumesAreClampedAndPassedOn) {
    Audio audio;
    const struct {
        float asked;
        float kept;
    } cases[] = {{0.3f, 0.3f}, {-1.0f, 0.0f}, {2.5f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        audio.setMusicVolume(c.asked);
        audio.setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(audio.musicVolume(), c.kept);
        EXPECT_FLOAT_EQ(audio.effectsVolume(), c.kept);
        const auto events = audio.takeRecordedEvents();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_FLOAT_EQ(events[0].volume, c.kept);
        EXPECT_FLOAT_EQ(events[1].volume, c.kept);
    }
}

TEST(AudioTest, SwitchingToTheRecorderStartsAFreshRecord) {
    Audio audio;
    audio.playMusic("/m.mp3", false);
    audio.useRecorder();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(audio.takeRecordedEvents().empty());
}

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(AudioTest, MissingDeviceFallsBackToRecordingAndSaysSoOnce) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    Audio audio;
    audio.useDevice();
    EXPECT_FALSE(audio.isRecording());
    // Nothing plays yet, so nothing needs the device.
    audio.pauseMusic();
    audio.setMusicVolume(0.3f);
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(log.countContaining("no sound device"), 0u);

    audio.playMusic("/m.mp3", true);
    audio.playEffect("/e.wav");
    EXPECT_TRUE(audio.isRecording());
    EXPECT_EQ(log.countContaining("no sound device"), 1u);
    EXPECT_EQ(kindsOf(audio.takeRecordedEvents()),
              (std::vector{Kind::MusicPlay, Kind::EffectPlay}));
}

// A short mono 16-bit WAV of silence.
std::string silentWav(uint32_t samples) {
    auto put32 = [](std::string& s, uint32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto put16 = [](std::string& s, uint16_t v) {
        s.push_back(static_cast<char>(v & 0xff));
        s.push_back(static_cast<char>(v >> 8));
    };
    const uint32_t dataBytes = samples * 2;
    std::string wav = "RIFF";
    put32(wav, 36 + dataBytes);
    wav += "WAVEfmt ";
    put32(wav, 16);
    put16(wav, 1);  // PCM
    put16(wav, 1);  // mono
    put32(wav, 22050);
    put32(wav, 22050 * 2);
    put16(wav, 2);
    put16(wav, 16);
    wav += "data";
    put32(wav, dataBytes);
    wav.append(dataBytes, '\0');
    return wav;
}

// The device player against SDL's silent driver: real decoding and channel
// bookkeeping, no sound hardware.
TEST(AudioDeviceTest, PlaysFilesOnTheSilentDriver) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ScratchFolder folder;
    const std::string effect = folder.write("click.wav", silentWav(22050)).string();
    const std::string music = folder.write("tune.wav", silentWav(44100)).string();
    LogCapture log;
    Audio audio;
    audio.useDevice();

    audio.playMusic(music, true);
    if (audio.isRecording()) GTEST_SKIP() << "the silent audio driver is not available";
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());

    const int a = audio.playEffect(effect, true);
    const int b = audio.playEffect(effect, false, 1.0f, 1.0f, 0.5f);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    audio.pauseEffect(a);
    audio.resumeEffect(a);
    audio.stopEffect(a);
    audio.setEffectsVolume(0.5f);
    audio.unloadEffect(effect);
    EXPECT_GT(audio.playEffect(effect), b);  // loaded again on demand

    EXPECT_EQ(audio.playEffect(folder.path().string() + "/missing.wav"), -1);
    EXPECT_EQ(log.countContaining("cannot load sound"), 1u);
    audio.playMusic(folder.path().string() + "/missing.mp3", true);
    EXPECT_EQ(log.countContaining("cannot load music"), 1u);
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(audio.takeRecordedEvents().empty());

    audio.shutdown();
    EXPECT_TRUE(audio.isRecording());
}

}  // namespace
}  // namespace rt
