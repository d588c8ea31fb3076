#include "platform/JavaHost.h"

#include <algorithm>
#include <mutex>

namespace platform {
namespace {

std::mutex& hostMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<JavaHost>& hostSlot() {
    static std::shared_ptr<JavaHost> host;
    return host;
}

}  // namespace

void setJavaHost(std::shared_ptr<JavaHost> host) {
    std::lock_guard lock(hostMutex());
    hostSlot() = std::move(host);
}

std::shared_ptr<JavaHost> javaHost() {
    std::lock_guard lock(hostMutex());
    return hostSlot();
}

std::string javaClassPath(std::string_view package, std::string_view className) {
    std::string path(package);
    path += '.';
    path += className;
    std::replace(path.begin(), path.end(), '.', '/');
    return path;
}

std::string hostActivityClassPath() {
    return javaClassPath(kHostActivityPackage, "AppActivity");
}

}  // namespace platform
