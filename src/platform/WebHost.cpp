#include "platform/WebHost.h"

#include <string>

namespace platform {
namespace {

constexpr std::string_view kWebMarket = "web";
constexpr std::string_view kWebPackageName = "com.vantrel.orvellepro.web";

}  // namespace

std::shared_ptr<DesktopHost> makeWebHost(const std::filesystem::path& dataFolder) {
    DesktopHost::Options options;
    options.dataFolder = dataFolder;
    options.market = std::string(kWebMarket);
    options.packageName = std::string(kWebPackageName);
    options.videoAnswer = "none";
    options.askBuyer = true;
    options.pageAddress = [](const std::string& file) { return "host/" + file; };
    return std::make_shared<DesktopHost>(std::move(options));
}

}  // namespace platform
