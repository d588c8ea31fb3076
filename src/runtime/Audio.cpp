#include "runtime/Audio.h"

#include <algorithm>

#include "runtime/AudioRecorder.h"
#include "runtime/Log.h"
#include "runtime/MixerAudio.h"

namespace rt {

Audio::Audio() {
    startRecorder();
}

Audio::~Audio() = default;

void Audio::startRecorder() {
    auto recorder = std::make_unique<AudioRecorder>();
    recorder_ = recorder.get();
    backend_ = std::move(recorder);
}

void Audio::useRecorder() {
    std::lock_guard lock(mutex_);
    backend_.reset();
    startRecorder();
}

void Audio::useDevice() {
    std::lock_guard lock(mutex_);
    backend_.reset();
    recorder_ = nullptr;
}

void Audio::shutdown() {
    useRecorder();
}

AudioBackend& Audio::player() {
    if (backend_) return *backend_;
    std::string why;
    backend_ = openMixerAudio(musicVolume_, effectsVolume_, why);
    if (!backend_) {
        log("audio: no sound device (%s); sounds are recorded, not played", why.c_str());
        // One attempt per useDevice(): a missing device does not come back
        // by itself, and each try would cost a driver probe per sound.
        startRecorder();
    }
    return *backend_;
}

void Audio::playMusic(const std::string& file, bool loop) {
    std::lock_guard lock(mutex_);
    player().playMusic(file, loop);
}

void Audio::stopMusic() {
    std::lock_guard lock(mutex_);
    if (auto* p = openedPlayer()) p->stopMusic();
}

void Audio::pauseMusic() {
    std::lock_guard lock(mutex_);
    if (auto* p = openedPlayer()) p->pauseMusic();
}

void Audio::resumeMusic() {
    std::lock_guard lock(mutex_);
    if (auto* p = openedPlayer()) p->resumeMusic();
}

void Audio::setMusicVolume(float volume) {
    std::lock_guard lock(mutex_);
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (auto* p = openedPlayer()) p->setMusicVolume(musicVolume_);
}

float Audio::musicVolume() const {
    std::lock_guard lock(mutex_);
    return musicVolume_;
}

bool Audio::isMusicPlaying() const {
    std::lock_guard lock(mutex_);
    const auto* p = openedPlayer();
    return p && p->isMusicPlaying();
}

void Audio::preloadEffect(const std::string& file) {
    std::lock_guard lock(mutex_);
    player().preloadEffect(file);
}

int Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    std::lock_guard lock(mutex_);
    return player().playEffect({file, loop, pitch, pan, gain});
}

void Audio::pauseEffect(int id) {
    std::lock_guard lock(mutex_);
    if (auto* p = openedPlayer()) p->pauseEffect(id);
}

void Audio::resumeEffect(int id) {
    std::lock_guard lock(mutex_);
    if (auto* p = openedPlayer()) p->resumeEffect(id);
}

void Audio::stopEffect(int id) {
    std::lock_guard lock(mutex_);
    if (auto* p = openedPlayer()) p->stopEffect(id);
}

void Audio::pauseAllEffects() {
    std::lock_guard lock(mutex_);
    if (auto* p = openedPlayer()) p->pauseAllEffects();
}

void Audio::resumeAllEffects() {
    std::lock_guard lock(mutex_);
    if (auto* p = openedPlayer()) p->resumeAllEffects();
}

void Audio::stopAllEffects() {
    std::lock_guard lock(mutex_);
    if (auto* p = openedPlayer()) p->stopAllEffects();
}

void Audio::unloadEffect(const std::string& file) {
    std::lock_guard lock(mutex_);
    if (auto* p = openedPlayer()) p->unloadEffect(file);
}

void Audio::setEffectsVolume(float volume) {
    std::lock_guard lock(mutex_);
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (auto* p = openedPlayer()) p->setEffectsVolume(effectsVolume_);
}

float Audio::effectsVolume() const {
    std::lock_guard lock(mutex_);
    return effectsVolume_;
}

bool Audio::isRecording() const {
    std::lock_guard lock(mutex_);
    return recorder_ != nullptr;
}

std::vector<AudioEvent> Audio::takeRecordedEvents() {
    std::lock_guard lock(mutex_);
    return recorder_ ? recorder_->takeEvents() : std::vector<AudioEvent>();
}

Audio& audio() {
    static Audio instance;
    return instance;
}

}  // namespace rt
