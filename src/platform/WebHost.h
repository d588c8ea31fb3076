#pragma once

#include <filesystem>
#include <memory>

#include "platform/DesktopHost.h"

namespace platform {

// The host of the browser build: the desktop host's sandbox store with the
// buyer asked in the game's own purchase question, no advertising (every
// video request answers "no offers"), notice pages opened in a new tab beside the game, and the
// market "web". The device id and user live in the page's persistent
// folder like the desktop's.
std::shared_ptr<DesktopHost> makeWebHost(const std::filesystem::path& dataFolder);

}  // namespace platform
