#include "platform/RegisteredHost.h"

namespace platform {
namespace {

class RegisteredMethod : public StaticMethod {
public:
    explicit RegisteredMethod(RegisteredHost::Function function) : function_(std::move(function)) {}

    bool call(std::span<const JavaArg> args) override { return function_(args); }

private:
    RegisteredHost::Function function_;
};

}  // namespace

void RegisteredHost::registerMethod(std::string classPath, std::string name, std::string signature,
                                    Function function) {
    std::lock_guard lock(mutex_);
    methods_[Key{std::move(classPath), std::move(name), std::move(signature)}] =
        std::move(function);
}

std::unique_ptr<StaticMethod> RegisteredHost::findStaticMethod(std::string_view classPath,
                                                               std::string_view name,
                                                               std::string_view signature) {
    std::lock_guard lock(mutex_);
    const auto found = methods_.find(Key{classPath, name, signature});
    if (found == methods_.end()) return nullptr;
    return std::make_unique<RegisteredMethod>(found->second);
}

}  // namespace platform
