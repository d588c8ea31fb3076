#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "UiTestSupport.h"
#include "runtime/Director.h"
#include "runtime/HeadlessBackend.h"
#include "ui/LayerBlur.h"
#include "ui/LayerExt.h"
#include "ui/ScrollMenu.h"
#include "ui/SmartScene.h"

namespace {

class BlurredScreen : public WithBlur<LayerExt> {
public:
    static BlurredScreen* create() {
        auto* layer = new BlurredScreen;
        layer->init();
        return layer;
    }
};

// A screen of black and white stripes, 8 points each, covered by a dialog
// with a scroll menu clipped to 300 x 100 points at (100, 400).
class ScreenshotTest : public UiFixtureTest {
protected:
    void SetUp() override {
        UiFixtureTest::SetUp();
        backend = std::make_unique<rt::HeadlessBackend>(rt::Size{640, 960});
        ASSERT_TRUE(backend->valid());
        rt::director().setDesignResolution(640, 960);
        SmartScene::setOpacityBackLayer(204);
        screen = BlurredScreen::create();
        screen->load("ini/test/shot_screen.xml");
        rt::director().runWithScene(SmartScene::create(screen.get()));
        backend->advance(0.1);
    }
    void TearDown() override {
        rt::director().reset();
        backend.reset();
        UiFixtureTest::TearDown();
    }
    // The colour at a design point (y up).
    rt::Color4B at(int x, int y) const { return backend->pixel(x, 959 - y); }
    static bool isTile(rt::Color4B c) { return c.b > 180 && c.r < 80 && c.g < 80; }
    static bool between(rt::Color4B c, int low, int high) {
        return c.r >= low && c.r <= high && c.g >= low && c.g <= high && c.b >= low && c.b <= high;
    }
    IntrusivePtr<LayerExt> openDialog() {
        IntrusivePtr<LayerExt> dialog(LayerExt::create());
        dialog->load("ini/test/shot_dialog.xml");
        screen->getSmartScene()->pushLayer(dialog.get(), true);
        return dialog;
    }

    std::unique_ptr<rt::HeadlessBackend> backend;
    IntrusivePtr<BlurredScreen> screen;
};

TEST_F(ScreenshotTest, CoveredScreenBlursBehindAClippedScrollMenu) {
    EXPECT_TRUE(between(at(4, 100), 250, 255));  // a white stripe, sharp
    EXPECT_TRUE(between(at(12, 100), 0, 5));     // a black stripe

    IntrusivePtr<LayerExt> dialog = openDialog();
    backend->advance(0.5);
    const char* shots = std::getenv("XQ_UI_SHOTS");
    if (shots) backend->shot((std::filesystem::path(shots) / "blurred_dialog.png").string());

    // The tiles inside the clipping rectangle show, the ones beyond it do not.
    EXPECT_TRUE(isTile(at(150, 450)));
    EXPECT_TRUE(isTile(at(350, 450)));
    EXPECT_FALSE(isTile(at(450, 450)));
    EXPECT_FALSE(isTile(at(550, 450)));

    // Under the shadow (204 of 255 black) the blurred stripes are one even grey.
    for (int x : {4, 12, 300, 604})
        EXPECT_TRUE(between(at(x, 100), 12, 40)) << x << ": " << int(at(x, 100).r);

    // The picture holds still once blurred.
    const rt::Color4B before = at(100, 800);
    backend->advance(0.5);
    EXPECT_EQ(at(100, 800), before);

    // Running again, the screen is sharp at once.
    dialog->removeFromParent();
    backend->advance(0.5);
    EXPECT_TRUE(between(at(4, 100), 250, 255));
    EXPECT_TRUE(between(at(12, 100), 0, 5));
}

TEST_F(ScreenshotTest, DraggingTheMenuBringsHiddenTilesIntoTheClip) {
    IntrusivePtr<LayerExt> dialog = openDialog();
    backend->advance(0.1);
    EXPECT_FALSE(isTile(at(350 + 100, 450)));
    backend->touch(rt::TouchPhase::Began, {350, 450});
    for (int x = 340; x >= 150; x -= 10) {
        backend->touch(rt::TouchPhase::Moved, {static_cast<float>(x), 450});
        backend->frame();
    }
    backend->touch(rt::TouchPhase::Ended, {150, 450});
    backend->advance(0.5);
    auto* menu = dynamic_cast<ScrollMenu*>(dialog->getChildByPath("menu"));
    ASSERT_TRUE(menu);
    EXPECT_FLOAT_EQ(menu->scrollOffset().x, -200);
    EXPECT_TRUE(isTile(at(150, 450)));  // the third tile now opens the row
    EXPECT_EQ(menu->getItem(2)->position(), rt::Vec2(150, 450));
    EXPECT_FALSE(isTile(at(50, 450)));  // the first ones left the clip
}

}  // namespace
