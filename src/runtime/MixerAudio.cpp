#include "runtime/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "runtime/Log.h"

namespace rt {
namespace {

constexpr int kChannels = 32;

int mixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

class MixerAudio final : public AudioBackend {
public:
    MixerAudio(float musicVolume, float effectsVolume)
        : channelOwner_(kChannels, 0), effectsVolume_(effectsVolume) {
        Mix_VolumeMusic(mixerVolume(musicVolume));
    }

    ~MixerAudio() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void playMusic(const std::string& file, bool loop) override {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = Mix_LoadMUS(file.c_str());
        if (!music_) {
            log("audio: cannot load music %s: %s", file.c_str(), Mix_GetError());
            return;
        }
        // The count is of plays, -1 for ever.
        if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
            log("audio: cannot play music %s: %s", file.c_str(), Mix_GetError());
    }

    void stopMusic() override { Mix_HaltMusic(); }
    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    void setMusicVolume(float volume) override { Mix_VolumeMusic(mixerVolume(volume)); }
    bool isMusicPlaying() const override { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

    void preloadEffect(const std::string& file) override { chunkFor(file); }

    int playEffect(const EffectPlay& play) override {
        Mix_Chunk* chunk = chunkFor(play.file);
        if (!chunk) return -1;
        const int channel = freeChannel();
        // Panning and volume stay with a channel, so each play sets both.
        const float right = std::clamp(1.0f + play.pan, 0.0f, 1.0f);
        const float left = std::clamp(1.0f - play.pan, 0.0f, 1.0f);
        Mix_SetPanning(channel, static_cast<Uint8>(left * 255), static_cast<Uint8>(right * 255));
        Mix_Volume(channel, mixerVolume(play.gain * effectsVolume_));
        if (Mix_PlayChannel(channel, chunk, play.loop ? -1 : 0) < 0) {
            log("audio: cannot play %s: %s", play.file.c_str(), Mix_GetError());
            return -1;
        }
        // Pitch is not something SDL_mixer can change; the effect plays at 1.
        const int id = nextId_++;
        effects_.erase(channelOwner_[channel]);
        channelOwner_[channel] = id;
        effects_[id] = {channel, play.gain, play.file};
        return id;
    }

    void pauseEffect(int id) override {
        if (const int channel = channelOf(id); channel >= 0) Mix_Pause(channel);
    }
    void resumeEffect(int id) override {
        if (const int channel = channelOf(id); channel >= 0) Mix_Resume(channel);
    }
    void stopEffect(int id) override {
        if (const int channel = channelOf(id); channel >= 0) Mix_HaltChannel(channel);
    }
    void pauseAllEffects() override { Mix_Pause(-1); }
    void resumeAllEffects() override { Mix_Resume(-1); }
    void stopAllEffects() override { Mix_HaltChannel(-1); }

    void unloadEffect(const std::string& file) override {
        const auto it = chunks_.find(file);
        if (it == chunks_.end()) return;
        for (int channel = 0; channel < kChannels; ++channel) {
            if (Mix_GetChunk(channel) == it->second) Mix_HaltChannel(channel);
        }
        Mix_FreeChunk(it->second);
        chunks_.erase(it);
    }

    void setEffectsVolume(float volume) override {
        effectsVolume_ = volume;
        for (const auto& [id, effect] : effects_)
            Mix_Volume(effect.channel, mixerVolume(effect.gain * volume));
    }

private:
    struct Effect {
        int channel = -1;
        float gain = 1.0f;
        std::string file;
    };

    Mix_Chunk* chunkFor(const std::string& file) {
        if (const auto it = chunks_.find(file); it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) {
            log("audio: cannot load sound %s: %s", file.c_str(), Mix_GetError());
            return nullptr;
        }
        chunks_[file] = chunk;
        return chunk;
    }

    // A free channel, else the one playing longest (a new sound matters more).
    int freeChannel() {
        int channel = Mix_GroupAvailable(-1);
        if (channel < 0) channel = Mix_GroupOldest(-1);
        if (channel < 0) channel = 0;
        Mix_HaltChannel(channel);
        return channel;
    }

    // -1 when the id's channel has been given to a later effect since.
    int channelOf(int id) const {
        const auto it = effects_.find(id);
        if (it == effects_.end() || channelOwner_[it->second.channel] != id) return -1;
        return it->second.channel;
    }

    Mix_Music* music_ = nullptr;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<int, Effect> effects_;
    std::vector<int> channelOwner_;
    float effectsVolume_ = 1.0f;
    int nextId_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> openMixerAudio(float musicVolume, float effectsVolume,
                                             std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // WAV needs no decoder library; MP3 and OGG do, and their absence only
    // silences those files.
    const int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    if ((Mix_Init(wanted) & wanted) != wanted)
        log("audio: some decoders are missing: %s", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<MixerAudio>(musicVolume, effectsVolume);
}

}  // namespace rt
