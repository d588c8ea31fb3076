#include "ui/AudioEngine.h"

#include "runtime/Audio.h"
#include "runtime/Files.h"
#include "runtime/Settings.h"
#include "ui/Macros.h"

namespace {
constexpr const char* kMusicEnabledKey = "music_enabled";
constexpr float kMusicVolume = 0.3f;
}  // namespace

void AudioEngine::onCreate() {
    soundEnabled(isSoundEnabled());
    musicEnabled(isMusicEnabled());
}

bool AudioEngine::isMusicEnabled() const {
    return rt::settings().getBool(kMusicEnabledKey, true);
}

void AudioEngine::musicEnabled(bool on) {
    rt::audio().setMusicVolume(on ? kMusicVolume : 0.0f);
    rt::settings().setBool(kMusicEnabledKey, on);
}

void AudioEngine::soundEnabled(bool on) {
    rt::audio().setEffectsVolume(on ? 1.0f : 0.0f);
}

void AudioEngine::playMusic(const std::string& file, bool loop) {
    if (file == currentMusic_) return;
    currentMusic_ = file;
    const std::string path = rt::files().fullPathFor(xmlLoader::macros::parse(file));
    if (!path.empty()) rt::audio().playMusic(path, loop);
}

int AudioEngine::playEffect(const std::string& file, bool loop, float pan) {
    const std::string path = rt::files().fullPathFor(xmlLoader::macros::parse(file));
    if (path.empty()) return -1;
    return rt::audio().playEffect(path, loop, 1.0f, pan, 1.0f);
}

void AudioEngine::stopEffect(int id) {
    rt::audio().stopEffect(id);
}

void AudioEngine::pauseMusic() {
    rt::audio().pauseMusic();
}

void AudioEngine::resumeMusic() {
    rt::audio().resumeMusic();
}
