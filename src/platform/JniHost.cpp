#include "platform/JniHost.h"

#include <jni.h>

#include <string>
#include <vector>

#include "platform/Utf16.h"
#include "runtime/Log.h"

namespace platform {
namespace {

// Detaches a thread this host attached, when the thread ends.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};

thread_local ThreadAttachment attachment;

bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

class JniStaticMethod : public StaticMethod {
public:
    JniStaticMethod(JniHost& host, jclass klass, jmethodID method, std::string name, char result)
        : host_(host), class_(klass), method_(method), name_(std::move(name)), result_(result) {}

    ~JniStaticMethod() override {
        if (JNIEnv* env = host_.env()) env->DeleteGlobalRef(class_);
    }

    bool call(std::span<const JavaArg> args) override {
        JNIEnv* env = host_.env();
        if (!env) return false;
        std::vector<jvalue> values(args.size());
        std::vector<jstring> strings;
        for (size_t i = 0; i < args.size(); ++i) values[i] = toValue(env, args[i], strings);
        bool answer = false;
        // A string the JVM could not make leaves an exception pending: no call then.
        if (clearPendingException(env)) {
            rt::log("JNI: arguments of %s could not be made", name_.c_str());
        } else {
            answer = invoke(env, values.data());
            if (clearPendingException(env)) rt::log("JNI: %s threw an exception", name_.c_str());
        }
        for (jstring text : strings) {
            if (text) env->DeleteLocalRef(text);
        }
        return answer;
    }

private:
    static jvalue toValue(JNIEnv* env, const JavaArg& arg, std::vector<jstring>& strings) {
        jvalue value{};
        if (const auto* flag = std::get_if<bool>(&arg)) {
            value.z = *flag ? JNI_TRUE : JNI_FALSE;
        } else if (const auto* number = std::get_if<std::int32_t>(&arg)) {
            value.i = *number;
        } else if (const auto* real = std::get_if<float>(&arg)) {
            value.f = *real;
        } else if (const auto* unit = std::get_if<char16_t>(&arg)) {
            value.c = *unit;
        } else {
            const std::u16string text = utf8ToUtf16(std::get<std::string>(arg));
            strings.push_back(env->NewString(reinterpret_cast<const jchar*>(text.data()),
                                             static_cast<jsize>(text.size())));
            value.l = strings.back();
        }
        return value;
    }

    bool invoke(JNIEnv* env, const jvalue* values) {
        switch (result_) {
            case 'V':
                env->CallStaticVoidMethodA(class_, method_, values);
                return false;
            case 'Z':
                return env->CallStaticBooleanMethodA(class_, method_, values) != JNI_FALSE;
            case 'I':
                return env->CallStaticIntMethodA(class_, method_, values) != 0;
            case 'F':
                return env->CallStaticFloatMethodA(class_, method_, values) != 0.0f;
            case 'C':
                return env->CallStaticCharMethodA(class_, method_, values) != 0;
            default:
                rt::log("JNI: %s returns a kind the game does not call", name_.c_str());
                return false;
        }
    }

    JniHost& host_;
    jclass class_;
    jmethodID method_;
    std::string name_;
    char result_;
};

}  // namespace

JniHost::JniHost(JavaVM_* vm) : vm_(vm) {}

JNIEnv_* JniHost::env() {
    void* env = nullptr;
    const jint state = vm_->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED) return nullptr;
    if (vm_->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    attachment.vm = vm_;
    return static_cast<JNIEnv*>(env);
}

std::unique_ptr<StaticMethod> JniHost::findStaticMethod(std::string_view classPath,
                                                        std::string_view name,
                                                        std::string_view signature) {
    JNIEnv* jni = env();
    if (!jni || signature.empty()) return nullptr;
    const std::string classText(classPath), nameText(name), signatureText(signature);
    jclass local = jni->FindClass(classText.c_str());
    if (!local) {
        clearPendingException(jni);
        return nullptr;
    }
    jmethodID method = jni->GetStaticMethodID(local, nameText.c_str(), signatureText.c_str());
    if (!method) {
        clearPendingException(jni);
        jni->DeleteLocalRef(local);
        return nullptr;
    }
    auto klass = static_cast<jclass>(jni->NewGlobalRef(local));
    jni->DeleteLocalRef(local);
    return std::make_unique<JniStaticMethod>(*this, klass, method, classText + "." + nameText,
                                             signatureText.back());
}

}  // namespace platform
