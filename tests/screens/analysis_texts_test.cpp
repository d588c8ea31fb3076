#include "ScreensTestSupport.h"
#include "engine/Notation.h"
#include "engine/Static.h"
#include "screens/AnalysisTexts.h"

namespace {

class AnalysisTextsTest : public ScreensTest {
protected:
    void TearDown() override {
        Language::shared().set("zh");
        ScreensTest::TearDown();
    }
};

// Scores from red's side: soldiers with their sign, or who wins in how
// many of the winner's moves (a mate d plies away is MATE_VALUE - d).
TEST_F(AnalysisTextsTest, ScoresReadFromRedsSide) {
    struct Case {
        const char* language;
        int redScore;
        const char* text;
    };
    const Case cases[] = {
        {"en", 125, "+1.25"},
        {"en", -40, "-0.40"},
        {"en", 0, "0.00"},
        {"en", CCStatic::MATE_VALUE - 9, "Red wins in 5"},
        {"en", -(CCStatic::MATE_VALUE - 2), "Black wins in 1"},
        {"en", -CCStatic::MATE_VALUE, "Black has won"},
        {"zh", CCStatic::MATE_VALUE - 3, "红方 2 步胜"},
        {"zh", -(CCStatic::BAN_VALUE - 1), "黑方 1 步胜"},
        {"zh", -1, "-0.01"},
    };
    for (const Case& c : cases) {
        Language::shared().set(c.language);
        EXPECT_EQ(analysisScoreText(c.redScore, Language::shared()), c.text) << c.redScore;
    }
}

TEST_F(AnalysisTextsTest, ALineIsNamedFromThePositionItStartsIn) {
    const std::vector<uint16_t> before = {iccsToMove("h2e2")};
    const std::vector<uint16_t> line = {iccsToMove("h9g7"), iccsToMove("h0g2"), iccsToMove("i9h9")};
    EXPECT_EQ(analysisLineText(CCStatic::DEFAULT_FEN, before, line, false),
              "马８进７ 马二进三 车９平８");
    EXPECT_EQ(analysisLineText(CCStatic::DEFAULT_FEN, before, line, true, 2), "H8+7 H2+3");
    // A move that does not replay ends the line there.
    const std::vector<uint16_t> broken = {iccsToMove("h9g7"), iccsToMove("a0a5")};
    EXPECT_EQ(analysisLineText(CCStatic::DEFAULT_FEN, before, broken, true), "H8+7");
}

}  // namespace
