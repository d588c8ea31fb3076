#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/DriverScript.h"
#include "game/BoardPoint.h"

namespace rt {
class HeadlessBackend;
class HeadlessSystemUi;
}  // namespace rt

// Plays a script against the real game on the headless backend: taps,
// keys, typed text and the virtual clock go in; JSON dumps, checks and
// screenshots come out. A failed command ends the run. While it runs the
// game's clipboard is one in memory that `clipboard TEXT` fills.
class HeadlessDriver {
public:
    // Sets one of the host's scripted answers; false when it has none such.
    using HostAnswer = std::function<bool(std::string_view key, std::string_view value)>;

    // Blocks until the host has answered all it was asked.
    using HostSettle = std::function<void()>;

    HeadlessDriver(rt::HeadlessBackend& backend, std::filesystem::path shots, HostAnswer hostAnswer,
                   HostSettle hostSettle = {});
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    // 0 when every command succeeded, 1 at the first failure (printed with
    // its line).
    int run(const DriverScript& script);

private:
    bool execute(const DriverCommand& command);
    bool press(const std::string& description);
    bool drag(const std::vector<std::string>& coordinates);
    bool tapCell(int row, int column);
    bool tapPoint(BoardPoint point);
    bool move(const std::string& iccs);
    bool key(const std::string& name);
    bool engine(const std::string& what);
    bool shot(const std::string& name);
    bool setting(const std::string& key, const std::string& value);
    bool expect(const std::string& path, const std::string& value);
    bool fail(const DriverCommand& command, const std::string& why);
    void dump();

    rt::HeadlessBackend& backend_;
    std::filesystem::path shots_;
    HostAnswer hostAnswer_;
    HostSettle hostSettle_;
    std::string lastDump_;
    std::shared_ptr<rt::HeadlessSystemUi> systemUi_;
};
