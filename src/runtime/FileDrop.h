#pragma once

#include <functional>
#include <string>

namespace rt {

// A file dropped on the window: the screen that takes files installs a
// handler while it is shown; a file dropped without one is only logged.
using FileDropHandler = std::function<void(const std::string& path)>;

// Replaces the handler; an empty one drops files again.
void setFileDropHandler(FileDropHandler handler);
// Called by the backend (and scripted runs) on the main thread.
void dropFile(const std::string& path);

}  // namespace rt
