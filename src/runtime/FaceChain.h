#pragma once

#include <functional>
#include <string_view>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace rt {

// A TrueType face and the face that draws the characters it lacks. Our
// fonts are cut down to the characters the game ships; a text from outside
// (a server message, typed text) may hold others, which the fallback (an
// installed system face) draws. A character neither face has is drawn by
// the first face as its missing-glyph box. The fallback is opened only when
// a text needs it.
class FaceChain {
public:
    FaceChain(TTF_Font* face, std::function<TTF_Font*()> fallback)
        : face_(face), openFallback_(std::move(fallback)) {}

    // Width in pixels of one line of text.
    float width(std::u32string_view line) const;
    // One line of white glyphs on transparent pixels, as tall as the first
    // face's line; null for an empty line.
    SDL_Surface* render(std::u32string_view line) const;

private:
    struct Run {
        TTF_Font* face;
        std::u32string_view text;
    };
    std::vector<Run> runs(std::u32string_view line) const;
    TTF_Font* fallback() const;

    TTF_Font* face_;
    std::function<TTF_Font*()> openFallback_;
    mutable TTF_Font* fallback_ = nullptr;
    mutable bool fallbackOpened_ = false;
};

}  // namespace rt
