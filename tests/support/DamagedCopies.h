#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace rt::testing {

// The copies a store moved aside as damaged in `folder` (NAME.damaged-<time>),
// without SQLite's -wal and -shm files that may travel with them.
inline std::vector<std::filesystem::path> damagedCopiesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") &&
            !name.ends_with("-shm"))
            found.push_back(entry.path());
    }
    return found;
}

// The damaged copies of one store file, found beside it.
inline std::vector<std::filesystem::path> damagedCopiesOf(const std::filesystem::path& store) {
    const std::string prefix = store.filename().string() + ".damaged-";
    std::vector<std::filesystem::path> found;
    for (const auto& copy : damagedCopiesIn(store.parent_path()))
        if (copy.filename().string().starts_with(prefix)) found.push_back(copy);
    return found;
}

}  // namespace rt::testing
