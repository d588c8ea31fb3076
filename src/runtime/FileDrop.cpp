#include "runtime/FileDrop.h"

#include <utility>

#include "runtime/Log.h"

namespace rt {
namespace {

FileDropHandler& installedHandler() {
    static FileDropHandler handler;
    return handler;
}

}  // namespace

void setFileDropHandler(FileDropHandler handler) {
    installedHandler() = std::move(handler);
}

// A copy, so that a handler may replace itself.
void dropFile(const std::string& path) {
    const FileDropHandler handler = installedHandler();
    if (!handler) {
        log("file dropped where no screen takes one: %s", path.c_str());
        return;
    }
    handler(path);
}

}  // namespace rt
