// The game plays its sounds through SDL_mixer: every effect loads as a
// chunk and the music as a stream, in the formats their names promise.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "ResourceFiles.h"
#include "ui/Sounds.h"

namespace resources_test {
namespace {

class Mixer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // no sound card needed: the dummy driver consumes the output
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

TEST_F(Mixer, LoadsEveryEffect) {
    for (const char* name : sounds::kAllEffects) {
        const auto path = resourceRoot() / name;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        EXPECT_GT(chunk->alen, 1000u) << name;
        Mix_FreeChunk(chunk);
    }
}

TEST_F(Mixer, StreamsTheMusicAsMp3) {
    const auto path = resourceRoot() / "audio/sound/bg.mp3";
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3);
    EXPECT_GE(Mix_MusicDuration(music), 60.0);
    Mix_FreeMusic(music);
}

}  // namespace
}  // namespace resources_test
