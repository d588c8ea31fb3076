#pragma once

#include "platform/JavaHost.h"

struct JavaVM_;
struct JNIEnv_;

namespace platform {

// The host through a real JVM: classes are found with the calling thread's
// JNI environment (threads the JVM does not know are attached on first use
// and detached when they end).
class JniHost : public JavaHost {
public:
    explicit JniHost(JavaVM_* vm);

    std::unique_ptr<StaticMethod> findStaticMethod(std::string_view classPath,
                                                   std::string_view name,
                                                   std::string_view signature) override;

    // The calling thread's environment; null when the JVM refuses it.
    JNIEnv_* env();

private:
    JavaVM_* vm_;
};

// Binds the game's native entry points to the host classes that declare
// them (the host activity and the advertising plug-in classes). Classes or
// methods the host lacks are skipped. Returns how many were bound.
int registerNativeEntryPoints(JNIEnv_* env);

}  // namespace platform
