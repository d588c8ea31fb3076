#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// One argument of a static Java call, by the JNI type it is passed as:
// Z, I, F, C and java.lang.String (given as UTF-8).
using JavaArg = std::variant<bool, std::int32_t, float, char16_t, std::string>;

// A static method the host has; calling it runs the host's code.
class StaticMethod {
public:
    virtual ~StaticMethod() = default;

    // The arguments match the method's signature (JavaBind checks this).
    // Returns true when the method returns a nonzero value; false for
    // methods without a result.
    virtual bool call(std::span<const JavaArg> args) = 0;
};

// The host's Java side as the game sees it: find a static method by class
// path ("com/example/Activity"), name and JNI signature, then call it. A real
// JVM sits behind it on a phone; the desktop host plays the part elsewhere.
class JavaHost {
public:
    virtual ~JavaHost() = default;

    // Null when the class or the method does not exist.
    virtual std::unique_ptr<StaticMethod> findStaticMethod(std::string_view classPath,
                                                           std::string_view name,
                                                           std::string_view signature) = 0;
};

// The process-wide host, installed at launch. Without one every lookup
// fails, which the callers treat like a missing method.
void setJavaHost(std::shared_ptr<JavaHost> host);
std::shared_ptr<JavaHost> javaHost();

// The package of the host activity `AppActivity` and of `FyberDelegate`.
inline constexpr std::string_view kHostActivityPackage = "com.vantrel.orvellepro";

// Class path of a class: package and class name joined by '.', every '.'
// then written as '/'.
std::string javaClassPath(std::string_view package, std::string_view className);

// Class path of the host activity.
std::string hostActivityClassPath();

}  // namespace platform
