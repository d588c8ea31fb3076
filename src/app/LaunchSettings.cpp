#include "app/LaunchSettings.h"

#include <algorithm>

namespace {

std::string joined(const std::string& entry, const std::string& folder) {
    return entry.empty() ? folder : entry + "/" + folder;
}

// Each entry becomes "entry/folder" followed by the entry itself.
std::vector<std::string> withFolder(const std::vector<std::string>& paths,
                                    const std::string& folder) {
    std::vector<std::string> result;
    for (const std::string& entry : paths) {
        result.push_back(joined(entry, folder));
        result.push_back(entry);
    }
    return result;
}

constexpr rt::Size kSmall{320, 480};
constexpr rt::Size kMedium{768, 1024};
constexpr rt::Size kLarge{1536, 2048};

}  // namespace

std::vector<std::string> launchSearchPaths(const std::string& gameFolder,
                                           const std::string& language) {
    return withFolder(withFolder({""}, gameFolder), language);
}

float contentScaleForFrame(rt::Size frame) {
    const float height = frame.height;
    if (height > kMedium.height) {
        const float base = std::min(kLarge.height / kDesignHeight, kLarge.width / kDesignWidth);
        const float ratio = frame.height / frame.width;
        float factor = 0.7f;
        if (ratio > 2.0f)
            factor = 0.75f;
        else if (ratio >= 1.7f && ratio < 2.0f)
            factor = 0.65f;
        return factor * base;
    }
    if (height > kSmall.height)
        return std::min(kMedium.height / kDesignHeight, kMedium.width / kDesignWidth);
    return std::min(kSmall.height / kDesignHeight, kSmall.width / kDesignWidth);
}
