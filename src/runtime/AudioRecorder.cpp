#include "runtime/AudioRecorder.h"

namespace rt {

namespace {

AudioEvent eventOf(AudioEvent::Kind kind, std::string file = {}) {
    AudioEvent event;
    event.kind = kind;
    event.file = std::move(file);
    return event;
}

AudioEvent volumeEvent(AudioEvent::Kind kind, float volume) {
    AudioEvent event = eventOf(kind);
    event.volume = volume;
    return event;
}

}  // namespace

void AudioRecorder::record(AudioEvent::Kind kind, int id) {
    AudioEvent event = eventOf(kind, fileOf(id));
    event.id = id;
    events_.push_back(std::move(event));
}

std::string AudioRecorder::fileOf(int id) const {
    const auto it = effects_.find(id);
    return it == effects_.end() ? std::string() : it->second.file;
}

void AudioRecorder::playMusic(const std::string& file, bool loop) {
    musicStarted_ = true;
    musicPaused_ = false;
    AudioEvent event = eventOf(AudioEvent::Kind::MusicPlay, file);
    event.loop = loop;
    events_.push_back(std::move(event));
}

void AudioRecorder::stopMusic() {
    musicStarted_ = false;
    musicPaused_ = false;
    record(AudioEvent::Kind::MusicStop);
}

void AudioRecorder::pauseMusic() {
    musicPaused_ = musicStarted_;
    record(AudioEvent::Kind::MusicPause);
}

void AudioRecorder::resumeMusic() {
    musicPaused_ = false;
    record(AudioEvent::Kind::MusicResume);
}

void AudioRecorder::setMusicVolume(float volume) {
    events_.push_back(volumeEvent(AudioEvent::Kind::MusicVolume, volume));
}

void AudioRecorder::preloadEffect(const std::string& file) {
    events_.push_back(eventOf(AudioEvent::Kind::EffectPreload, file));
}

int AudioRecorder::playEffect(const EffectPlay& play) {
    const int id = nextId_++;
    effects_[id] = Effect{play.file};
    AudioEvent event = eventOf(AudioEvent::Kind::EffectPlay, play.file);
    event.id = id;
    event.loop = play.loop;
    event.pitch = play.pitch;
    event.pan = play.pan;
    event.gain = play.gain;
    events_.push_back(std::move(event));
    return id;
}

void AudioRecorder::pauseEffect(int id) {
    if (const auto it = effects_.find(id); it != effects_.end()) it->second.paused = true;
    record(AudioEvent::Kind::EffectPause, id);
}

void AudioRecorder::resumeEffect(int id) {
    if (const auto it = effects_.find(id); it != effects_.end()) it->second.paused = false;
    record(AudioEvent::Kind::EffectResume, id);
}

void AudioRecorder::stopEffect(int id) {
    record(AudioEvent::Kind::EffectStop, id);
    effects_.erase(id);
}

void AudioRecorder::pauseAllEffects() {
    for (auto& [id, effect] : effects_) effect.paused = true;
    record(AudioEvent::Kind::EffectsPauseAll);
}

void AudioRecorder::resumeAllEffects() {
    for (auto& [id, effect] : effects_) effect.paused = false;
    record(AudioEvent::Kind::EffectsResumeAll);
}

void AudioRecorder::stopAllEffects() {
    effects_.clear();
    record(AudioEvent::Kind::EffectsStopAll);
}

void AudioRecorder::unloadEffect(const std::string& file) {
    std::erase_if(effects_, [&](const auto& entry) { return entry.second.file == file; });
    events_.push_back(eventOf(AudioEvent::Kind::EffectUnload, file));
}

void AudioRecorder::setEffectsVolume(float volume) {
    events_.push_back(volumeEvent(AudioEvent::Kind::EffectsVolume, volume));
}

std::vector<AudioEvent> AudioRecorder::takeEvents() {
    std::vector<AudioEvent> taken;
    taken.swap(events_);
    return taken;
}

std::vector<int> AudioRecorder::activeEffects() const {
    std::vector<int> ids;
    for (const auto& [id, effect] : effects_) ids.push_back(id);
    return ids;
}

}  // namespace rt
