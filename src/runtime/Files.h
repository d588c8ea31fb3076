#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Finds resources by name along an ordered list of search paths. A relative
// search path is taken from the resource root; the empty entry is the root
// itself. Safe from any thread (the list is read under a lock), though the
// game sets it once at launch on the main thread.
class Files {
public:
    void setResourceRoot(std::filesystem::path root);
    std::filesystem::path resourceRoot() const;

    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(std::string path);
    void clearSearchPaths();
    std::vector<std::string> searchPaths() const;

    // The full path of the first file called `name` along the search paths,
    // in list order; an absolute name is returned as it is when the file
    // exists. Empty when no such file exists. Directories do not count.
    std::string fullPathFor(std::string_view name) const;
    bool exists(std::string_view name) const { return !fullPathFor(name).empty(); }

    // The whole file found by `name`; nothing when it is missing or unreadable.
    std::optional<std::vector<uint8_t>> readBytes(std::string_view name) const;
    std::optional<std::string> readText(std::string_view name) const;

    // The folder for files the game writes (the settings store lives there).
    void setWritablePath(std::filesystem::path folder);
    std::filesystem::path writablePath() const;

private:
    std::filesystem::path searchFolder(const std::string& entry) const;

    mutable std::mutex mutex_;
    std::filesystem::path root_;
    std::vector<std::string> searchPaths_{""};
    std::filesystem::path writable_;
};

// The process-wide file service.
Files& files();

// The desktop's per-user data folder for `appFolder`: $XDG_DATA_HOME/appFolder
// when XDG_DATA_HOME holds an absolute path, else ~/.local/share/appFolder.
// Empty when neither that variable nor a home folder is known.
std::filesystem::path userDataFolder(std::string_view appFolder);

}  // namespace rt
