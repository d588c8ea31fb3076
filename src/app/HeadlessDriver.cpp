#include "app/HeadlessDriver.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

#include "app/ButtonLookup.h"
#include "app/GameDump.h"
#include "runtime/FileDrop.h"
#include "runtime/HeadlessBackend.h"
#include "runtime/HeadlessSystemUi.h"
#include "runtime/Settings.h"
#include "runtime/TaskQueue.h"
#include "screens/AnalysisGS.h"
#include "screens/BoardDiagram.h"
#include "screens/GameGS.h"
#include "ui/mlMenuItem.h"

namespace {

// A dotted path into the last dump: "profile.score", "moves.0".
const rapidjson::Value* valueAt(const rapidjson::Value& root, const std::string& path) {
    const rapidjson::Value* value = &root;
    size_t start = 0;
    while (value && start <= path.size()) {
        const size_t dot = path.find('.', start);
        const std::string part =
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (value->IsObject()) {
            auto member = value->FindMember(part.c_str());
            value = member == value->MemberEnd() ? nullptr : &member->value;
        } else if (value->IsArray()) {
            char* end = nullptr;
            const unsigned long index = std::strtoul(part.c_str(), &end, 10);
            value = (*end == '\0' && index < value->Size())
                        ? &(*value)[static_cast<rapidjson::SizeType>(index)]
                        : nullptr;
        } else {
            value = nullptr;
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return value;
}

std::string textOf(const rapidjson::Value& value) {
    if (value.IsString()) return value.GetString();
    if (value.IsBool()) return value.GetBool() ? "true" : "false";
    if (value.IsInt64()) return std::to_string(value.GetInt64());
    if (value.IsNumber()) return std::to_string(value.GetDouble());
    if (value.IsNull()) return "null";
    if (value.IsArray()) return "[" + std::to_string(value.Size()) + "]";
    return "{}";
}

// A longer wait is a mistake in the script, not a test: an hour of frames
// would run for a long time even at the smallest frame.
constexpr double kMaxWaitSeconds = 600;

std::optional<double> waitSeconds(const std::string& text) {
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(seconds) || seconds < 0 ||
        seconds > kMaxWaitSeconds)
        return std::nullopt;
    return seconds;
}

bool looksLikeNumber(const std::string& text) {
    const size_t digits = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
    return text.size() > digits && std::all_of(text.begin() + static_cast<long>(digits), text.end(),
                                               [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<int32_t> wholeNumber(const std::string& text) {
    int32_t value = 0;
    const char* start = text.data() + (text.starts_with('+') ? 1 : 0);
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(start, end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Pictures go into the --shots folder and nowhere else.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

HeadlessDriver::HeadlessDriver(rt::HeadlessBackend& backend, std::filesystem::path shots,
                               HostAnswer hostAnswer, HostSettle hostSettle)
    : backend_(backend),
      shots_(std::move(shots)),
      hostAnswer_(std::move(hostAnswer)),
      hostSettle_(std::move(hostSettle)),
      systemUi_(std::make_shared<rt::HeadlessSystemUi>()) {
    rt::setSystemUi(systemUi_);
}

HeadlessDriver::~HeadlessDriver() {
    rt::setSystemUi(nullptr);
}

int HeadlessDriver::run(const DriverScript& script) {
    if (!script.error.empty()) {
        std::fprintf(stderr, "script: %s\n", script.error.c_str());
        return 1;
    }
    backend_.frame();
    for (const DriverCommand& command : script.commands)
        if (!execute(command)) return 1;
    return 0;
}

bool HeadlessDriver::fail(const DriverCommand& command, const std::string& why) {
    std::fprintf(stderr, "script line %d: %s %s: %s\n", command.line, command.name.c_str(),
                 command.rest.c_str(), why.c_str());
    return false;
}

bool HeadlessDriver::execute(const DriverCommand& c) {
    const auto& a = c.args;
    if (c.name == "press")
        return press(a[0]) || fail(c, "no visible, enabled button with that callback");
    if (c.name == "tap") {
        backend_.tap({std::strtof(a[0].c_str(), nullptr), std::strtof(a[1].c_str(), nullptr)});
        return true;
    }
    if (c.name == "drag") return drag(a) || fail(c, "not four coordinates");
    if (c.name == "clipboard") {
        systemUi_->setClipboardText(c.rest);
        return true;
    }
    if (c.name == "drop") {
        rt::dropFile(c.rest);
        backend_.frame();
        return true;
    }
    if (c.name == "cell") {
        const auto row = wholeNumber(a[0]), column = wholeNumber(a[1]);
        return (row && column && tapCell(*row, *column)) || fail(c, "no such cell");
    }
    if (c.name == "move") return move(a[0]) || fail(c, "not a move on the board of a game");
    if (c.name == "key") return key(a[0]) || fail(c, "unknown key");
    if (c.name == "type") return backend_.type(c.rest) || fail(c, "no text field has the keyboard");
    if (c.name == "wait") {
        const auto seconds = waitSeconds(a[0]);
        if (!seconds) return fail(c, "not a number of seconds from 0 to 600");
        backend_.advance(*seconds);
        return true;
    }
    if (c.name == "setting")
        return setting(a[0], c.rest.substr(a[0].size() + 1)) || fail(c, "not stored");
    if (c.name == "host")
        return (hostAnswer_ && hostAnswer_(a[0], a[1])) || fail(c, "unknown host answer");
    if (c.name == "engine") return engine(a[0]) || fail(c, "not hold or release");
    if (c.name == "dump") {
        dump();
        return true;
    }
    if (c.name == "settle") {
        // The host answers in wall-clock time, the virtual clock runs far
        // faster: the answers are waited for, then delivered by a frame.
        if (hostSettle_) hostSettle_();
        backend_.frame();
        return true;
    }
    if (c.name == "shot") {
        if (!isPlainFileName(a[0])) return fail(c, "a picture's name is a file name in --shots");
        return shot(a[0]) || fail(c, "could not write the picture");
    }
    if (c.name == "expect")
        return expect(a[0], c.rest.substr(a[0].size() + 1)) || fail(c, "last dump: " + lastDump_);
    return fail(c, "unknown command");
}

bool HeadlessDriver::press(const std::string& description) {
    mlMenuItem* button = findButton(topLayer(), description);
    if (!button) return false;
    backend_.tap(button->convertToWorldSpace(
        rt::Vec2(button->contentSize().width, button->contentSize().height) * 0.5f));
    backend_.frame();
    return true;
}

// A finger put down at the first point, moved to the second in a few
// frames' steps, and lifted there.
bool HeadlessDriver::drag(const std::vector<std::string>& coordinates) {
    float values[4];
    for (size_t i = 0; i < 4; ++i) {
        char* end = nullptr;
        values[i] = std::strtof(coordinates[i].c_str(), &end);
        if (end == coordinates[i].c_str() || *end != '\0' || !std::isfinite(values[i]))
            return false;
    }
    const rt::Vec2 from{values[0], values[1]}, to{values[2], values[3]};
    constexpr int kSteps = 4;
    backend_.touch(rt::TouchPhase::Began, from);
    backend_.frame();
    for (int step = 1; step <= kSteps; ++step) {
        const float part = static_cast<float>(step) / kSteps;
        backend_.touch(rt::TouchPhase::Moved, from + (to - from) * part);
        backend_.frame();
    }
    backend_.touch(rt::TouchPhase::Ended, to);
    backend_.frame();
    return true;
}

bool HeadlessDriver::tapCell(int row, int column) {
    const std::optional<BoardPoint> point = BoardPoint::at(row, column);
    return point && tapPoint(*point);
}

// The board of a game, or the analysis board's.
bool HeadlessDriver::tapPoint(BoardPoint point) {
    std::optional<rt::Vec2> place;
    if (const std::optional<BoardGeometry> board = runningBoardGeometry())
        place = board->centre(point);
    if (auto* analysis = dynamic_cast<AnalysisGS*>(topLayer()))
        if (const BoardDiagram* diagram = analysis->diagram())
            place = diagram->convertToWorldSpace(diagram->placeOf(point));
    if (!place) return false;
    backend_.tap(*place);
    backend_.frame();
    return true;
}

bool HeadlessDriver::move(const std::string& iccs) {
    if (iccs.size() != 4) return false;
    const auto from = BoardPoint::ofIccs(std::string_view(iccs).substr(0, 2));
    const auto to = BoardPoint::ofIccs(std::string_view(iccs).substr(2, 2));
    return from && to && tapPoint(*from) && tapPoint(*to);
}

bool HeadlessDriver::key(const std::string& name) {
    if (name != "back") return false;
    backend_.back();
    backend_.frame();
    return true;
}

// Held, the engine's answers wait while frames run, so that a script can
// look at the game while the engine thinks; released, the next frame waits
// for the answer and plays it.
bool HeadlessDriver::engine(const std::string& what) {
    if (what != "hold" && what != "release") return false;
    rt::mainThreadQueue().holdExpected(what == "hold");
    return true;
}

bool HeadlessDriver::shot(const std::string& name) {
    if (shots_.empty()) return true;
    std::error_code error;
    std::filesystem::create_directories(shots_, error);
    return backend_.shot((shots_ / (name + ".png")).string());
}

// The store keeps types: a number is written as an int, true/false as a bool.
bool HeadlessDriver::setting(const std::string& key, const std::string& value) {
    if (value == "true" || value == "false") return rt::settings().setBool(key, value == "true");
    if (const auto number = wholeNumber(value)) return rt::settings().setInt(key, *number);
    // A number the profile cannot hold is refused rather than kept as text.
    if (looksLikeNumber(value)) return false;
    return rt::settings().setString(key, value);
}

void HeadlessDriver::dump() {
    lastDump_ = gameDumpJson();
    std::printf("%s\n", lastDump_.c_str());
    std::fflush(stdout);
}

bool HeadlessDriver::expect(const std::string& path, const std::string& value) {
    rapidjson::Document document;
    document.Parse(lastDump_.c_str());
    if (document.HasParseError()) return false;
    const rapidjson::Value* found = valueAt(document, path);
    return found && textOf(*found) == value;
}
