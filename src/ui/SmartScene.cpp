#include "ui/SmartScene.h"

#include "runtime/ActionInterval.h"
#include "runtime/Director.h"
#include "ui/ImageManager.h"

namespace {

constexpr float kShadowFade = 0.2f;
constexpr int kShadowFadeTag = 0x5ad0;

int& backLayerOpacity() {
    static int opacity = 204;
    return opacity;
}

}  // namespace

SmartScene* SmartScene::create(rt::Layer* mainLayer) {
    auto* scene = new SmartScene;
    scene->init(mainLayer);
    return scene;
}

void SmartScene::setOpacityBackLayer(int opacity) {
    backLayerOpacity() = opacity;
}

int SmartScene::opacityBackLayer() {
    return backLayerOpacity();
}

bool SmartScene::init(rt::Layer* mainLayer) {
    resetMainLayer(mainLayer);
    shadow_ = ImageManager::shared().sprite("images/square.png");
    if (shadow_) {
        const rt::Size design = rt::director().designSize();
        shadow_->setName("shadow");
        shadow_->setScale(design.width, design.height);
        shadow_->setColor({0, 0, 0});
        shadow_->setOpacity(0);
        shadow_->setPosition(design.width / 2, design.height / 2);
        addChild(shadow_.get(), 1);
    }
    return true;
}

void SmartScene::resetMainLayer(rt::Layer* layer) {
    if (layer == mainLayer_.get()) return;
    if (mainLayer_) removeChild(mainLayer_.get(), true);
    stack_.clear();
    mainLayer_ = layer;
    if (!layer) return;
    addChild(layer, 0);
    stack_.push_back(layer);
}

void SmartScene::fadeShadow(uint8_t opacity) {
    if (!shadow_) return;
    shadow_->stopActionByTag(kShadowFadeTag);
    rt::Action* fade = rt::FadeTo::create(kShadowFade, opacity);
    fade->setTag(kShadowFadeTag);
    shadow_->runAction(fade);
}

void SmartScene::pushLayer(rt::Layer* layer, bool exitPrevious) {
    if (!layer || stack_.empty()) return;
    IntrusivePtr<rt::Layer> keep(layer);
    if (shadow_) {
        if (backLayerOpacity() == 0) {
            shadow_->setVisible(false);
        } else {
            shadow_->setLocalZOrder(-1);
            fadeShadow(static_cast<uint8_t>(backLayerOpacity()));
        }
    }
    rt::Layer* top = stack_.back().get();
    const int z = top->localZOrder();
    if (shadow_) shadow_->setLocalZOrder(z + 1);
    layer->setOnExitCallback([this, layer] { on_layerClosed(layer); });
    addChild(layer, z + 2);
    stack_.push_back(layer);
    if (exitPrevious && top->isRunning()) top->onExit();
}

void SmartScene::on_layerClosed(rt::Layer* layer) {
    if (stack_.size() > 1 && stack_.back().get() == layer) {
        IntrusivePtr<rt::Layer> closed = stack_.back();
        stack_.pop_back();
        // A covered layer removed meanwhile (a busy layer whose answer came
        // under a message) is gone too; the one under it comes back.
        while (stack_.size() > 1 && !stack_.back()->parent()) stack_.pop_back();
        rt::Layer* top = stack_.back().get();
        if (isRunning() && !exiting_ && !top->isRunning()) top->onEnter();
    }
    if (!stack_.empty() && shadow_) shadow_->setLocalZOrder(stack_.back()->localZOrder() - 1);
    if (stack_.size() == 1) fadeShadow(0);
}

void SmartScene::onExit() {
    exiting_ = true;
    while (stack_.size() > 1) {
        const IntrusivePtr<rt::Layer> top = stack_.back();
        const size_t before = stack_.size();
        if (top->isRunning()) {
            top->onExit();
        }
        if (stack_.size() == before) stack_.pop_back();  // it had left the stage already
        // Closed means gone: left a child, it would come back with the
        // scene, running and taking touches, but in no stack.
        if (top->parent() == this) top->removeFromParent();
    }
    rt::Scene::onExit();
    exiting_ = false;
}
