#include "runtime/Animation.h"

#include <algorithm>
#include <cmath>

namespace rt {

void Animation::addFrame(Ref* picture, float delayUnits) {
    if (!picture) return;
    delayUnits = std::max(delayUnits, 0.0f);
    frames_.push_back({picture, delayUnits});
    totalUnits_ += delayUnits;
}

Animate* Animate::create(Animation* animation) {
    return animation ? new Animate(animation) : nullptr;
}

Animate::Animate(Animation* animation)
    : ActionInterval(animation->duration()), animation_(animation) {
    float units = 0;
    const float total = animation->totalDelayUnits();
    for (const auto& frame : animation->frames()) {
        splits_.push_back(total > 0 ? units / total : 0);
        units += frame.delayUnits;
    }
}

Animate* Animate::clone() const {
    auto* copy = new Animate(animation_.get());
    copy->copySettingsFrom(*this);
    return copy;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shown_ = -1;
    loopShown_ = 0;
}

void Animate::update(float t) {
    const auto& frames = animation_->frames();
    if (!target_ || frames.empty()) return;
    const unsigned loops = std::max(animation_->loops(), 1u);
    // The last frame stays up at the very end instead of wrapping to the first.
    float inLoop = 1;
    unsigned loop = loops - 1;
    if (t < 1) {
        const float scaled = t * static_cast<float>(loops);
        loop = static_cast<unsigned>(scaled);
        inLoop = scaled - static_cast<float>(loop);
    }
    const auto after = std::upper_bound(splits_.begin(), splits_.end(), inLoop);
    const int index = static_cast<int>(after - splits_.begin()) - 1;
    if (index < 0 || (index == shown_ && loop == loopShown_)) return;
    shown_ = index;
    loopShown_ = loop;
    target_->setDisplayFrame(frames[static_cast<size_t>(index)].picture.get());
}

}  // namespace rt
