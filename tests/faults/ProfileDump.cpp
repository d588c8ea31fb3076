#include "ProfileDump.h"

#include <rapidjson/document.h>

ProfileValues profileOf(const std::string& dumpLine) {
    rapidjson::Document document;
    document.Parse(dumpLine.c_str());
    ProfileValues values;
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("profile"))
        return values;
    // A const object: the library's non-const member iterators compare
    // ambiguously in C++20.
    const rapidjson::Value& profile = document["profile"];
    for (const auto& member : profile.GetObject()) {
        const rapidjson::Value& value = member.value;
        values[member.name.GetString()] = value.IsBool()    ? (value.GetBool() ? "true" : "false")
                                          : value.IsInt64() ? std::to_string(value.GetInt64())
                                                            : "?";
    }
    return values;
}
