#include "ui/LayerBlur.h"

#include <regex>

#include "runtime/Director.h"
#include "runtime/Files.h"

namespace {

constexpr int kDefaultRadius = 4;

// The blur radius the fragment program of the blur declares.
int blurRadius() {
    const auto program = rt::files().readText("shaders/bloor.fsh");
    if (!rt::files().exists("shaders/bloor.vsh") || !program) return kDefaultRadius;
    std::smatch match;
    static const std::regex radius(R"(const\s+int\s+RADIUS\s*=\s*(\d+))");
    if (!std::regex_search(*program, match, radius)) return kDefaultRadius;
    return std::stoi(match[1].str());
}

}  // namespace

void LayerBlur::setIsUseBlur(bool on) {
    useBlur_ = on;
    if (!on) {
        target_ = nullptr;
        return;
    }
    const rt::Size design = rt::director().designSize();
    radius_ = blurRadius();
    target_ =
        rt::RenderTarget::create(static_cast<int>(design.width), static_cast<int>(design.height));
    if (target_) target_->setPosition(design.width / 2, design.height / 2);
}

void LayerBlur::visitWithBlur(rt::Renderer& renderer, const rt::AffineTransform& parentToWorld) {
    if (!isBlurActive() || !target_) {
        frame_ = 0;
        visitContent(renderer, parentToWorld);
        return;
    }
    if (renderer.fingerprinting()) {
        // The picture changes with each drawn frame until the blur is done.
        if (frame_ < frameLimit_) renderer.markChanging();
        target_->visit(renderer, rt::AffineTransform::identity());
        return;
    }
    if (frame_ == 0) {
        if (target_->begin(renderer, true, {0, 0, 0, 0})) visitContent(renderer, parentToWorld);
        target_->end(renderer);
    } else if (frame_ < frameLimit_) {
        target_->blur(renderer, radius_, 1);
    }
    target_->visit(renderer, rt::AffineTransform::identity());
    ++frame_;
}
