#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "runtime/Director.h"
#include "runtime/EventDispatcher.h"
#include "runtime/EventListener.h"
#include "ui/LayerExt.h"
#include "ui/Macros.h"
#include "ui/SmartScene.h"

namespace {

class CountingLayer : public LayerExt {
public:
    static CountingLayer* create() {
        auto* layer = new CountingLayer;
        layer->init();
        return layer;
    }
    void appearance() override {
        ++appearances;
        LayerExt::appearance();
    }
    void disappearance() override {
        ++disappearances;
        LayerExt::disappearance();
    }
    int appearances = 0;
    int disappearances = 0;
};

class SmartSceneTest : public UiFixtureTest {
protected:
    void SetUp() override {
        UiFixtureTest::SetUp();
        SmartScene::setOpacityBackLayer(204);
        main = CountingLayer::create();
        scene = SmartScene::create(main.get());
        scene->onEnter();
    }
    void TearDown() override {
        scene->onExit();
        rt::director().eventDispatcher().removeAllListeners();
        UiFixtureTest::TearDown();
    }
    IntrusivePtr<CountingLayer> push(bool exitPrevious = true) {
        IntrusivePtr<CountingLayer> layer(CountingLayer::create());
        scene->pushLayer(layer.get(), exitPrevious);
        return layer;
    }
    static void backKey() {
        rt::director().eventDispatcher().dispatchKey(rt::kKeyBack, true);
        rt::director().eventDispatcher().dispatchKey(rt::kKeyBack, false);
    }

    IntrusivePtr<CountingLayer> main;
    IntrusivePtr<SmartScene> scene;
};

TEST_F(SmartSceneTest, ShadowFollowsTheActiveLayerAndFades) {
    rt::Sprite* shadow = scene->shadow();
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->name(), "shadow");
    EXPECT_EQ(shadow->opacity(), 0);
    EXPECT_EQ(shadow->localZOrder(), 1);
    EXPECT_EQ(shadow->scaleX(), 640);
    EXPECT_EQ(main->appearances, 1);

    auto lower = push();
    EXPECT_EQ(lower->localZOrder(), 2);
    EXPECT_EQ(shadow->localZOrder(), 1);
    EXPECT_FALSE(main->isRunning());
    advance(0.1f);
    EXPECT_GT(shadow->opacity(), 0);
    EXPECT_LT(shadow->opacity(), 204);
    advance(0.15f);
    EXPECT_EQ(shadow->opacity(), 204);

    auto upper = push();
    EXPECT_EQ(upper->localZOrder(), 4);
    EXPECT_EQ(shadow->localZOrder(), 3);
    EXPECT_FALSE(lower->isRunning());
    EXPECT_EQ(scene->layers().size(), 3u);

    upper->removeFromParent();
    EXPECT_TRUE(lower->isRunning());
    EXPECT_EQ(shadow->localZOrder(), 1);
    advance(0.3f);
    EXPECT_EQ(shadow->opacity(), 204);  // still dimming the main layer
    EXPECT_EQ(lower->appearances, 1);   // resuming is no second appearance

    lower->disappearance();  // no event declared: it removes itself on the next step
    EXPECT_EQ(scene->layers().size(), 2u);
    advance(1.0f / 60);
    EXPECT_EQ(scene->layers().size(), 1u);
    EXPECT_TRUE(main->isRunning());
    EXPECT_EQ(main->appearances, 1);
    advance(0.1f);
    EXPECT_GT(shadow->opacity(), 0);
    advance(0.15f);
    EXPECT_EQ(shadow->opacity(), 0);
}

// A busy layer whose answer came while a message covered it is gone when
// the message closes: the layer under both comes back.
TEST_F(SmartSceneTest, CoveredLayerRemovedMeanwhileIsSkippedWhenTheTopCloses) {
    auto shop = push();
    auto busy = push();
    auto message = push();
    busy->removeFromParent();
    EXPECT_FALSE(shop->isRunning());
    message->removeFromParent();
    EXPECT_EQ(scene->layers().size(), 2u);
    EXPECT_EQ(scene->layers().back().get(), shop.get());
    EXPECT_TRUE(shop->isRunning());
}

