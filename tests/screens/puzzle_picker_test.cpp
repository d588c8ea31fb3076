#include "ScreensTestSupport.h"
#include "game/StartingPositions.h"
#include "screens/PuzzlePicker.h"
#include "ui/mlMenuItem.h"

namespace {

class PuzzlePickerTest : public ScreensTest {
protected:
    // The senior ladder's picker on a scene of its own, 36 positions solved.
    PuzzlePicker* open() {
        profile.updateEndLevelIdx(36);
        SmartScene* scene = SmartScene::create(LayerExt::create());
        rt::director().runWithScene(scene);
        IntrusivePtr<PuzzlePicker> picker = PuzzlePicker::create(
            kModeEndGameSenior, [this](int32_t position) { opened.push_back(position); });
        scene->pushLayer(picker.get(), true);
        wait(0.6);
        return top<PuzzlePicker>();
    }
    mlMenuItem* cell(int index) const {
        return dynamic_cast<mlMenuItem*>(item("grid/cell" + std::to_string(index)));
    }

    std::vector<int32_t> opened;
};

TEST_F(PuzzlePickerTest, OpensAtTheNextPositionsPageWithSolvedOnesMarkedAndLaterOnesLocked) {
    PuzzlePicker* picker = open();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->pageCount(), 120);
    EXPECT_EQ(picker->currentPage(), 1);
    EXPECT_EQ(labelText("page"), "2 / 120");
    // Positions 31 to 60: 31-36 solved, 37 the next, 38 on locked.
    const std::string record = std::to_string(kSeniorMates[30].redMoves) + "步";
    EXPECT_EQ(cell(0)->getLabelNormal()->string(), "31");
    EXPECT_EQ(labelText("grid/cell0/info"), "✓ " + record);
    EXPECT_TRUE(cell(5)->isEnabled());
    EXPECT_TRUE(cell(6)->isEnabled());
    EXPECT_EQ(labelText("grid/cell6/info").find("✓"), std::string::npos);
    EXPECT_FALSE(cell(7)->isEnabled());

    press("grid/cell7");
    press("grid/cell2");
    EXPECT_EQ(opened, std::vector<int32_t>{32});
}

TEST_F(PuzzlePickerTest, PagesStopAtBothEndsAndTheLastHidesCellsPastTheLadder) {
    ASSERT_NE(open(), nullptr);
    press("menu/prev");
    press("menu/prev");
    EXPECT_EQ(top<PuzzlePicker>()->currentPage(), 0);
    EXPECT_EQ(cell(0)->getLabelNormal()->string(), "1");
    for (int page = 0; page < 120; ++page) press("menu/next");
    EXPECT_EQ(top<PuzzlePicker>()->currentPage(), 119);
    // 3599 = 119 pages of 30 and 29 more.
    EXPECT_EQ(cell(28)->getLabelNormal()->string(), "3599");
    EXPECT_FALSE(cell(29)->isVisible());
    EXPECT_EQ(top<PuzzlePicker>()->positionOf(29), -1);
}

}  // namespace
