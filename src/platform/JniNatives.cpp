// The native entry points the host's Java classes call, bound with
// RegisterNatives so that they work whichever way the library was loaded.

#include <jni.h>

#include <string>

#include "platform/AdsNetworks.h"
#include "platform/DebugIDs.h"
#include "platform/Inapp.h"
#include "platform/JavaHost.h"
#include "platform/JniHost.h"
#include "platform/Markets.h"
#include "platform/Utf16.h"

namespace platform {
namespace {

std::string text(JNIEnv* env, jstring value) {
    if (!value) return {};
    const jsize length = env->GetStringLength(value);
    const jchar* chars = env->GetStringChars(value, nullptr);
    if (!chars) return {};
    std::u16string units(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length));
    env->ReleaseStringChars(value, chars);
    return utf16ToUtf8(units);
}

// The receiver is a jclass for static natives and a jobject otherwise;
// both are the same pointer kind, so one function serves either.
void JNICALL setPhoneId(JNIEnv* env, jobject, jstring id) {
    setDeviceID(text(env, id));
}
void JNICALL setMarketId(JNIEnv* env, jobject, jstring id) {
    setMarket(text(env, id));
}
void JNICALL setPackage(JNIEnv* env, jobject, jstring name) {
    setPackageName(text(env, name));
}
void JNICALL setDebug(JNIEnv* env, jobject, jstring mode) {
    setDebugMode(text(env, mode));
}
void JNICALL setUserInfo(JNIEnv* env, jobject, jstring json) {
    startLogin(text(env, json));
}

void JNICALL resultDetails(JNIEnv* env, jobject, jboolean ok, jstring priceText, jstring productId,
                           jstring amountText, jstring extraText, jstring currency, jfloat value) {
    inapp::nativeResultDetails(ok != JNI_FALSE, text(env, priceText), text(env, productId),
                               text(env, amountText), text(env, extraText), text(env, currency),
                               value);
}

void JNICALL resultPurchase(JNIEnv* env, jobject, jstring result) {
    inapp::nativeResultPurchase(text(env, result));
}

void JNICALL videoStarted(JNIEnv*, jobject) {
    ads::Appodeal::nativeStartVideo();
}
void JNICALL appodealFinished(JNIEnv*, jobject, jboolean watched) {
    ads::Appodeal::nativeFinishedVideo(watched != JNI_FALSE);
}
void JNICALL appodealNoOffers(JNIEnv*, jobject) {
    ads::Appodeal::nativeNoOffersVideo();
}
void JNICALL chartboostStarted(JNIEnv*, jobject) {
    ads::Chartboost::nativeStartVideo();
}
void JNICALL chartboostFinished(JNIEnv*, jobject, jboolean watched) {
    ads::Chartboost::nativeFinishedVideo(watched != JNI_FALSE);
}
void JNICALL vungleStart(JNIEnv*, jobject) {
    ads::Vungle::nativeVungleStart();
}
void JNICALL vungleFinished(JNIEnv*, jobject) {
    ads::Vungle::nativeVungleFinished();
}
void JNICALL vungleUnavailable(JNIEnv*, jobject) {
    ads::Vungle::nativeVungleAdUnavailable();
}
void JNICALL vungleCached(JNIEnv*, jobject) {
    ads::Vungle::nativeVungleCachedAdAvailable();
}
void JNICALL fyberStart(JNIEnv*, jobject) {
    ads::Fyber::nativeStart();
}
void JNICALL fyberFinished(JNIEnv*, jobject, jint watched) {
    ads::Fyber::nativeFinished(watched);
}
void JNICALL fyberNoOffers(JNIEnv*, jobject) {
    ads::Fyber::nativeNoOffers();
}
void JNICALL engageAnswer(JNIEnv* env, jobject, jstring name, jstring value) {
    ads::DeltaDNA::nativeEngageAnswer(text(env, name), text(env, value));
}

struct EntryPoint {
    const char* name;
    const char* signature;
    void* function;
};

struct HostClass {
    std::string classPath;
    std::vector<EntryPoint> entries;
};

#define XQ_ENTRY(name, signature, function)                 \
    EntryPoint {                                            \
        name, signature, reinterpret_cast<void*>(&function) \
    }

std::vector<HostClass> hostClasses() {
    constexpr const char* kString = "(Ljava/lang/String;)V";
    return {
        {hostActivityClassPath(),
         {XQ_ENTRY("nativeSetPhoneID", kString, setPhoneId),
          XQ_ENTRY("nativeSetMarket", kString, setMarketId),
          XQ_ENTRY("nativeSetPackageName", kString, setPackage),
          XQ_ENTRY("nativeSetDebugMode", kString, setDebug),
          XQ_ENTRY("nativeSetUserInfo", kString, setUserInfo),
          XQ_ENTRY("nativeResultDetails",
                   "(ZLjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                   "Ljava/lang/String;F)V",
                   resultDetails),
          XQ_ENTRY("nativeResultPurchase", kString, resultPurchase)}},
        {"com/vantrel/appodeal/mlAppodeal",
         {XQ_ENTRY("nativeStartVideo", "()V", videoStarted),
          XQ_ENTRY("nativeFinishedVideo", "(Z)V", appodealFinished),
          XQ_ENTRY("nativeNoOffersVideo", "()V", appodealNoOffers)}},
        {"com/vantrel/chartboost/ChartBoost",
         {XQ_ENTRY("nativeStartVideo", "()V", chartboostStarted),
          XQ_ENTRY("nativeFinishedVideo", "(Z)V", chartboostFinished)}},
        {"com/vantrel/extensions/Vungle",
         {XQ_ENTRY("nativeVungleStart", "()V", vungleStart),
          XQ_ENTRY("nativeVungleFinished", "()V", vungleFinished),
          XQ_ENTRY("nativeVungleAdUnavailable", "()V", vungleUnavailable),
          XQ_ENTRY("nativeVungleCachedAdAvailable", "()V", vungleCached)}},
        {javaClassPath(kHostActivityPackage, "FyberDelegate"),
         {XQ_ENTRY("nativeStart", "()V", fyberStart),
          XQ_ENTRY("nativeFinished", "(I)V", fyberFinished),
          XQ_ENTRY("nativeNoOffers", "()V", fyberNoOffers)}},
        {"com/vantrel/extensions/DeltaDNA",
         {XQ_ENTRY("nativeEngageAnswer", "(Ljava/lang/String;Ljava/lang/String;)V", engageAnswer)}},
    };
}

#undef XQ_ENTRY

}  // namespace

int registerNativeEntryPoints(JNIEnv_* env) {
    int bound = 0;
    for (const HostClass& host : hostClasses()) {
        jclass klass = env->FindClass(host.classPath.c_str());
        if (!klass) {
            env->ExceptionClear();
            continue;
        }
        // One at a time: a class that lacks one method keeps the others.
        for (const EntryPoint& entry : host.entries) {
            const JNINativeMethod method{const_cast<char*>(entry.name),
                                         const_cast<char*>(entry.signature), entry.function};
            if (env->RegisterNatives(klass, &method, 1) == JNI_OK) {
                ++bound;
            } else {
                env->ExceptionClear();
            }
        }
        env->DeleteLocalRef(klass);
    }
    return bound;
}

}  // namespace platform
