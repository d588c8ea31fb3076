#pragma once

// A flat rectangle of one colour filling the node's content size: the
// review's grade marks and its progress bar.

#include "runtime/Node.h"

class ColorBox : public rt::Node {
public:
    static ColorBox* create(rt::Size size, rt::Color4B color);
    void setFill(rt::Color4B color) { fill_ = color; }
    void draw(rt::Renderer& renderer, const rt::AffineTransform& nodeToWorld) override;

private:
    ColorBox() = default;
    rt::Color4B fill_;
};
