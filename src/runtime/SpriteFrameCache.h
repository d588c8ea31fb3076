#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/SpriteFrame.h"

namespace rt {

// Named pictures of loaded sprite sheets. A sheet is a texture plus a
// property-list file (XML plist) whose "frames" dictionary maps each frame
// name to its place in the texture: formats 0 to 3 of the conventional
// layout ("frame"/"offset"/"rotated"/"sourceSize", or their "texture..." and
// "sprite..." forms in format 3, or plain numbers in format 0).
class SpriteFrameCache {
public:
    // Loads the sheet `plist` (a resource name); its texture is the
    // metadata's "textureFileName" beside the plist, else the plist's name
    // with ".png". False, with a log line, when the sheet cannot be read;
    // frames that make sense are kept even when others are damaged.
    bool addSpriteFramesWithFile(std::string_view plist);
    // As above with an already loaded texture.
    bool addSpriteFramesWithFile(std::string_view plist, Texture* texture);
    bool isLoaded(std::string_view plist) const;

    void addSpriteFrame(SpriteFrame* frame, std::string_view name);
    // The frame called `name`, or null.
    SpriteFrame* getSpriteFrameByName(std::string_view name) const;
    void removeSpriteFrameByName(std::string_view name);
    void removeSpriteFrames();
    size_t size() const { return frames_.size(); }

private:
    bool load(const std::string& path, std::string_view plist, Texture* texture);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_map<std::string, bool> loadedSheets_;
};

SpriteFrameCache& spriteFrameCache();

}  // namespace rt
