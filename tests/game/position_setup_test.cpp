#include <gtest/gtest.h>

#include "game/PositionSetup.h"

namespace {

BoardPoint at(const char* iccs) {
    return *BoardPoint::ofIccs(iccs);
}

// Two kings on their palaces' centre files, apart: the smallest position.
PositionSetup kings() {
    PositionSetup setup;
    setup.place(at("d0"), 'K');
    setup.place(at("e9"), 'k');
    return setup;
}

TEST(PositionSetupTest, StartPositionRoundTripsAndPasses) {
    const PositionSetup start = PositionSetup::startPosition();
    EXPECT_EQ(start.fen(), "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w");
    EXPECT_EQ(start.problem().fault, PositionFault::None);
    EXPECT_EQ(start.pieceAt(at("e0")), 'K');
    EXPECT_EQ(start.pieceAt(at("a9")), 'r');
    EXPECT_EQ(start.pieceAt(at("e4")), 0);
}

TEST(PositionSetupTest, PlaceRemoveMoveAndSide) {
    PositionSetup setup = kings();
    EXPECT_FALSE(setup.place(at("e5"), 'x')) << "no such piece";
    EXPECT_FALSE(setup.place(at("e5"), 0));
    EXPECT_TRUE(setup.place(at("e5"), 'R'));
    setup.move(at("e5"), at("e8"));
    EXPECT_EQ(setup.pieceAt(at("e5")), 0);
    EXPECT_EQ(setup.pieceAt(at("e8")), 'R');
    // A piece moved onto another replaces it.
    setup.place(at("a8"), 'c');
    setup.move(at("a8"), at("e8"));
    EXPECT_EQ(setup.pieceAt(at("e8")), 'c');
    setup.move(at("e8"), at("e8"));
    EXPECT_EQ(setup.pieceAt(at("e8")), 'c') << "a piece dropped where it stood stays";
    setup.remove(at("e8"));
    setup.setRedToMove(false);
    EXPECT_EQ(setup.fen(), "4k4/9/9/9/9/9/9/9/9/3K5 b");
    EXPECT_EQ(setup.problem().fault, PositionFault::None);
    setup.clear();
    EXPECT_EQ(setup.fen(), "9/9/9/9/9/9/9/9/9/9 b");
}

TEST(PositionSetupTest, FenReadsBackAndDamagedTextIsRefused) {
    const auto read = PositionSetup::fromFen("4k4/9/9/9/9/9/9/9/4r4/3K5 b");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->fen(), "4k4/9/9/9/9/9/9/9/4r4/3K5 b");
    EXPECT_FALSE(read->redToMove());
    for (const char* damaged :
         {"", "4k4/9/9/9/9/9/9/9/9", "4k5/9/9/9/9/9/9/9/9/3K5 w", "4k4/9/9/9/9/9/9/9/9/3K4 w",
          "4x4/9/9/9/9/9/9/9/9/3K5 w", "4k4/9/9/9/9/9/9/9/9/9/3K5 w"})
        EXPECT_FALSE(PositionSetup::fromFen(damaged)) << damaged;
}

// One set-up for every fault the editor names; more pieces than the
// engine's position holds are counted before it is built.
TEST(PositionSetupTest, EachImpossibleSetUpNamesItsFault) {
    struct Case {
        const char* name;
        void (*arrange)(PositionSetup&);
        PositionFault fault;
    };
    const Case cases[] = {
        {"no red king", [](PositionSetup& s) { s.remove(at("d0")); }, PositionFault::NoKing},
        {"two black kings", [](PositionSetup& s) { s.place(at("d9"), 'k'); },
         PositionFault::TwoKings},
        {"third chariot",
         [](PositionSetup& s) {
             for (const char* point : {"a5", "b5", "c5"}) s.place(at(point), 'R');
         },
         PositionFault::TooManyPieces},
        {"sixth soldier",
         [](PositionSetup& s) {
             for (const char* point : {"a5", "b5", "c5", "d5", "f5", "g5"}) s.place(at(point), 'p');
         },
         PositionFault::TooManyPieces},
        {"king out of its palace", [](PositionSetup& s) { s.move(at("d0"), at("c0")); },
         PositionFault::PieceOffItsPoints},
        {"elephant off its points", [](PositionSetup& s) { s.place(at("d2"), 'B'); },
         PositionFault::PieceOffItsPoints},
        {"soldier behind its start", [](PositionSetup& s) { s.place(at("a1"), 'P'); },
         PositionFault::PieceOffItsPoints},
        {"kings facing", [](PositionSetup& s) { s.move(at("d0"), at("e0")); },
         PositionFault::KingsFacing},
        {"black in check with red to move",
         [](PositionSetup& s) {
             s.place(at("e5"), 'R');
             s.setRedToMove(true);
         },
         PositionFault::SideNotToMoveInCheck},
    };
    for (const Case& c : cases) {
        PositionSetup setup = kings();
        c.arrange(setup);
        const PositionProblem problem = setup.problem();
        EXPECT_EQ(problem.fault, c.fault) << c.name << ": " << setup.fen();
        EXPECT_FALSE(problem.message.empty()) << c.name;
    }
    PositionSetup checked = kings();
    checked.place(at("e5"), 'R');
    checked.setRedToMove(false);
    EXPECT_EQ(checked.problem().fault, PositionFault::None) << "black to move out of check";
}

}  // namespace
