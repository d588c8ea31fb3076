#include "runtime/TextureCache.h"

#include "runtime/Log.h"
#include "runtime/ResourcePath.h"

namespace rt {

Texture* TextureCache::addImage(std::string_view name) {
    if (Texture* known = textureForKey(name)) return known;
    const std::string path = resolveResource(name);
    if (path.empty()) {
        log("texture: no picture called '%.*s'", int(name.size()), name.data());
        return nullptr;
    }
    RefPtr<Texture> texture = Texture::fromFile(path);
    if (!texture) return nullptr;
    textures_[std::string(name)] = texture;
    return texture.get();
}

Texture* TextureCache::textureForKey(std::string_view name) const {
    auto it = textures_.find(std::string(name));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::addTexture(std::string_view name, Texture* texture) {
    if (texture) textures_[std::string(name)] = texture;
}

void TextureCache::removeTextureForKey(std::string_view name) {
    textures_.erase(std::string(name));
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

TextureCache& textureCache() {
    static TextureCache cache;
    return cache;
}

}  // namespace rt
