#include "ui/FrameAnimation.h"

#include <algorithm>
#include <map>

#include "runtime/Files.h"
#include "runtime/TextureCache.h"
#include "ui/ImageManager.h"
#include "ui/ValueText.h"

namespace {

constexpr std::string_view kFolder = "folder:";
constexpr std::string_view kFrames = "frames:";
constexpr std::string_view kIndexes = "indexes:";
// More frames than any animation has; stops a mistyped range early.
constexpr size_t kMaxFrames = 4096;
// Zero padding past the digits of any int names no frame.
constexpr size_t kMaxNumberWidth = 10;

// The list after a keyword found at `at`: cut off only when the keyword
// opens the text (at its first or second character); a closing ']' dropped.
std::string listAfter(const std::string& text, size_t at, std::string_view keyword) {
    std::string list = at <= 1 ? text.substr(at + keyword.size()) : text;
    if (!list.empty() && list.back() == ']') list.pop_back();
    return list;
}

std::string padded(int number, size_t width) {
    std::string text = std::to_string(number);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

std::vector<std::string> indexedNames(const std::string& folder, const std::string& list) {
    std::vector<std::string> entries;
    split(entries, list, ',');
    if (entries.empty()) return {};
    const std::string& pattern = entries.front();
    const size_t dot = pattern.rfind('.');
    const std::string stem = pattern.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : pattern.substr(dot);

    size_t width = 0;
    std::vector<std::pair<int, int>> ranges;
    for (size_t i = 1; i < entries.size(); ++i) {
        const std::string& entry = entries[i];
        const size_t colon = entry.find(':');
        const std::string from = entry.substr(0, colon);
        const std::string to = colon == std::string::npos ? from : entry.substr(colon + 1);
        width = std::min(kMaxNumberWidth, std::max({width, from.size(), to.size()}));
        ranges.emplace_back(strToInt(from), strToInt(to));
    }

    std::vector<std::string> names;
    for (const auto& [from, to] : ranges) {
        const int step = from <= to ? 1 : -1;
        size_t tried = 0;
        for (int n = from; tried < kMaxFrames; n += step, ++tried) {
            const std::string name = folder + stem + padded(n, width) + extension;
            if (ImageManager::shared().spriteFrame(name)) names.push_back(name);
            if (n == to) break;
        }
    }
    return names;
}

rt::RefPtr<rt::SpriteFrame> frameNamed(const std::string& name) {
    if (rt::SpriteFrame* frame = ImageManager::shared().spriteFrame(name)) return frame;
    if (!rt::files().exists(name)) return {};
    rt::Texture* texture = rt::textureCache().addImage(name);
    return texture ? rt::RefPtr<rt::SpriteFrame>(rt::SpriteFrame::create(texture)) : nullptr;
}

}  // namespace

std::vector<std::string> animationFrameNames(const std::string& frameList) {
    std::string list = frameList;
    std::string folder;
    const size_t folderAt = list.find(kFolder);
    if (folderAt <= 1) {
        const size_t comma = list.find(',', folderAt);
        folder = list.substr(folderAt + kFolder.size(), comma - folderAt - kFolder.size());
        list = comma == std::string::npos ? std::string() : list.substr(comma + 1);
    }
    if (const size_t at = list.find(kFrames); at != std::string::npos) {
        std::vector<std::string> names;
        split(names, listAfter(list, at, kFrames), ',');
        for (std::string& name : names) name = folder + name;
        return names;
    }
    if (const size_t at = list.find(kIndexes); at != std::string::npos)
        return indexedNames(folder, listAfter(list, at, kIndexes));
    return {};
}

rt::Animate* frameAnimation(float duration, const std::string& frameList) {
    static std::map<std::string, rt::RefPtr<rt::Animation>> cache;
    auto it = cache.find(frameList);
    if (it == cache.end()) {
        std::vector<rt::RefPtr<rt::SpriteFrame>> frames;
        for (const std::string& name : animationFrameNames(frameList))
            if (auto frame = frameNamed(name)) frames.push_back(frame);
        if (frames.empty()) return nullptr;
        rt::Animation* animation =
            rt::Animation::create(duration / static_cast<float>(frames.size()));
        for (const auto& frame : frames) animation->addFrame(frame.get());
        it = cache.emplace(frameList, animation).first;
    }
    return rt::Animate::create(it->second.get());
}
