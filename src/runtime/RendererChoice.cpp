#include "runtime/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace rt {

namespace {

bool isLinuxWindowSystem(std::string_view driver) {
    return driver == "x11" || driver == "wayland" || driver == "kmsdrm";
}

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

}  // namespace

RendererKind chooseRenderer(const RendererFacts& facts) {
    if (facts.userChoseDriver || !isLinuxWindowSystem(facts.videoDriver))
        return RendererKind::Accelerated;
    return facts.hasGpuDevice ? RendererKind::Accelerated : RendererKind::Software;
}

bool isSoftwareRasteriser(std::string_view glRenderer) {
    const std::string name = lowered(glRenderer);
    static constexpr std::array<std::string_view, 4> kSoftware = {"llvmpipe", "softpipe", "swrast",
                                                                  "software rasterizer"};
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&](std::string_view word) { return name.find(word) != std::string::npos; });
}

bool hasGpuDevice() {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists("/dev/nvidiactl", error)) return true;
    for (const auto& entry : fs::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return false;
}

}  // namespace rt
