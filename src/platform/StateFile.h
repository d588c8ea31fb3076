#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The small text files the desktop host and the sandbox store keep in the
// game's data folder: a header line naming the format, then one record a
// line. The content is the host's own, but a file on disk can be damaged
// or edited, so readers check every line.
struct StateFile {
    // The lines after the header; empty when the file does not exist;
    // nullopt when it exists but does not start with `header` or cannot be
    // read.
    static std::optional<std::vector<std::string>> read(const std::filesystem::path& file,
                                                        std::string_view header);

    // Replaces the file as a whole (written beside it, then renamed), so a
    // crash leaves the old or the new content, never a mix.
    static bool write(const std::filesystem::path& file, std::string_view header,
                      const std::vector<std::string>& lines);

    // Renames a damaged file to NAME.damaged-<UTC time> beside itself and
    // logs it; the content is kept for whoever wants to look at it.
    static void moveAside(const std::filesystem::path& file, std::string_view owner);
};

}  // namespace platform
