#include "ui/ImageManager.h"

#include "runtime/Files.h"
#include "runtime/SpriteFrameCache.h"

rt::SpriteFrame* ImageManager::spriteFrame(const std::string& name) const {
    return rt::spriteFrameCache().getSpriteFrameByName(name);
}

IntrusivePtr<rt::Sprite> ImageManager::sprite(const std::string& name) const {
    if (name.empty()) return {};
    if (rt::SpriteFrame* frame = spriteFrame(name))
        return IntrusivePtr<rt::Sprite>(rt::Sprite::createWithSpriteFrame(frame));
    if (!rt::files().exists(name)) return {};
    return IntrusivePtr<rt::Sprite>(rt::Sprite::create(name));
}
