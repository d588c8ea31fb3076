#include "platform/JavaBind.h"

#include <map>

#include "runtime/Log.h"

const std::string& cFormatArgToJniFormat(const std::string& kind) {
    static const std::map<std::string, std::string> kinds = {
        {"%b", "Z"},   {"%d", "I"}, {"%f", "F"}, {"%c", "C"}, {"%s", "Ljava/lang/String;"},
        {"void", "V"},
    };
    return kinds.at(kind);
}

namespace {

std::vector<std::string> formatTokens(std::string_view format) {
    std::vector<std::string> tokens;
    size_t start = format.find('%');
    while (start != std::string_view::npos) {
        const size_t next = format.find('%', start + 1);
        tokens.emplace_back(format.substr(start, next - start));
        start = next;
    }
    return tokens;
}

// The JNI type letter each argument alternative is passed as.
char jniTypeOf(const platform::JavaArg& arg) {
    static constexpr char letters[] = {'Z', 'I', 'F', 'C', 'L'};
    return letters[arg.index()];
}

}  // namespace

JavaBind::JavaBind(std::string_view package, std::string_view className, std::string_view method,
                   std::string_view format)
    : classPath_(platform::javaClassPath(package, className)), method_(method) {
    for (const std::string& token : formatTokens(format)) {
        argumentTypes_.push_back(cFormatArgToJniFormat(token));
    }
    argumentSignature_.push_back('(');
    for (const std::string& type : argumentTypes_) argumentSignature_.append(type);
    argumentSignature_.push_back(')');
}

std::string JavaBind::fullSignature(const std::string& resultKind) const {
    return argumentSignature_ + cFormatArgToJniFormat(resultKind);
}

bool JavaBind::argumentsMatch(const std::vector<platform::JavaArg>& args) const {
    if (args.size() != argumentTypes_.size()) return false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (jniTypeOf(args[i]) != argumentTypes_[i].front()) return false;
    }
    return true;
}

bool JavaBind::invoke(const std::string& resultKind,
                      const std::vector<platform::JavaArg>& args) const {
    const std::string signature = fullSignature(resultKind);
    const std::shared_ptr<platform::JavaHost> host = platform::javaHost();
    std::unique_ptr<platform::StaticMethod> found =
        host ? host->findStaticMethod(classPath_, method_, signature) : nullptr;
    rt::log("JavaBind: find method [ %s \n\t\t %s %s ] %s", classPath_.c_str(), signature.c_str(),
            method_.c_str(), found ? "exist" : "not found");
    if (!found) return false;
    // A mismatch would hand the JVM values of the wrong type.
    if (!argumentsMatch(args)) {
        rt::log("JavaBind: arguments of %s do not match %s", method_.c_str(),
                argumentSignature_.c_str());
        return false;
    }
    return found->call(args);
}
