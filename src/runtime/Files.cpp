#include "runtime/Files.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "runtime/Log.h"

namespace rt {
namespace fs = std::filesystem;

namespace {

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

template <class Container>
std::optional<Container> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("files: cannot read %s", path.c_str());
        return std::nullopt;
    }
    Container data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        log("files: read error in %s", path.c_str());
        return std::nullopt;
    }
    return data;
}

fs::path homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

}  // namespace

void Files::setResourceRoot(fs::path root) {
    std::lock_guard lock(mutex_);
    root_ = std::move(root);
}

fs::path Files::resourceRoot() const {
    std::lock_guard lock(mutex_);
    return root_;
}

void Files::setSearchPaths(std::vector<std::string> paths) {
    std::lock_guard lock(mutex_);
    searchPaths_ = std::move(paths);
}

void Files::addSearchPath(std::string path) {
    std::lock_guard lock(mutex_);
    searchPaths_.push_back(std::move(path));
}

void Files::clearSearchPaths() {
    std::lock_guard lock(mutex_);
    searchPaths_.clear();
}

std::vector<std::string> Files::searchPaths() const {
    std::lock_guard lock(mutex_);
    return searchPaths_;
}

fs::path Files::searchFolder(const std::string& entry) const {
    const fs::path p(entry);
    if (p.is_absolute()) return p;
    return entry.empty() ? root_ : root_ / p;
}

std::string Files::fullPathFor(std::string_view name) const {
    if (name.empty()) return {};
    const fs::path asked(name);
    if (asked.is_absolute()) return isRegularFile(asked) ? asked.string() : std::string();

    std::lock_guard lock(mutex_);
    for (const std::string& entry : searchPaths_) {
        const fs::path candidate = searchFolder(entry) / asked;
        if (isRegularFile(candidate)) return candidate.lexically_normal().string();
    }
    return {};
}

std::optional<std::vector<uint8_t>> Files::readBytes(std::string_view name) const {
    const std::string path = fullPathFor(name);
    if (path.empty()) return std::nullopt;
    return readWhole<std::vector<uint8_t>>(path);
}

std::optional<std::string> Files::readText(std::string_view name) const {
    const std::string path = fullPathFor(name);
    if (path.empty()) return std::nullopt;
    return readWhole<std::string>(path);
}

void Files::setWritablePath(fs::path folder) {
    std::lock_guard lock(mutex_);
    writable_ = std::move(folder);
}

fs::path Files::writablePath() const {
    std::lock_guard lock(mutex_);
    return writable_;
}

Files& files() {
    static Files instance;
    return instance;
}

fs::path userDataFolder(std::string_view appFolder) {
    // XDG folders must be absolute; a relative value is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / appFolder;
    const fs::path home = homeFolder();
    if (home.empty()) return {};
    return home / ".local" / "share" / appFolder;
}

}  // namespace rt
