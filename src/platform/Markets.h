#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

// Where the game was installed from, under which package name and in which
// debug mode, as the host reports it at start-up. The host writes on its
// own thread while screens read on the main thread, so every access holds
// the record's lock.
class Markets {
public:
    static Markets& shared();
    // A record of its own, at its initial values (tests).
    Markets();

    std::string marketId() const;
    std::string packageName() const;
    std::string debugMode() const;

    void setMarketId(std::string_view id);
    void setPackageName(std::string_view name);
    void setDebugMode(std::string_view mode);

private:
    mutable std::mutex mutex_;
    std::string marketId_;
    std::string packageName_;
    std::string debugMode_;
};

// The package identifier the game carries on the other phone platform,
// until a host reports its own.
inline constexpr std::string_view kDefaultPackageName = "com.vantrel.orvellepro.ios";

std::string getMarketID();
void setMarket(std::string_view id);
std::string getPackageName();
void setPackageName(std::string_view name);
std::string getDebugMode();
void setDebugMode(std::string_view mode);

// Receives the host's signed-in user on the main thread: user id, user
// name and the market id as channel. Installed at launch by the online
// connector's wiring; without one the login is logged and dropped.
using LoginHandler = std::function<void(const std::string& userId, const std::string& userName,
                                        const std::string& market)>;
void setLoginHandler(LoginHandler handler);

// Reads "userId" and "userName" (empty unless they are texts) from the
// host's user JSON and hands the login to the main thread. Text that is
// not JSON logs in with empty id and name.
void startLogin(std::string_view userJson);
