#pragma once

#include <string>

#include "runtime/ActionInterval.h"

// Counts a label's number from the value it shows when the action starts to
// an end value: prefix + value + suffix at every step.
class ActionText : public rt::ActionInterval {
public:
    static ActionText* create(float duration, float endValue, bool integerDisplay = true,
                              std::string prefix = {}, std::string suffix = {});

    ActionText* clone() const override;
    ActionText* reverse() const override;
    void startWithTarget(rt::Node* target) override;
    void update(float t) override;

private:
    ActionText(float duration, float endValue, bool integerDisplay, std::string prefix,
               std::string suffix);

    float startValue_ = 0;
    float endValue_;
    bool integerDisplay_;
    std::string prefix_;
    std::string suffix_;
    bool countingBack_ = false;
};
