#include "ui/ActionText.h"

#include "runtime/Label.h"
#include "ui/ValueText.h"

ActionText::ActionText(float duration, float endValue, bool integerDisplay, std::string prefix,
                       std::string suffix)
    : rt::ActionInterval(duration),
      endValue_(endValue),
      integerDisplay_(integerDisplay),
      prefix_(std::move(prefix)),
      suffix_(std::move(suffix)) {}

ActionText* ActionText::create(float duration, float endValue, bool integerDisplay,
                               std::string prefix, std::string suffix) {
    return new ActionText(duration, endValue, integerDisplay, std::move(prefix), std::move(suffix));
}

ActionText* ActionText::clone() const {
    auto* copy = new ActionText(duration(), endValue_, integerDisplay_, prefix_, suffix_);
    copy->countingBack_ = countingBack_;
    copy->setTag(tag());
    return copy;
}

ActionText* ActionText::reverse() const {
    ActionText* back = clone();
    back->countingBack_ = !countingBack_;
    return back;
}

void ActionText::startWithTarget(rt::Node* target) {
    rt::ActionInterval::startWithTarget(target);
    const auto* label = dynamic_cast<rt::Label*>(target);
    startValue_ = label ? strToFloat(label->string()) : 0;
}

void ActionText::update(float t) {
    auto* label = dynamic_cast<rt::Label*>(target());
    if (!label) return;
    const float from = countingBack_ ? endValue_ : startValue_;
    const float to = countingBack_ ? startValue_ : endValue_;
    const float value = from + t * (to - from);
    const std::string number =
        integerDisplay_ ? intToStr(static_cast<int>(value)) : toStr<float>(value);
    label->setString(prefix_ + number + suffix_);
}
