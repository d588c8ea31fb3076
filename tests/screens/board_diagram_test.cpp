#include <algorithm>

#include "ScreensTestSupport.h"
#include "engine/Notation.h"
#include "engine/Static.h"
#include "runtime/Ref.h"
#include "screens/BoardArrow.h"
#include "screens/BoardDiagram.h"

namespace {

class BoardDiagramTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        diagram = BoardDiagram::create();
        ASSERT_TRUE(diagram) << "the board picture is built with the resources";
    }
    BoardPoint at(const char* iccs) const { return *BoardPoint::ofIccs(iccs); }
    bool dotted(const char* iccs) const {
        const std::vector<uint16_t>& moves = diagram->dottedMoves();
        return std::find(moves.begin(), moves.end(), iccsToMove(iccs)) != moves.end();
    }

    rt::RefPtr<BoardDiagram> diagram;
};

// Every point's place is found again by a tap there, whatever the scale the
// diagram is shown at (its own space does not change), seen from either side.
TEST_F(BoardDiagramTest, EveryPointIsTappedWhereItIsDrawn) {
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "from black's side" : "from red's side");
        diagram->setTurned(turned);
        for (int cell = 0; cell < BoardPoint::kCells; ++cell) {
            const BoardPoint point = *BoardPoint::ofCell(cell);
            EXPECT_EQ(diagram->pointAt(diagram->placeOf(point)), point) << cell;
        }
        EXPECT_FALSE(diagram->pointAt({-40, -40}).has_value());
    }
}

// From black's side its home is at the bottom and red's file 1 (a0) at the
// top left: the board turned through its centre, not mirrored.
TEST_F(BoardDiagramTest, TurnedItShowsBlacksHomeAtTheBottom) {
    const rt::Vec2 redCorner = diagram->placeOf(at("a0"));
    const rt::Vec2 blackCorner = diagram->placeOf(at("i9"));
    diagram->setTurned(true);
    EXPECT_EQ(diagram->placeOf(at("i9")), redCorner);
    EXPECT_EQ(diagram->placeOf(at("a0")), blackCorner);
}

TEST_F(BoardDiagramTest, ShowsThePositionAfterTheMovesWithTheSelectionsMoves) {
    diagram->showPosition(CCStatic::DEFAULT_FEN, {iccsToMove("h2e2"), iccsToMove("h9g7")});
    EXPECT_EQ(diagram->pieceAt(at("e2")), 'C');
    EXPECT_EQ(diagram->pieceAt(at("h2")), '0');
    EXPECT_EQ(diagram->pieceAt(at("g7")), 'n');

    diagram->select(at("e2"));
    EXPECT_TRUE(dotted("e2e6")) << "a capture over the soldier's screen";
    EXPECT_TRUE(dotted("e2h2"));
    EXPECT_FALSE(dotted("e2e3")) << "its own soldier";
    // A new position drops the selection and its dots.
    diagram->showPosition(CCStatic::DEFAULT_FEN, {});
    EXPECT_FALSE(diagram->selected().has_value());
    EXPECT_TRUE(diagram->dottedMoves().empty());
}

TEST_F(BoardDiagramTest, ArrowsKeepTheirOrderAndSkipNoMove) {
    diagram->showPosition(CCStatic::DEFAULT_FEN, {});
    diagram->showArrows({{iccsToMove("h2e2"), kArrowBetter},
                         {0, kArrowPlayed},
                         {iccsToMove("b0c2"), kArrowPlayed}});
    ASSERT_EQ(diagram->arrows().size(), 2u);
    EXPECT_EQ(diagram->arrows()[0].move, iccsToMove("h2e2"));
    EXPECT_EQ(diagram->arrows()[1].color, kArrowPlayed);
    diagram->showArrows({});
    EXPECT_TRUE(diagram->arrows().empty());
}

}  // namespace
