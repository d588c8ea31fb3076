#include <functional>
#include <pugixml.hpp>
#include <unordered_map>
#include <vector>

#include "runtime/ActionEase.h"
#include "runtime/ActionInstant.h"
#include "runtime/ActionInterval.h"
#include "ui/ActionDescription.h"
#include "ui/ActionText.h"
#include "ui/FrameAnimation.h"
#include "ui/LogOnce.h"
#include "ui/ValueText.h"
#include "ui/xmlLoader.h"

namespace {

// Far deeper than any real animation; stops a runaway description before the
// recursion exhausts the stack.
constexpr int kMaxNesting = 64;
int nesting = 0;

using Args = std::vector<std::string>;
using Builder = std::function<rt::Action*(const Args&)>;

// Arguments a description leaves out read as 0 or as the empty text.
const std::string& arg(const Args& args, size_t i) {
    static const std::string none;
    return i < args.size() ? args[i] : none;
}
float floatArg(const Args& args, size_t i) {
    return actionFloatArgument(arg(args, i));
}
int intArg(const Args& args, size_t i) {
    return actionIntArgument(arg(args, i));
}

uint8_t byteArg(const Args& args, size_t i) {
    return static_cast<uint8_t>(intArg(args, i));
}

// A nested description that takes part in sequences, spawns, repeats and
// easings; null for an endless or unknown one.
IntrusivePtr<rt::FiniteTimeAction> finiteArg(const Args& args, size_t i) {
    return dynamicPointerCast<rt::FiniteTimeAction>(xmlLoader::load_action(arg(args, i)));
}
IntrusivePtr<rt::ActionInterval> intervalArg(const Args& args, size_t i) {
    return dynamicPointerCast<rt::ActionInterval>(xmlLoader::load_action(arg(args, i)));
}

std::vector<IntrusivePtr<rt::FiniteTimeAction>> finiteArgs(const Args& args) {
    std::vector<IntrusivePtr<rt::FiniteTimeAction>> actions;
    for (size_t i = 0; i < args.size(); ++i)
        if (auto action = finiteArg(args, i)) actions.push_back(action);
    return actions;
}

rt::Action* eased(const Args& args, rt::EaseKind kind, float rate = 1) {
    auto inner = intervalArg(args, 0);
    return inner ? rt::ActionEase::create(inner.get(), kind, rate) : nullptr;
}

Builder ease(rt::EaseKind kind) {
    return [kind](const Args& a) { return eased(a, kind); };
}

Builder rateEase(rt::EaseKind kind) {
    return [kind](const Args& a) { return eased(a, kind, floatArg(a, 1)); };
}

template <class Group>
rt::Action* group(const Args& args) {
    const auto held = finiteArgs(args);
    if (held.empty()) return nullptr;
    std::vector<rt::FiniteTimeAction*> actions;
    for (const auto& action : held) actions.push_back(action.get());
    return Group::create(actions);
}

// The rest of the arguments from `first` on, as they were written.
std::string joined(const Args& args, size_t first) {
    std::string text;
    for (size_t i = first; i < args.size(); ++i) text += (i > first ? "," : "") + args[i];
    return text;
}

const std::unordered_map<std::string, Builder>& builders() {
    static const std::unordered_map<std::string, Builder> table = {
        {"Sequence", [](const Args& a) { return group<rt::Sequence>(a); }},
        {"Spawn", [](const Args& a) { return group<rt::Spawn>(a); }},
        {"DelayTime",
         [](const Args& a) -> rt::Action* { return rt::DelayTime::create(floatArg(a, 0)); }},
        {"ScaleTo",
         [](const Args& a) -> rt::Action* {
             return rt::ScaleTo::create(floatArg(a, 0), floatArg(a, 1), floatArg(a, 2));
         }},
        {"ScaleBy",
         [](const Args& a) -> rt::Action* {
             return rt::ScaleBy::create(floatArg(a, 0), floatArg(a, 1), floatArg(a, 2));
         }},
        {"SkewTo",
         [](const Args& a) -> rt::Action* {
             return rt::SkewTo::create(floatArg(a, 0), floatArg(a, 1), floatArg(a, 2));
         }},
        {"SkewBy",
         [](const Args& a) -> rt::Action* {
             return rt::SkewBy::create(floatArg(a, 0), floatArg(a, 1), floatArg(a, 2));
         }},
        {"MoveTo",
         [](const Args& a) -> rt::Action* {
             return rt::MoveTo::create(floatArg(a, 0), {floatArg(a, 1), floatArg(a, 2)});
         }},
        {"MoveBy",
         [](const Args& a) -> rt::Action* {
             return rt::MoveBy::create(floatArg(a, 0), {floatArg(a, 1), floatArg(a, 2)});
         }},
        {"RotateTo",
         [](const Args& a) -> rt::Action* {
             return rt::RotateTo::create(floatArg(a, 0), floatArg(a, 1));
         }},
        {"RotateBy",
         [](const Args& a) -> rt::Action* {
             return rt::RotateBy::create(floatArg(a, 0), floatArg(a, 1));
         }},
        {"JumpTo",
         [](const Args& a) -> rt::Action* {
             return rt::JumpTo::create(floatArg(a, 0), {floatArg(a, 1), floatArg(a, 2)},
                                       floatArg(a, 3), intArg(a, 4));
         }},
        {"JumpBy",
         [](const Args& a) -> rt::Action* {
             return rt::JumpBy::create(floatArg(a, 0), {floatArg(a, 1), floatArg(a, 2)},
                                       floatArg(a, 3), intArg(a, 4));
         }},
        {"Blink",
         [](const Args& a) -> rt::Action* {
             return rt::Blink::create(floatArg(a, 0), intArg(a, 1));
         }},
        {"FadeTo",
         [](const Args& a) -> rt::Action* {
             return rt::FadeTo::create(floatArg(a, 0), byteArg(a, 1));
         }},
        {"FadeIn", [](const Args& a) -> rt::Action* { return rt::FadeIn::create(floatArg(a, 0)); }},
        {"FadeOut",
         [](const Args& a) -> rt::Action* { return rt::FadeOut::create(floatArg(a, 0)); }},
        {"TintTo",
         [](const Args& a) -> rt::Action* {
             return rt::TintTo::create(floatArg(a, 0),
                                       {byteArg(a, 1), byteArg(a, 2), byteArg(a, 3)});
         }},
        {"TintBy",
         [](const Args& a) -> rt::Action* {
             return rt::TintBy::create(floatArg(a, 0), static_cast<int16_t>(intArg(a, 1)),
                                       static_cast<int16_t>(intArg(a, 2)),
                                       static_cast<int16_t>(intArg(a, 3)));
         }},
        {"Text",
         [](const Args& a) -> rt::Action* {
             return ActionText::create(floatArg(a, 0), floatArg(a, 1), true, arg(a, 2), arg(a, 3));
         }},
        {"RepeatForever",
         [](const Args& a) -> rt::Action* {
             auto inner = intervalArg(a, 0);
             return inner ? rt::RepeatForever::create(inner.get()) : nullptr;
         }},
        {"Repeat",
         [](const Args& a) -> rt::Action* {
             auto inner = finiteArg(a, 0);
             const int times = intArg(a, 1);
             return inner ? rt::Repeat::create(inner.get(), times > 0 ? times : 0) : nullptr;
         }},
        {"EaseIn", rateEase(rt::EaseKind::RateIn)},
        {"EaseOut", rateEase(rt::EaseKind::RateOut)},
        {"EaseInOut", rateEase(rt::EaseKind::RateInOut)},
        {"BounceIn", ease(rt::EaseKind::BounceIn)},
        {"BounceOut", ease(rt::EaseKind::BounceOut)},
        {"BounceInOut", ease(rt::EaseKind::BounceInOut)},
        {"BackIn", ease(rt::EaseKind::BackIn)},
        {"BackOut", ease(rt::EaseKind::BackOut)},
        {"BackInOut", ease(rt::EaseKind::BackInOut)},
        {"SineIn", ease(rt::EaseKind::SineIn)},
        {"SineOut", ease(rt::EaseKind::SineOut)},
        {"SineInOut", ease(rt::EaseKind::SineInOut)},
        {"Bezier",
         [](const Args& a) -> rt::Action* {
             auto inner = intervalArg(a, 0);
             return inner
                        ? rt::ActionEase::createBezier(inner.get(), floatArg(a, 1), floatArg(a, 2),
                                                       floatArg(a, 3), floatArg(a, 4))
                        : nullptr;
         }},
        {"RemoveSelf", [](const Args&) -> rt::Action* { return rt::RemoveSelf::create(true); }},
        {"Show", [](const Args&) -> rt::Action* { return rt::Show::create(); }},
        {"Hide", [](const Args&) -> rt::Action* { return rt::Hide::create(); }},
        {"Animate",
         [](const Args& a) -> rt::Action* { return frameAnimation(floatArg(a, 0), joined(a, 1)); }},
    };
    return table;
}

}  // namespace

namespace xmlLoader {

IntrusivePtr<rt::Action> load_action(const std::string& description) {
    const ActionDescription parsed = ActionDescription::parse(description);
    if (!parsed.valid) return {};
    const auto it = builders().find(parsed.name);
    if (it == builders().end()) return {};
    if (nesting >= kMaxNesting) {
        log_once("action description nested deeper than %d levels, skipped", kMaxNesting);
        return {};
    }
    ++nesting;
    IntrusivePtr<rt::Action> action(it->second(parsed.args));
    --nesting;
    return action;
}

}  // namespace xmlLoader
