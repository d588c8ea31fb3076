#pragma once

// Whole lines to a stream from more than one thread: the command reader and
// the search both answer the GUI, and a GUI reads line by line, so no line
// may be torn and each one leaves at once.

#include <mutex>
#include <ostream>
#include <string_view>

class LineWriter {
public:
    explicit LineWriter(std::ostream& out) : out(out) {}

    void line(std::string_view text) {
        const std::lock_guard<std::mutex> lock(mutex);
        out << text << std::endl;
    }

private:
    std::mutex mutex;
    std::ostream& out;
};
