#include "ScreensTestSupport.h"
#include "screens/GradeStyle.h"

namespace {

class GradeStyleTest : public ScreensTest {
protected:
    void TearDown() override {
        Language::shared().set("zh");
        ScreensTest::TearDown();
    }
};

GradeCounts countsOf(std::initializer_list<MoveGrade> grades) {
    GradeCounts counts;
    for (MoveGrade grade : grades) counts.add(grade);
    return counts;
}

TEST_F(GradeStyleTest, CountsNameTheWeakMovesWorstFirst) {
    using G = MoveGrade;
    struct Case {
        const char* language;
        GradeCounts counts;
        const char* text;
    };
    const Case cases[] = {
        {"en", countsOf({G::Best, G::Good}), "Red: no mistakes"},
        {"en", countsOf({G::Mistake, G::Blunder, G::Mistake}), "Red: 1 blunder, 2 mistakes"},
        {"en", countsOf({G::Inaccuracy, G::Inaccuracy, G::Best}), "Red: 2 inaccuracies"},
        {"zh", countsOf({G::Inaccuracy, G::Blunder}), "红方：1 败着，1 缓着"},
    };
    for (const Case& c : cases) {
        Language::shared().set(c.language);
        EXPECT_EQ(gradeCountsText(Language::shared(), "review_red", c.counts), c.text);
    }
}

// Every grade has its words in both packs and a colour of its own.
TEST_F(GradeStyleTest, EveryGradeIsNamedAndColouredApart) {
    for (const char* language : {"zh", "en"}) {
        Language::shared().set(language);
        for (int a = 0; a < kMoveGradeCount; ++a) {
            const std::string key = gradeKey(static_cast<MoveGrade>(a));
            EXPECT_NE(Language::shared().string(key), key) << language << " " << key;
            for (int b = a + 1; b < kMoveGradeCount; ++b)
                EXPECT_NE(gradeColor(static_cast<MoveGrade>(a)),
                          gradeColor(static_cast<MoveGrade>(b)));
        }
    }
}

}  // namespace
