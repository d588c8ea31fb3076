#include "platform/DebugIDs.h"

#include "runtime/Log.h"

DebugIDs& DebugIDs::shared() {
    static DebugIDs ids;
    return ids;
}

DebugIDs::DebugIDs() : deviceId_(kNoDeviceId) {}

std::string DebugIDs::deviceId() const {
    std::lock_guard lock(mutex_);
    return deviceId_;
}

void DebugIDs::setDeviceId(std::string_view id) {
    std::lock_guard lock(mutex_);
    deviceId_ = id;
}

void DebugIDs::addTestDevice(std::string_view id) {
    std::lock_guard lock(mutex_);
    testDevices_.emplace(id);
}

std::set<std::string> DebugIDs::testDevices() const {
    std::lock_guard lock(mutex_);
    return testDevices_;
}

std::string getDeviceID() {
    return DebugIDs::shared().deviceId();
}
void setDeviceID(std::string_view id) {
    DebugIDs::shared().setDeviceId(id);
}

void addTestDevice(std::string_view id) {
    const std::string text(id);
    rt::log("support addTestDevice id = %s", text.c_str());
    DebugIDs::shared().addTestDevice(id);
}
