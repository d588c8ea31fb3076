// The library's entry when a host's JVM loads it (System.loadLibrary on a
// phone): the JVM becomes the host, and the native entry points are bound.

#include <jni.h>

#include "platform/JniHost.h"
#include "runtime/Log.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    platform::setJavaHost(std::make_shared<platform::JniHost>(vm));
    const int bound = platform::registerNativeEntryPoints(env);
    rt::log("JNI: host ready, %d native entry points bound", bound);
    return JNI_VERSION_1_6;
}
