#include "ui/Macros.h"

#include <algorithm>
#include <vector>

#include "ui/LogOnce.h"

namespace xmlLoader::macros {
namespace {

constexpr const char* kMarker = "##";
constexpr size_t kMarkerLength = 2;
// Substitutions per top-level parse; far above any real layout, it only stops
// references that keep reassembling from their neighbours.
constexpr int kSubstitutionBudget = 10000;

Map& table() {
    static Map map;
    return map;
}

struct Expansion {
    std::vector<std::string> chain;  // macros being expanded, outermost first
    int budget = kSubstitutionBudget;
    bool stopped = false;
};

std::string expand(std::string text, Expansion& state) {
    while (!state.stopped) {
        const size_t begin = text.find(kMarker);
        if (begin == std::string::npos) break;
        const size_t end = text.find(kMarker, begin + kMarkerLength);
        if (end == std::string::npos) break;
        const std::string name = text.substr(begin + kMarkerLength, end - begin - kMarkerLength);
        if (std::find(state.chain.begin(), state.chain.end(), name) != state.chain.end()) {
            log_once("macro [%s] refers to itself, expansion stopped", name.c_str());
            state.stopped = true;
            break;
        }
        if (--state.budget < 0) {
            log_once("macro expansion of [%s] does not end, stopped", text.c_str());
            state.stopped = true;
            break;
        }
        state.chain.push_back(name);
        const std::string value = expand(get(name), state);
        state.chain.pop_back();
        if (state.stopped) break;
        text.replace(begin, end + kMarkerLength - begin, value);
    }
    return text;
}

}  // namespace

const Map none;

void set(const std::string& name, const std::string& text) {
    table()[name] = text;
}

std::string get(const std::string& name) {
    const auto it = table().find(name);
    return it == table().end() ? name : it->second;
}

void erase(const std::string& name) {
    table().erase(name);
}

std::string parse(const std::string& text) {
    Expansion state;
    return expand(text, state);
}

}  // namespace xmlLoader::macros
