#include "ui/ValueText.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "ui/ParamCollection.h"

namespace {

using PointMap = rt::Vec2 (*)(rt::Vec2 p, rt::Size d);

struct PointPrefix {
    std::string_view prefix;
    PointMap map;
};

constexpr PointPrefix kPointPrefixes[] = {
    {"frame:", [](rt::Vec2 p, rt::Size d) { return rt::Vec2(p.x * d.width, p.y * d.height); }},
    {"right:", [](rt::Vec2 p, rt::Size d) { return rt::Vec2(d.width + p.x, p.y); }},
    {"top:", [](rt::Vec2 p, rt::Size d) { return rt::Vec2(p.x, d.height + p.y); }},
    {"righttop:", [](rt::Vec2 p, rt::Size d) { return rt::Vec2(d.width + p.x, d.height + p.y); }},
    {"halfbottom:", [](rt::Vec2 p, rt::Size d) { return rt::Vec2(d.width / 2 + p.x, p.y); }},
    {"halftop:",
     [](rt::Vec2 p, rt::Size d) { return rt::Vec2(d.width / 2 + p.x, d.height + p.y); }},
    {"lefthalf:", [](rt::Vec2 p, rt::Size d) { return rt::Vec2(p.x, d.height / 2 + p.y); }},
    {"righthalf:",
     [](rt::Vec2 p, rt::Size d) { return rt::Vec2(d.width + p.x, d.height / 2 + p.y); }},
};

struct NamedBlend {
    const char* name;
    rt::BlendFunc blend;
};

constexpr NamedBlend kBlendNames[] = {
    {"additive", rt::kBlendAdditive},
    {"disable", rt::kBlendDisable},
    {"alphapremultiplied", rt::kBlendPremultiplied},
    {"alphanonpremultiplied", rt::kBlendNormal},
};

// One colour component from two hexadecimal digits; non-digits read as 0.
uint8_t hexByte(const std::string& text, size_t at) {
    unsigned value = 0;
    if (std::sscanf(text.substr(at, 2).c_str(), "%x", &value) != 1) return 0;
    return static_cast<uint8_t>(value);
}

std::string formatted(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

bool strToBool(const std::string& text) {
    return text == "yes" || text == "Yes" || text == "true" || text == "True";
}

int strToInt(const std::string& text) {
    return std::atoi(text.c_str());
}

float strToFloat(const std::string& text) {
    return static_cast<float>(std::atof(text.c_str()));
}

rt::Vec2 strToPoint(const std::string& text) {
    for (const PointPrefix& form : kPointPrefixes) {
        if (text.starts_with(form.prefix)) {
            return form.map(strToPoint(text.substr(form.prefix.size())), designResolutionSize());
        }
    }
    const size_t cut = text.find('x');
    if (cut == std::string::npos) return {};
    return {strToFloat(text.substr(0, cut)), strToFloat(text.substr(cut + 1))};
}

rt::Size strToSize(const std::string& text) {
    const rt::Vec2 p = strToPoint(text);
    return {p.x, p.y};
}

rt::Rect strToRect(const std::string& text) {
    const size_t cut = text.find(',');
    const std::string origin = text.substr(0, cut);
    const std::string size = cut == std::string::npos ? std::string() : text.substr(cut + 1);
    return {strToPoint(origin), strToSize(size)};
}

rt::Color3B strToColor3B(const std::string& text) {
    if (text.size() < 6) return {};
    return {hexByte(text, 0), hexByte(text, 2), hexByte(text, 4)};
}

rt::Color4B strToColor4B(const std::string& text) {
    if (text.size() < 8) return {};
    return {hexByte(text, 0), hexByte(text, 2), hexByte(text, 4), hexByte(text, 6)};
}

rt::BlendFunc strToBlendFunc(const std::string& text) {
    for (const NamedBlend& named : kBlendNames)
        if (text == named.name) return named.blend;
    return rt::kBlendDisable;
}

Strech::Mode strToStrechMode(const std::string& text) {
    if (text == "min") return Strech::Mode::min;
    if (text == "max") return Strech::Mode::max;
    if (text == "x") return Strech::Mode::x;
    if (text == "y") return Strech::Mode::y;
    if (text == "xy") return Strech::Mode::xy;
    return Strech::Mode::none;
}

Strech strToStrech(const std::string& text) {
    Strech rule;
    const size_t open = text.rfind('[');
    const size_t separator = open == std::string::npos ? text.rfind(':') : text.rfind(':', open);
    if (separator == std::string::npos) return rule;

    const size_t modeEnd = open == std::string::npos ? text.size() : open;
    rule.boundingSize = strToSize(text.substr(0, separator));
    rule.mode = strToStrechMode(text.substr(separator + 1, modeEnd - separator - 1));
    if (open == std::string::npos) return rule;

    const size_t close = text.rfind(']');
    const size_t limitsEnd = close == std::string::npos || close < open ? text.size() : close;
    const ParamCollection limits(text.substr(open + 1, limitsEnd - open - 1));
    const auto limit = [&limits](const char* name, float& target) {
        if (limits.isExist(name)) target = strToFloat(limits.get(name));
    };
    limit("maxx", rule.maxScaleX);
    limit("maxu", rule.maxScaleY);
    limit("minx", rule.minScaleX);
    limit("miny", rule.minScaleY);
    limit("max", rule.maxScaleX);
    limit("max", rule.maxScaleY);
    limit("min", rule.minScaleX);
    limit("min", rule.minScaleY);
    return rule;
}

std::string boolToStr(bool value) {
    return value ? "yes" : "no";
}

std::string intToStr(int value) {
    return std::to_string(value);
}

std::string floatToStr(float value) {
    return formatted("%.2f", value);
}

std::string floatToStr2(float value) {
    return formatted("%f", value);
}

std::string pointToStr(const rt::Vec2& point) {
    return floatToStr(point.x) + "x" + floatToStr(point.y);
}

std::string sizeToStr(const rt::Size& size) {
    return floatToStr(size.width) + "x" + floatToStr(size.height);
}

std::string rectToStr(const rt::Rect& rect) {
    return pointToStr(rect.origin) + "," + pointToStr({rect.size.width, rect.size.height});
}

std::string blendFuncToStr(const rt::BlendFunc& blend) {
    for (const NamedBlend& named : kBlendNames)
        if (blend == named.blend) return named.name;
    return {};
}
