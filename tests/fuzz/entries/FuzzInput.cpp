#include "FuzzInput.h"

#include <unistd.h>

#include <fstream>

#include "runtime/Files.h"
#include "runtime/Log.h"
#include "runtime/ResourcePath.h"

namespace fuzz {

std::vector<std::string> splitAtNul(const uint8_t* data, size_t size) {
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            parts.emplace_back();
        } else {
            parts.back().push_back(static_cast<char>(data[i]));
        }
    }
    return parts;
}

Sandbox& Sandbox::shared() {
    static Sandbox sandbox;
    return sandbox;
}

Sandbox::Sandbox()
    : root_(std::filesystem::temp_directory_path() /
            ("xq-fuzz-" + std::to_string(static_cast<long>(getpid())))) {
    std::filesystem::create_directories(root_);
    rt::files().setResourceRoot(root_);
    rt::files().setSearchPaths({""});
    rt::files().setWritablePath(root_ / "writable");
    rt::setResourceResolver([](std::string_view name) { return rt::files().fullPathFor(name); });
    rt::setLogSink([](std::string_view) {});
}

Sandbox::~Sandbox() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void Sandbox::write(const std::string& name, std::string_view bytes) const {
    const std::filesystem::path path = root_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

void Sandbox::clear() const {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(root_, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

}  // namespace fuzz
