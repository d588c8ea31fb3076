#include "ui/ToastLayer.h"

#include "runtime/Utf8Text.h"
#include "ui/AboutLayer.h"
#include "ui/ButtonCallbacks.h"
#include "ui/DialogEntrance.h"
#include "ui/NodePath.h"
#include "ui/Text.h"

IntrusivePtr<ToastLayer> ToastLayer::create(const std::string& title,
                                            const std::string& description) {
    IntrusivePtr<ToastLayer> layer(new ToastLayer);
    if (!layer->init(title, description)) return {};
    return layer;
}

bool ToastLayer::init(const std::string& title, const std::string& description) {
    if (!LayerExt::init()) return false;
    holdInputFor(*this);
    load("ini/toast.xml");
    showText("title", title);
    showText("description", description);
    fadeenter();
    return true;
}

namespace {

// What a toast reads in a glance; a server's refusal may be any length.
constexpr size_t kMaxShownCharacters = 300;

}  // namespace

// The texts are already in the player's language: they are shown as given,
// only cut to what a toast holds.
void ToastLayer::showText(const char* path, const std::string& text) {
    if (auto* label = dynamic_cast<Text*>(getNodeByPath(this, path)))
        label->showText(rt::shortenedUtf8(text, kMaxShownCharacters));
}

void ToastLayer::fadeenter() {
    dropIn(*this);
}

ButtonCallback ToastLayer::get_callback_by_description(const std::string& description) {
    return callbackFromMembers<ToastLayer>(this, description,
                                           {{"cb_close", &ToastLayer::cb_close}});
}

void ToastLayer::cb_close(rt::Ref*) {
    AboutLayer::playBtnEffect();
    IntrusivePtr<ToastLayer> keep(this);
    removeFromParent();
}
