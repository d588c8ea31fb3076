#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/JavaHost.h"

// JNI type text of a printf-like argument kind: "%b" Z, "%d" I, "%f" F,
// "%c" C, "%s" Ljava/lang/String;, "void" V. Any other kind is a programming
// error and throws std::out_of_range ("map::at").
const std::string& cFormatArgToJniFormat(const std::string& kind);

// One static call on the host's Java side, written as package, class,
// method and the kinds of its arguments ("%s%d"). The kinds are cut at every
// '%'; text before the first '%' is ignored.
class JavaBind {
public:
    JavaBind(std::string_view package, std::string_view className, std::string_view method,
             std::string_view format);

    const std::string& classPath() const { return classPath_; }
    const std::string& method() const { return method_; }
    const std::string& argumentSignature() const { return argumentSignature_; }

    // Argument signature plus the JNI type of the result kind.
    std::string fullSignature(const std::string& resultKind) const;

    // Looks the method up with the result kind ("void", "%b", ...) and calls
    // it when it exists. Returns the boolean result; false without a call
    // when the method is missing or the arguments do not match the format.
    template <class... Args>
    bool call(const std::string& resultKind, Args&&... args) const {
        const std::vector<platform::JavaArg> list{toArg(std::forward<Args>(args))...};
        return invoke(resultKind, list);
    }

    bool invoke(const std::string& resultKind, const std::vector<platform::JavaArg>& args) const;

private:
    static platform::JavaArg toArg(const char* text) { return std::string(text); }
    static platform::JavaArg toArg(std::string_view text) { return std::string(text); }
    static platform::JavaArg toArg(const std::string& text) { return text; }
    static platform::JavaArg toArg(bool value) { return value; }
    static platform::JavaArg toArg(int value) { return static_cast<std::int32_t>(value); }
    static platform::JavaArg toArg(float value) { return value; }
    static platform::JavaArg toArg(char16_t value) { return value; }

    bool argumentsMatch(const std::vector<platform::JavaArg>& args) const;

    std::string classPath_;
    std::string method_;
    std::string argumentSignature_;
    std::vector<std::string> argumentTypes_;
};