TEST_F(SmartSceneTest, ZeroBackLayerOpacityNeverDims) {
    SmartScene::setOpacityBackLayer(0);
    auto dialog = push();
    advance(0.3f);
    EXPECT_FALSE(scene->shadow()->isVisible());
    EXPECT_EQ(scene->shadow()->opacity(), 0);
}

TEST_F(SmartSceneTest, BackKeyReachesOnlyRunningLayers) {
    main->setDisapparanceOnBackButton();
    auto covering = push(true);
    covering->setDisapparanceOnBackButton();
    auto beside = push(false);
    beside->setDisapparanceOnBackButton();
    backKey();
    EXPECT_EQ(main->disappearances, 0);      // covered by a push that exited it
    EXPECT_EQ(covering->disappearances, 1);  // covered by one that did not: still running
    EXPECT_EQ(beside->disappearances, 1);
}

TEST_F(SmartSceneTest, LeavingTheStageClosesThePushedLayers) {
    auto a = push();
    auto b = push();
    scene->onExit();
    EXPECT_EQ(scene->layers().size(), 1u);
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
    scene->onEnter();
    // Back on the stage, the closed layers stay closed.
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), nullptr);
}

TEST_F(SmartSceneTest, ResetMainLayerEmptiesTheStack) {
    push();
    IntrusivePtr<CountingLayer> other(CountingLayer::create());
    scene->resetMainLayer(other.get());
    EXPECT_EQ(scene->layers().size(), 1u);
    EXPECT_EQ(scene->mainLayer(), other.get());
    EXPECT_EQ(main->parent(), nullptr);
    scene->resetMainLayer(other.get());
    EXPECT_EQ(scene->layers().size(), 1u);
}

TEST_F(SmartSceneTest, BlockLayerTurnsForItsTimeOnlyInASmartScene) {
    main->initBlockLayer("images/tile.png");
    main->pushBlockLayer(true, 0.5f);
    EXPECT_EQ(scene->layers().size(), 2u);
    advance(0.25f);
    EXPECT_EQ(scene->layers().size(), 2u);
    advance(0.3f);
    EXPECT_EQ(scene->layers().size(), 1u);

    main->pushBlockLayer(false, 10);
    main->popBlockLayer();
    EXPECT_EQ(scene->layers().size(), 1u);

    IntrusivePtr<LayerExt> loose(LayerExt::create());
    loose->initBlockLayer("images/tile.png");
    loose->pushBlockLayer(true, 1);  // outside a smart scene: nothing
    EXPECT_EQ(loose->getSmartScene(), nullptr);
}

TEST_F(SmartSceneTest, OpenUrlReadsTheConfigurationValueWhenResolved) {
    xmlLoader::macros::set("url_test_privacy", "https://example.org/privacy");
    ButtonCallback open = main->get_callback_by_description("openurl:url_test_privacy");
    xmlLoader::macros::set("url_test_privacy", "https://example.org/changed");
    ASSERT_TRUE(open);
    open(nullptr);
    EXPECT_TRUE(logged("open url: https://example.org/privacy"));
    ButtonCallback missing = main->get_callback_by_description("openurl:url_test_none");
    ASSERT_TRUE(missing);
    missing(nullptr);
    EXPECT_FALSE(logged("open url: url_test_none"));
    xmlLoader::macros::erase("url_test_privacy");
}

TEST_F(SmartSceneTest, LayerDescriptions) {
    auto dialog = push();
    ButtonCallback close = dialog->get_callback_by_description("close");
    ASSERT_TRUE(close);
    EXPECT_TRUE(dialog->get_callback_by_description("disappearance"));
    EXPECT_TRUE(dialog->get_callback_by_description("runevent:anything"));
    EXPECT_TRUE(dialog->get_callback_by_description("openurl:url_privacy"));
    EXPECT_FALSE(dialog->get_callback_by_description("cb_unknown"));
    close(nullptr);
    EXPECT_EQ(dialog->disappearances, 1);
    advance(1.0f / 30);
    EXPECT_EQ(dialog->parent(), nullptr);
    EXPECT_EQ(dialog->getSmartScene(), nullptr);
}

}  // namespace
