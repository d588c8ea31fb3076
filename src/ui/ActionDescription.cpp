#include "ui/ActionDescription.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "ui/Macros.h"
#include "ui/ValueText.h"

namespace {

std::string withoutBlanks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\t' && c != '\r') out += c;
    return out;
}

// The position of the ']' that closes the '[' at `open`, or the end of the
// text when it is never closed.
size_t matchingBracket(const std::string& text, size_t open) {
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '[') ++depth;
        if (text[i] == ']' && --depth == 0) return i;
    }
    return text.size();
}

std::vector<std::string> splitTopLevel(const std::string& text) {
    std::vector<std::string> args;
    std::string current;
    int depth = 0;
    for (char c : text) {
        if (c == '[') ++depth;
        if (c == ']') --depth;
        if (c == ',' && depth == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    args.push_back(current);
    return args;
}

}  // namespace

ActionDescription ActionDescription::parse(const std::string& text) {
    ActionDescription description;
    const std::string clean = xmlLoader::macros::parse(withoutBlanks(text));
    const size_t open = clean.find('[');
    if (open == std::string::npos) return description;
    const size_t close = matchingBracket(clean, open);
    description.name = clean.substr(0, open);
    description.args = splitTopLevel(clean.substr(open + 1, close - open - 1));
    description.valid = true;
    return description;
}

float actionFloatArgument(const std::string& text) {
    const size_t range = text.find("..");
    if (range == std::string::npos) return strTo<float>(text);
    const float a = strTo<float>(text.substr(0, range));
    const float b = strTo<float>(text.substr(range + 2));
    const float r = static_cast<float>(static_cast<double>(std::rand()) / 2147483648.0);
    return a + r * (b - a);
}

int actionIntArgument(const std::string& text) {
    // Truncated towards zero; a number beyond the int range stops at its end.
    const float value = actionFloatArgument(text);
    if (std::isnan(value)) return 0;
    constexpr float kTwoTo31 = 2147483648.0f;
    if (value >= kTwoTo31) return std::numeric_limits<int>::max();
    if (value <= -kTwoTo31) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
