#include "runtime/WebSystemUi.h"

#include <emscripten.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "runtime/FileDrop.h"
#include "runtime/Log.h"
#include "runtime/TaskQueue.h"

namespace rt {
namespace {

// Where the page puts what it hands over, in its memory file system: the
// text goes through a file rather than an argument, which would be copied
// onto the page thread's stack whatever its size.
constexpr const char* kClipboardFile = "/tmp/clipboard.txt";
constexpr const char* kChosenFile = "/tmp/chosen-record";

// The read waiting for the browser's answer.
ClipboardReply& pendingRead() {
    static ClipboardReply reply;
    return reply;
}

std::optional<std::string> takeFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return text;
}

}  // namespace

void WebSystemUi::readClipboard(ClipboardReply reply) {
    pendingRead() = std::move(reply);
    const bool asked = EM_ASM_INT(
        {
            if (!Module.xqReadClipboard) return 0;
            Module.xqReadClipboard(UTF8ToString($0));
            return 1;
        },
        kClipboardFile);
    if (asked) return;
    log("clipboard: the page cannot read it");
    std::exchange(pendingRead(), {})({std::nullopt, false});
}

bool WebSystemUi::chooseFile() {
    return EM_ASM_INT(
        {
            if (!Module.xqChooseFile) return 0;
            Module.xqChooseFile(UTF8ToString($0));
            return 1;
        },
        kChosenFile);
}

}  // namespace rt

extern "C" {

// The browser answered the clipboard read: its text is in the clipboard
// file unless it refused. The reply runs in a frame, as input does.
EMSCRIPTEN_KEEPALIVE void xq_clipboard_read(int refused) {
    rt::ClipboardRead read;
    read.refused = refused != 0;
    if (read.refused)
        rt::log("clipboard: the browser would not let it be read");
    else
        read.text = rt::takeFile(rt::kClipboardFile);
    rt::ClipboardReply reply = std::exchange(rt::pendingRead(), {});
    if (!reply) return;
    rt::mainThreadQueue().post(
        [reply = std::move(reply), read = std::move(read)]() mutable { reply(std::move(read)); });
}

// The player chose a file in the page's picker, which wrote it (or as much
// of it as a record file may hold and a byte more) to the chosen file: it
// comes in as a file dropped on the window would.
EMSCRIPTEN_KEEPALIVE void xq_file_chosen() {
    rt::mainThreadQueue().post([] {
        rt::dropFile(rt::kChosenFile);
        std::error_code ignored;
        std::filesystem::remove(rt::kChosenFile, ignored);
    });
}
}
