#include "runtime/ActionInstant.h"

#include "runtime/Node.h"

namespace rt {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1);
}

CallFunc* CallFunc::clone() const {
    auto* copy = new CallFunc(function_);
    copy->copySettingsFrom(*this);
    return copy;
}

void CallFunc::update(float) {
    if (!function_) return;
    // The function may stop this action and so destroy it (and the function).
    std::function<void()> run = function_;
    run();
}

RemoveSelf* RemoveSelf::clone() const {
    auto* copy = new RemoveSelf(cleanup_);
    copy->copySettingsFrom(*this);
    return copy;
}

void RemoveSelf::update(float) {
    if (target_) target_->removeFromParent(cleanup_);
}

Show* Show::clone() const {
    auto* copy = new Show;
    copy->copySettingsFrom(*this);
    return copy;
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::clone() const {
    auto* copy = new Hide;
    copy->copySettingsFrom(*this);
    return copy;
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::clone() const {
    auto* copy = new ToggleVisibility;
    copy->copySettingsFrom(*this);
    return copy;
}

void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::clone() const {
    auto* copy = new Place(position_);
    copy->copySettingsFrom(*this);
    return copy;
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

}  // namespace rt
