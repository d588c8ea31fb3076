#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "platform/JavaHost.h"

namespace platform {

// A host whose static methods are C++ functions registered under a class
// path, a name and a JNI signature; a lookup must match all three, as it
// must on a JVM.
class RegisteredHost : public JavaHost {
public:
    using Function = std::function<bool(std::span<const JavaArg> args)>;

    void registerMethod(std::string classPath, std::string name, std::string signature,
                        Function function);

    std::unique_ptr<StaticMethod> findStaticMethod(std::string_view classPath,
                                                   std::string_view name,
                                                   std::string_view signature) override;

private:
    using Key = std::tuple<std::string, std::string, std::string>;

    std::mutex mutex_;
    std::map<Key, Function> methods_;
};

}  // namespace platform
