#pragma once

#include <string>

#include "runtime/Sprite.h"
#include "runtime/SpriteFrame.h"
#include "ui/IntrusivePtr.h"
#include "ui/Singlton.h"

// Turns image names into pictures: a named sprite frame when there is one,
// else the image file of that name.
class ImageManager : public Singlton<ImageManager> {
public:
    // The frame of exactly that name in a loaded sprite sheet, or null.
    rt::SpriteFrame* spriteFrame(const std::string& name) const;
    // A new sprite of the frame, else of the image file; null when neither
    // exists.
    IntrusivePtr<rt::Sprite> sprite(const std::string& name) const;

private:
    friend class Singlton<ImageManager>;
    ImageManager() = default;
};
