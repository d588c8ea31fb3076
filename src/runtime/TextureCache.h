#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/Texture.h"

namespace rt {

// Pictures loaded once by resource name and shared by every sprite.
class TextureCache {
public:
    // The picture called `name` (looked up along the resource paths),
    // loaded on first use; null with a log line when missing or unreadable.
    Texture* addImage(std::string_view name);
    // The picture already loaded under `name`, or null.
    Texture* textureForKey(std::string_view name) const;
    // Stores `texture` under `name` (pictures made in memory).
    void addTexture(std::string_view name, Texture* texture);
    void removeTextureForKey(std::string_view name);
    // Drops pictures no sprite holds any more.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

private:
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

TextureCache& textureCache();

}  // namespace rt
