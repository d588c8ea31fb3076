#pragma once

#include <mutex>
#include <set>
#include <string>
#include <string_view>

// The device the game runs on, as the host reports it, and the devices
// registered for test advertising. Written on the host's thread, read on
// the main thread, always under the record's lock.
class DebugIDs {
public:
    static DebugIDs& shared();
    // A record of its own, at its initial values (tests).
    DebugIDs();

    std::string deviceId() const;
    void setDeviceId(std::string_view id);

    // Ids already present stay once.
    void addTestDevice(std::string_view id);
    std::set<std::string> testDevices() const;

private:
    mutable std::mutex mutex_;
    std::string deviceId_;
    std::set<std::string> testDevices_;
};

// The device id until the host reports one; no real id looks like it.
inline constexpr std::string_view kNoDeviceId = "<no device id reported by host>";
static_assert(kNoDeviceId.size() == 31);

std::string getDeviceID();
void setDeviceID(std::string_view id);
void addTestDevice(std::string_view id);
