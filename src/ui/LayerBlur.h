#pragma once

#include <cstdint>

#include "runtime/Geometry.h"
#include "runtime/RenderTarget.h"
#include "runtime/Renderer.h"
#include "ui/IntrusivePtr.h"

// Lets a screen blur itself while a dialog covers it: over its first ten
// covered frames its picture is blurred once more each frame, then it holds
// that picture until it runs again.
class LayerBlur {
public:
    virtual ~LayerBlur() = default;
    // True while the owner is covered (not running).
    virtual bool isBlurActive() const = 0;
    // Draws the owner as it would draw without blur.
    virtual void visitContent(rt::Renderer& renderer, const rt::AffineTransform& parentToWorld) = 0;
    virtual bool getIsUseBlur() const { return useBlur_; }
    virtual void setIsUseBlur(bool on);

    void visitWithBlur(rt::Renderer& renderer, const rt::AffineTransform& parentToWorld);

private:
    IntrusivePtr<rt::RenderTarget> target_;
    bool useBlur_ = false;
    int radius_ = 4;
    uint64_t frame_ = 0;
    uint64_t frameLimit_ = 10;
};

// `Base` (a layer class) with the blur mixed in: blurred while it does not run.
template <class Base>
class WithBlur : public Base, public LayerBlur {
public:
    bool isBlurActive() const override { return !this->isRunning(); }
    void visitContent(rt::Renderer& renderer, const rt::AffineTransform& parentToWorld) override {
        Base::visit(renderer, parentToWorld);
    }
    void visit(rt::Renderer& renderer, const rt::AffineTransform& parentToWorld) override {
        if (getIsUseBlur() && this->isVisible()) {
            visitWithBlur(renderer, parentToWorld);
        } else {
            Base::visit(renderer, parentToWorld);
        }
    }
};
