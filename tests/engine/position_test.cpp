/*
 * Pins the behaviour of single positions to fixed numbers, one feature per test. The hash words
 * are traced back to the RC4 byte stream they are drawn from, and every later key comparison rests
 * on them. A position is then built from FEN text, changed through the piece calls, makeMove or
 * nullMove, and compared with its state before. Each change must be paired with its own undo, in
 * reverse order, for key, values and history length to return. The last tests damage a position on
 * purpose, to show that inconsistency() and the asserts built on it notice.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/GameData.h"
#include "engine/RC4.h"
#include "engine/Zobrist.h"
#include "test_support.h"

using namespace CCStatic;
using namespace engine_test;

namespace {

// The first word is the first four key stream bytes with the lowest byte first: de 18 89 41 reads
// as 0x418918DE. A change in byte order or in the key schedule would therefore show here as well
// as in the Rc4 test.
TEST(Zobrist, PlayerWordsComeFromTheZeroKeyStream) {
    const CCZobrist zobrist;
    EXPECT_EQ(zobrist.playerKey, 0x418918DEu);
    EXPECT_EQ(zobrist.playerLock, 0x671E068Au);
}

TEST(Zobrist, TablesFollowThePlayerWordsInTheStream) {
    // One word is dropped between a key and its lock, and between the player
    // words, so the first table key is the fourth word of the stream.
    CCRC4 rc4;
    // Seven words reach just far enough to fix the spacing: 0 and 2 are the player words, 3 and 5
    // the first table pair, 6 the next key, while 1 and 4 are the dropped ones.
    uint32_t words[7];
    for (uint32_t& w : words) w = rc4.nextInt();
    const CCZobrist zobrist;
    EXPECT_EQ(zobrist.playerKey, words[0]);
    EXPECT_EQ(zobrist.playerLock, words[2]);
    EXPECT_EQ(zobrist.keyTable[0][0], words[3]);
    EXPECT_EQ(zobrist.lockTable[0][0], words[5]);
    // Word 6 comes straight after the lock in word 5, so nothing is dropped between one pair and
    // the next. It also shows that the second index runs fastest when the tables are filled.
    EXPECT_EQ(zobrist.keyTable[0][1], words[6]);
}

TEST(Rc4, KeyScheduleWithZeroKeyAndFirstBytes) {
    CCRC4 rc4;
    // Both indices must be back at zero once the key schedule is done, and they are read here
    // before any byte is drawn because drawing moves them.
    EXPECT_EQ(rc4.i, 0);
    EXPECT_EQ(rc4.j, 0);
    // The state is a permutation of 0-255.
    bool seen[256] = {};
    for (uint32_t v : rc4.stateTable) {
        // The entries are 32 bits wide, so the range is asserted before v is used as an index; a
        // larger value ends the test instead of reading beyond seen.
        ASSERT_LT(v, 256u);
        EXPECT_FALSE(seen[v]);
        seen[v] = true;
    }
    // The well-known keystream of RC4 with a zero key starts de 18 89 41.
    EXPECT_EQ(rc4.nextByte(), 0xDE);
    EXPECT_EQ(rc4.nextByte(), 0x18);
    EXPECT_EQ(rc4.nextByte(), 0x89);
    EXPECT_EQ(rc4.nextByte(), 0x41);
}

// One text and the position it must lead to. The name becomes part of the test name, so it has to
// be unique and made of letters and digits.
struct FenCase {
    const char* name;
    const char* fen;          // nullptr for a null text
    const char* expectedFen;  // what toFen writes afterwards
};

// Ten empty ranks with red to move, which is also what an empty text must give.
constexpr const char* kEmptyRed = "9/9/9/9/9/9/9/9/9/9 w";

class FenReading : public ::testing::TestWithParam<FenCase> {};

// setupNew has no result to test, so a refused text is recognised by the starting position taking
// its place. The history length is 1 for a fresh position because entry 0 belongs to the start,
// and the first move goes to entry 1.
TEST_P(FenReading, SetupNewGivesThePosition) {
    const FenCase& c = GetParam();
    auto pos = std::make_unique<CCGameData>();
    pos->setupNew(c.fen);
    EXPECT_EQ(fenOf(*pos), c.expectedFen);
    EXPECT_EQ(pos->historyLength, 1);
    EXPECT_EQ(pos->distance, 0);
    EXPECT_EQ(pos->inconsistency(), nullptr);
}

// Where fen and expectedFen differ, the reader has normalised or refused the text. In "9k" the
// nine steps stop at file index 8, so the king lands there and is written as "8k". In the tenth
// separator case the slash after the last rank ends the board, and the b behind it is still read
// as the side. The two letter cases differ from the opening in one letter, so getting the full
// opening back means that the whole text was dropped.
INSTANTIATE_TEST_SUITE_P(
    Quirks, FenReading,
    ::testing::Values(
        FenCase{"NullText", nullptr, kStartFen}, FenCase{"DefaultFen", DEFAULT_FEN, kStartFen},
        FenCase{"EmptyTextIsAnEmptyBoard", "", kEmptyRed},
        FenCase{"LetterENamesNoPiece",
                "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBEKABNR w", kStartFen},
        FenCase{"LetterHNamesNoPiece",
                "rnbakabhr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", kStartFen},
        FenCase{"SideB", "4k4/9/9/9/9/9/9/9/9/4K4 b", "4k4/9/9/9/9/9/9/9/9/4K4 b"},
        FenCase{"SideW", "4k4/9/9/9/9/9/9/9/9/4K4 w", "4k4/9/9/9/9/9/9/9/9/4K4 w"},
        FenCase{"SideR", "4k4/9/9/9/9/9/9/9/9/4K4 r", "4k4/9/9/9/9/9/9/9/9/4K4 w"},
        FenCase{"NoSideField", "4k4/9/9/9/9/9/9/9/9/4K4", "4k4/9/9/9/9/9/9/9/9/4K4 w"},
        FenCase{"DigitRunStopsAtTheLastFile", "9k/9/9/9/9/9/9/9/9/4K4 w",
                "8k/9/9/9/9/9/9/9/9/4K4 w"},
        // The run stops at the last file, the first rook lands there and the
        // second one, past the last file, is ignored.
        FenCase{"LettersPastTheLastFileAreIgnored", "4k4RR/9/9/9/9/9/9/9/9/4K4 w",
                "4k3R/9/9/9/9/9/9/9/9/4K4 w"},
        FenCase{"TenthSeparatorEndsThePlacement", "4k4/9/9/9/9/9/9/9/9/4K4/b",
                "4k4/9/9/9/9/9/9/9/9/4K4 b"},
        FenCase{"OtherFieldsAreIgnored", "4k4/9/9/9/9/9/9/9/9/4K4 b - - 0 1",
                "4k4/9/9/9/9/9/9/9/9/4K4 b"},
        FenCase{"ZeroAndPunctuationAreSkipped", "4k0,4/9/9/9/9/9/9/9/9/4K4 w",
                "4k4/9/9/9/9/9/9/9/9/4K4 w"},
        // More pieces of a kind than the starting set could overflow the
        // fixed move lists; such a text is unreadable.
        FenCase{"ThreeRooksAreUnreadable", "4k4/9/9/9/9/9/9/9/9/RRR1K4 w", kStartFen},
        FenCase{"TwoKingsAreUnreadable", "4k4/9/9/9/9/9/9/9/9/3KK4 w", kStartFen}),
    [](const auto& info) { return std::string(info.param.name); });

// The board is the same in both texts, so the hashes may differ only by the player words, which
// are XORed in when black is to move.
TEST(Fen, BlackToMoveAddsThePlayerWords) {
    auto red = positionFrom("4k4/9/9/9/9/9/9/9/9/4K4 w");
    auto black = positionFrom("4k4/9/9/9/9/9/9/9/9/4K4 b");
    EXPECT_EQ(black->side, SIDE_BLACK);
    EXPECT_EQ(black->zobristKey, red->zobristKey ^ black->zobrist.playerKey);
    EXPECT_EQ(black->zobristLock, red->zobristLock ^ black->zobrist.playerLock);
}

// A single object takes all four texts in turn, so a refused text must not keep a later one from
// being read. An empty text counts as readable and is not treated like a null one. Texts with too
// many pieces are covered through setupNew above.
TEST(Fen, FromFenReportsOnlyNullAndUnknownLetters) {
    CCGameData pos;
    EXPECT_FALSE(pos.fromFen(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(pos.fromFen("4k4/9/9/9/9/9/9/9/9/4E4 w"));
    EXPECT_TRUE(pos.fromFen(""));
    // Kings are not required.
    EXPECT_TRUE(pos.fromFen("9/9/9/9/9/9/9/9/9/R8 w"));
}

// The text has empty runs at the start, in the middle and at the end of a rank, and ranks that
// begin or end with a piece. It is already in the form toFen writes, so it must come back
// character for character, black side included.
TEST(Fen, WritesEveryKindOfRun) {
    const char* fen = "1rbaka2R/5r3/6n2/2p1p1p2/4P1bP1/PpC3Bc1/1nPR2P2/2N2AN2/1c2K1p2/2BAC4 b";
    EXPECT_EQ(fenOf(*positionFrom(fen)), fen);
}

// The score is seen from the side to move: own value minus the other's, plus 3. With 888 on both
// sides that is 0 + 3 whichever side moves.
TEST(Evaluate, StandardOpeningIsTheMoveBonusForEitherSide) {
    auto red = positionFrom(kStartFen);
    EXPECT_EQ(red->redValue, 888);
    EXPECT_EQ(red->blackValue, 888);
    EXPECT_EQ(red->evaluate(), 3);
    auto black = positionFrom("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b");
    EXPECT_EQ(black->evaluate(), 3);
}

TEST(Evaluate, NeverEqualsTheDrawScore) {
    // A black advisor on its centre square (23) against nothing: red to move
    // scores 0 - 23 + 3 = -20, the draw score at distance 0, so one less.
    auto pos = positionFrom("9/4a4/9/9/9/9/9/9/9/9 w");
    EXPECT_EQ(pos->blackValue, 23);
    EXPECT_EQ(pos->evaluate(), -21);
    // At an odd distance the draw score is +20 and -20 stands.
    pos->distance = 1;
    // Only distance was changed, by hand and without a move, so the board and the side are as
    // before. The different result comes from the sign of the draw score alone.
    EXPECT_EQ(pos->evaluate(), -20);
}

// The table is laid out for red, and black looks up the square turned by half a circle: row r
// becomes 15 - r and column f becomes 14 - f. A black pawn on (6, 7) thus reads (9, 7) and gets
// 15, the same as a red pawn standing there.
TEST(PieceValues, BlackReadsTheMirroredSquare) {
    EXPECT_EQ(PIECE_VALUE_TABLE[PIECE_PAWN][square(9, 7)], 15);
    auto pos = positionFrom("9/9/9/9/9/9/9/9/9/9 w");
    pos->addPiece(square(6, 7), 16 + PIECE_PAWN);
    EXPECT_EQ(pos->blackValue, 15);
    EXPECT_EQ(SQUARE_FLIP(square(6, 7)), square(9, 7));
    EXPECT_EQ(SQUARE_FLIP(square(3, 3)), square(12, 11));
}

// A square index covers a 16 by 16 grid of which 90 squares are played on, so 166 entries per
// piece type have to be zero.
TEST(PieceValues, TablesAreZeroOffTheBoard) {
    for (int type = 0; type < 7; ++type) {
        for (int sq = 0; sq < 256; ++sq) {
            if (!IN_BOARD(sq)) {
                EXPECT_EQ(PIECE_VALUE_TABLE[type][sq], 0) << type << " " << sq;
            }
        }
    }
}

// XOR with the same word twice gives the old hash back, and the value added is subtracted again.
// Square (7, 7) is empty in the opening, which matters because delPiece leaves an empty square
// behind rather than an earlier occupant. A second king is accepted, as addPiece does no rule
// checking.
TEST(Bookkeeping, AddThenDeleteRestoresEverything) {
    auto pos = positionFrom(kStartFen);
    const uint32_t key = pos->zobristKey;
    const uint32_t lock = pos->zobristLock;
    const int red = pos->redValue;
    const int black = pos->blackValue;
    for (uint8_t pc : {8 + PIECE_ROOK, 16 + PIECE_KNIGHT, 8 + PIECE_KING, 16 + PIECE_PAWN}) {
        pos->addPiece(square(7, 7), pc);
        // Without this check, a pair of calls that did nothing at all would pass the comparisons
        // that follow.
        EXPECT_NE(pos->zobristKey, key);
        pos->delPiece(square(7, 7), pc);
        EXPECT_EQ(pos->zobristKey, key);
        EXPECT_EQ(pos->zobristLock, lock);
        EXPECT_EQ(pos->redValue, red);
        EXPECT_EQ(pos->blackValue, black);
        EXPECT_EQ(pos->squares[square(7, 7)], 0);
    }
}

// The cannon on b2 jumps the black cannon on b7 and takes the knight on b9. The caller has to keep
// the returned code and hand it to undoMovePiece, otherwise the knight could not be put back.
TEST(Bookkeeping, MovePieceReturnsTheCapturedCodeAndUndoes) {
    auto pos = positionFrom(kStartFen);
    const std::string before = fenOf(*pos);
    const uint32_t key = pos->zobristKey;
    const uint16_t cannonTakesKnight = mv("b2b9");
    EXPECT_EQ(pos->movePiece(cannonTakesKnight), 16 + PIECE_KNIGHT);
    EXPECT_EQ(pos->squares[square(3, 4)], 8 + PIECE_CANNON);
    EXPECT_EQ(pos->side, SIDE_RED);  // no side change
    pos->undoMovePiece(cannonTakesKnight, 16 + PIECE_KNIGHT);
    EXPECT_EQ(fenOf(*pos), before);
    EXPECT_EQ(pos->zobristKey, key);
}

// The new entry sits at the old history length, 1, and holds the key from before the move together
// with the move and the captured code. The capture gives no check: the pieces on c9 and d9 both
// stand between the cannon and the king, and a cannon needs exactly one.
TEST(MakeMove, RecordsTheHistoryEntry) {
    auto pos = positionFrom(kStartFen);
    const uint32_t keyBefore = pos->zobristKey;
    ASSERT_TRUE(pos->makeMove(mv("b2b9")));
    EXPECT_EQ(pos->historyLength, 2);
    EXPECT_EQ(pos->distance, 1);
    EXPECT_EQ(pos->side, SIDE_BLACK);
    EXPECT_EQ(pos->historyKeys[1], keyBefore);
    EXPECT_EQ(pos->historyMoves[1], mv("b2b9"));
    EXPECT_EQ(pos->historyCaptured[1], 16 + PIECE_KNIGHT);
    EXPECT_TRUE(pos->captured());
    EXPECT_FALSE(pos->inCheck());
    pos->undoMakeMove();
    EXPECT_EQ(pos->historyLength, 1);
    EXPECT_EQ(pos->zobristKey, keyBefore);
}

// The knight step itself is a proper one, but it leaves nothing between the kings on the e file,
// which counts as an attack on the own king. A refused makeMove has already taken the move back,
// so undoMakeMove must not follow it.
TEST(MakeMove, RefusesOpeningTheFileBetweenTheKings) {
    auto pos = positionFrom("4k4/9/9/9/4N4/9/9/9/9/4K4 w");
    const std::string before = fenOf(*pos);
    const uint32_t key = pos->zobristKey;
    EXPECT_FALSE(pos->makeMove(mv("e5c6")));
    EXPECT_EQ(fenOf(*pos), before);
    EXPECT_EQ(pos->zobristKey, key);
    EXPECT_EQ(pos->historyLength, 1);
    EXPECT_EQ(pos->distance, 0);
}

// The flag describes the side that is now to move. The rook reaches i9 and looks along an empty
// rank to the king on d9, so black is in check although nothing was captured.
TEST(MakeMove, SetsTheCheckFlagOfTheNewSide) {
    auto pos = positionFrom("3k5/9/9/9/9/9/9/9/9/4K3R w");
    ASSERT_TRUE(pos->makeMove(mv("i0i9")));
    EXPECT_TRUE(pos->inCheck());
    EXPECT_FALSE(pos->captured());
}

// A pass takes a history entry like a move, with 0 as its move, and raises distance too. Only the
// player word changes in the key, and undoNullMove has to be used to return, not undoMakeMove.
TEST(NullMove, PassesAndComesBack) {
    auto pos = positionFrom(kStartFen);
    const uint32_t key = pos->zobristKey;
    pos->nullMove();
    EXPECT_EQ(pos->side, SIDE_BLACK);
    EXPECT_EQ(pos->zobristKey, key ^ pos->zobrist.playerKey);
    EXPECT_EQ(pos->historyMoves[1], 0);
    EXPECT_EQ(pos->distance, 1);
    EXPECT_FALSE(pos->inCheck());
    pos->undoNullMove();
    EXPECT_EQ(pos->side, SIDE_RED);
    EXPECT_EQ(pos->zobristKey, key);
    EXPECT_EQ(pos->historyLength, 1);
}

// No move has been made here, so the flag comes from setting the position up. In the second text
// the rook on e0 attacks the king on e9 along an open file.
TEST(SetIrrev, RecordsWhetherTheStartIsInCheck) {
    EXPECT_FALSE(positionFrom(kStartFen)->inCheck());
    EXPECT_TRUE(positionFrom("4k4/9/9/9/9/9/9/9/9/4R1K2 b")->inCheck());
}

// Each kind of damage the bookkeeping could do is named by the self-check.
struct DamageCase {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything.
    void (*damage)(CCGameData& pos);
    // The exact text inconsistency() must return for this damage.
    const char* named;
};

class SelfCheck : public ::testing::TestWithParam<DamageCase> {};

// A move is made first, so that black is to move and the history has an entry beyond the start.
// The position is asserted to be consistent before the damage, which ties the reported name to the
// damage alone.
TEST_P(SelfCheck, NamesTheDamagedQuantity) {
    auto pos = positionFrom(kStartFen);
    ASSERT_TRUE(pos->makeMove(mv("h2e2")));
    ASSERT_EQ(pos->inconsistency(), nullptr);
    GetParam().damage(*pos);
    EXPECT_STREQ(pos->inconsistency(), GetParam().named);
}

// Some kinds of damage upset several quantities, and the case fixes which one is named. A rook
// written straight into squares also makes the lock and the red value wrong, yet the key is
// reported. The check flag case works because h2e2 gives no check: the pawns on e3 and e6 both
// stand before the king.
INSTANTIATE_TEST_SUITE_P(
    Damage, SelfCheck,
    ::testing::Values(
        DamageCase{"KeyBit", [](CCGameData& p) { p.zobristKey ^= 1; }, "Zobrist key"},
        DamageCase{"LockBit", [](CCGameData& p) { p.zobristLock ^= 1u << 31; }, "Zobrist lock"},
        DamageCase{"RedValue", [](CCGameData& p) { ++p.redValue; }, "red value"},
        DamageCase{"BlackValue", [](CCGameData& p) { --p.blackValue; }, "black value"},
        DamageCase{"SideWithoutItsWords", [](CCGameData& p) { p.side = SIDE_RED; }, "Zobrist key"},
        DamageCase{"PieceWrittenPastTheBookkeeping",
                   [](CCGameData& p) { p.squares[square(7, 7)] = 8 + PIECE_ROOK; }, "Zobrist key"},
        DamageCase{"PieceInTheMargin",
                   [](CCGameData& p) { p.squares[square(1, 1)] = 16 + PIECE_PAWN; },
                   "a piece off the board"},
        DamageCase{"CheckFlag", [](CCGameData& p) { p.historyChecks[p.historyLength - 1] = 1; },
                   "check flag"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each round makes two changes, so the loop covers a full check wherever the counter happens to
// stand. That position also decides whether makeMove or undoMakeMove hits the assert, hence the
// alternative in the pattern. The first run, on an undamaged position, must pass.
TEST(SelfCheck, BuildsWithAssertsStopAtTheFirstMoveOnADamagedPosition) {
#ifdef NDEBUG
    GTEST_SKIP() << "asserts are compiled out of this build";
#else
    // Enough changes for at least one full check.
    const auto makeAndUndo = [](CCGameData& pos) {
        for (unsigned i = 0; i < CCGameData::kFullSelfCheckInterval; ++i) {
            pos.makeMove(mv("h2e2"));
            pos.undoMakeMove();
        }
    };
    auto pos = positionFrom(kStartFen);
    makeAndUndo(*pos);
    pos->zobristKey ^= 1;
    EXPECT_DEATH(makeAndUndo(*pos), "Zobrist key differs from the board after (undoM|m)akeMove");
    // EXPECT_DEATH runs its statement in a child process, so this process still has the damaged
    // key. It is repaired here so that the next death can be put down to the black value.
    pos->zobristKey ^= 1;
    ++pos->blackValue;
    EXPECT_DEATH(makeAndUndo(*pos), "black value differs from the board after (undoM|m)akeMove");
#endif
}

}  // namespace
