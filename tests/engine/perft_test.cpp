// Legal-move path counts against published figures. Sources:
// - the start position and the two positions marked FSF: the perft script of
//   the Fairy-Stockfish repository (tests/perft.sh);
// - the positions marked CPW: the Chinese Chess perft results table of the
//   Chessprogramming wiki (its letters H and E written here as N and B).
// The colour-flipped copies have black to move; turning the board through
// 180 degrees and swapping the colours cannot change a count.
#include "engine/Perft.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameData.h"

namespace {

struct PerftCase {
    const char* name;
    std::string fen;
    std::vector<uint64_t> counts;  // depth 1, 2, ...
};

// The same position seen from the other side: ranks and files reversed,
// colours swapped, the other side to move.
std::string colourFlipped(const std::string& fen) {
    const std::string placement = fen.substr(0, fen.find(' '));
    const char side = fen[fen.find(' ') + 1];
    std::string flipped(placement.rbegin(), placement.rend());
    for (char& c : flipped) {
        if (std::isupper(static_cast<unsigned char>(c))) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (std::islower(static_cast<unsigned char>(c))) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return flipped + (side == 'b' ? " w" : " b");
}

const std::vector<PerftCase>& cases() {
    static const std::vector<PerftCase> table = [] {
        std::vector<PerftCase> t = {
            {"StartPosition",
             "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
             {44, 1920, 79666, 3290240}},
            {"FsfMiddlegame",
             "1rbaka2R/5r3/6n2/2p1p1p2/4P1bP1/PpC3Bc1/1nPR2P2/2N2AN2/1c2K1p2/2BAC4 w",
             {0, 0, 0, 4485547}},
            {"FsfFacingKings", "4kcP1N/8n/3rb4/9/9/9/9/3p1A3/4K4/5CB2 w", {0, 0, 0, 92741}},
            {"CpwPosition2",
             "r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w",
             {38, 1128, 43929, 1339047}},
            {"CpwPosition3",
             "1cbak4/9/n2a5/2p1p3p/5cp2/2n2N3/6PCP/3AB4/2C6/3A1K1N1 w",
             {7, 281, 8620, 326201}},
            {"CpwPosition4",
             "5a3/3k5/3aR4/9/5r3/5n3/9/3A1A3/5K3/2BC2B2 w",
             {25, 424, 9850, 202884}},
            {"CpwPosition5",
             "CRN1k1b2/3ca4/4ba3/9/2nr5/9/9/4B4/4A4/4KA3 w",
             {28, 516, 14808, 395483}},
            {"CpwPosition7", "C1nNk4/9/9/9/9/9/n1pp5/B3C4/9/3A1K3 w", {28, 222, 6241, 64971}},
            {"CpwPosition8", "4ka3/4a4/9/9/4N4/p8/9/4C3c/7n1/2BK5 w", {23, 345, 8124, 149272}},
            {"CpwPosition9", "2b1ka3/9/b3N4/4n4/9/9/9/4C4/2p6/2BK5 w", {21, 195, 3883, 48060}},
            {"CpwPosition10",
             "1C2ka3/9/C1Nab1n2/p3p3p/6p2/9/P3P3P/3AB4/3p2c2/c1BAK4 w",
             {30, 830, 22787, 649866}},
        };
        for (const char* name : {"CpwPosition2", "CpwPosition3", "CpwPosition7"}) {
            for (const PerftCase& c : std::vector<PerftCase>(t)) {
                if (std::string(c.name) == name) {
                    t.push_back({c.name, colourFlipped(c.fen), c.counts});
                }
            }
        }
        return t;
    }();
    return table;
}

class PerftTest : public ::testing::TestWithParam<PerftCase> {};

TEST_P(PerftTest, MatchesPublishedCounts) {
    const PerftCase& c = GetParam();
    auto pos = std::make_unique<CCGameData>();
    ASSERT_TRUE(pos->fromFen(c.fen.c_str())) << c.fen;
    pos->setIrrev();
    for (size_t depth = 1; depth <= c.counts.size(); ++depth) {
        if (c.counts[depth - 1] == 0) continue;
        EXPECT_EQ(perft(*pos, static_cast<int>(depth)), c.counts[depth - 1])
            << c.fen << " depth " << depth;
    }
    EXPECT_EQ(pos->historyLength, 1);
}

INSTANTIATE_TEST_SUITE_P(Positions, PerftTest, ::testing::ValuesIn(cases()), [](const auto& info) {
    return std::string(info.param.name) + (info.param.fen.back() == 'b' ? "BlackToMove" : "");
});

}  // namespace
