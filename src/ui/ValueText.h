#pragma once

#include <string>
#include <type_traits>

#include "runtime/BlendFunc.h"
#include "runtime/Geometry.h"
#include "ui/Strech.h"

// The text forms of values in layouts, configuration, parameter collections
// and saved settings. Unparsable numbers read as 0 (atoi/atof); an empty text
// is always accepted and gives the type's default.

bool strToBool(const std::string& text);
int strToInt(const std::string& text);
float strToFloat(const std::string& text);
// "12x-3.5", or relative to the design area: "frame:0.5x0.5", "right:-40x60",
// "top:", "righttop:", "halfbottom:", "halftop:", "lefthalf:", "righthalf:".
rt::Vec2 strToPoint(const std::string& text);
rt::Size strToSize(const std::string& text);
// origin and size as points, joined by ',': "10x20,100x50".
rt::Rect strToRect(const std::string& text);
// RRGGBB and RRGGBBAA in hexadecimal; empty or short texts give white.
rt::Color3B strToColor3B(const std::string& text);
rt::Color4B strToColor4B(const std::string& text);
// "additive", "disable", "alphapremultiplied", "alphanonpremultiplied";
// anything else reads as "disable".
rt::BlendFunc strToBlendFunc(const std::string& text);
Strech::Mode strToStrechMode(const std::string& text);
// size:mode[limits], e.g. "frame:1x1:min[max:2]".
Strech strToStrech(const std::string& text);

std::string boolToStr(bool value);
std::string intToStr(int value);
std::string floatToStr(float value);   // two decimals
std::string floatToStr2(float value);  // six decimals
std::string pointToStr(const rt::Vec2& point);
std::string sizeToStr(const rt::Size& size);
std::string rectToStr(const rt::Rect& rect);
// The name of one of the four blend functions above; empty for other pairs.
std::string blendFuncToStr(const rt::BlendFunc& blend);

// The design resolution the relative point forms refer to; (0, 0) until the
// window is set up.
rt::Size designResolutionSize();

template <class T>
T strTo(const std::string& text) {
    if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<T, bool>) {
        return strToBool(text);
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, unsigned int> ||
                         std::is_same_v<T, unsigned long>) {
        return static_cast<T>(strToInt(text));
    } else if constexpr (std::is_same_v<T, float>) {
        return strToFloat(text);
    } else if constexpr (std::is_same_v<T, rt::Vec2>) {
        return strToPoint(text);
    } else if constexpr (std::is_same_v<T, rt::Size>) {
        return strToSize(text);
    } else if constexpr (std::is_same_v<T, rt::Rect>) {
        return strToRect(text);
    } else if constexpr (std::is_same_v<T, rt::Color3B>) {
        return strToColor3B(text);
    } else if constexpr (std::is_same_v<T, rt::Color4B>) {
        return strToColor4B(text);
    } else if constexpr (std::is_same_v<T, rt::BlendFunc>) {
        return strToBlendFunc(text);
    } else if constexpr (std::is_same_v<T, Strech>) {
        return strToStrech(text);
    } else if constexpr (std::is_same_v<T, Strech::Mode>) {
        return strToStrechMode(text);
    } else {
        static_assert(!sizeof(T), "no text form for this type");
    }
}

template <class T>
std::string toStr(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return boolToStr(value);
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, unsigned int> ||
                         std::is_same_v<T, unsigned long>) {
        return intToStr(static_cast<int>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return floatToStr(value);
    } else if constexpr (std::is_same_v<T, rt::Vec2>) {
        return pointToStr(value);
    } else if constexpr (std::is_same_v<T, rt::Size>) {
        return sizeToStr(value);
    } else if constexpr (std::is_same_v<T, rt::Rect>) {
        return rectToStr(value);
    } else if constexpr (std::is_same_v<T, rt::BlendFunc>) {
        return blendFuncToStr(value);
    } else {
        static_assert(!sizeof(T), "no text form for this type");
    }
}

// Cuts `text` at every `separator`. An empty text gives nothing; a separator
// at the very end gives no empty last piece, others do ("/a//b/" gives "",
// "a", "", "b").
template <class Container>
void split(Container& pieces, const std::string& text, char separator) {
    if (text.empty()) return;
    size_t start = 0;
    while (start < text.size()) {
        size_t stop = text.find(separator, start);
        if (stop == std::string::npos) stop = text.size();
        pieces.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
}
