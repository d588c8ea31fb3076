#include "screens/ColorBox.h"

#include "runtime/Renderer.h"

ColorBox* ColorBox::create(rt::Size size, rt::Color4B color) {
    auto* box = new ColorBox;
    box->setContentSize(size);
    box->fill_ = color;
    return box;
}

void ColorBox::draw(rt::Renderer& renderer, const rt::AffineTransform& nodeToWorld) {
    rt::Color4B color = fill_;
    color.a = static_cast<uint8_t>(color.a * displayedOpacity() / 255);
    renderer.drawRect({0, 0, contentSize().width, contentSize().height}, nodeToWorld, color);
}
