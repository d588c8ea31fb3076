#pragma once

#include "game/GameManager.h"
#include "shops/ShopSupport.h"
#include "ui/IntrusivePtr.h"
#include "ui/LayerExt.h"
#include "ui/Text.h"

namespace shops {

// What the three shops are built on: a shop is made only by `create` (an
// initialised shop, or null when its layout is missing), it slides in from
// its `init` (through `fadeenter`) and slides out once however often it is asked to close, the
// way `Derived::kSlideOut` says; every frame it shows the profile's gold.
template <class Derived>
class Shop : public LayerExt {
public:
    static IntrusivePtr<Derived> create() {
        IntrusivePtr<Derived> shop(new Derived);
        if (!shop->init()) return {};
        return shop;
    }

    void update(float) override { showNumber(goldLabel_.get(), GameManager::shared().getGold()); }

    // The entrance is fadeenter's, made once in init.
    void appearance() override {}
    void fadeenter() { slideIn(*this); }
    void disappearance() override {
        // A second tap while the shop slides away must not buy or close twice.
        if (closing_) return;
        closing_ = true;
        slideOut(*this, Derived::kSlideOut);
    }

protected:
    Shop() = default;
    bool closing() const { return closing_; }
    // The gold counter: the layout's `pathto_gold`, kept when it is a Text.
    void findGoldLabel() {
        goldLabel_ = textAt(this, getParamCollection().get("pathto_gold", "valuegold"));
    }

private:
    bool closing_ = false;
    IntrusivePtr<Text> goldLabel_;
};

}  // namespace shops
