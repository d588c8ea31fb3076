#include "PositionRules.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/GameData.h"
#include "engine/PositionValidity.h"

using namespace CCStatic;

namespace endgames {

std::string positionFault(CCGameData& pos) {
    if (pos.side != SIDE_RED) return "black is to move";
    return positionProblem(pos).message;
}

std::string placementOf(const std::string& fen) {
    if (fen.size() < 3 || fen.compare(fen.size() - 2, 2, " w") != 0) return {};
    const std::string placement = fen.substr(0, fen.size() - 2);
    std::istringstream ranks(placement);
    std::string rank;
    int count = 0;
    while (std::getline(ranks, rank, '/')) {
        int files = 0;
        for (char c : rank) {
            if (c >= '1' && c <= '9') {
                files += c - '0';
            } else if (std::string_view("KABNRCPkabnrcp").find(c) != std::string_view::npos) {
                ++files;
            } else {
                return {};
            }
        }
        if (files != 9) return {};
        ++count;
    }
    if (count != 10 || placement.back() == '/') return {};
    return placement;
}

namespace {

// Writes one rank of cells (0 where empty) as the FEN does: a run of empty
// points as its length.
template <typename Cells>
void appendRank(std::string& out, Cells first, Cells last) {
    int run = 0;
    for (; first != last; ++first) {
        if (*first == 0) {
            ++run;
            continue;
        }
        if (run > 0) out += static_cast<char>('0' + run);
        run = 0;
        out += *first;
    }
    if (run > 0) out += static_cast<char>('0' + run);
}

}  // namespace

std::vector<char> placementCells(const std::string& placement) {
    std::vector<char> cells;
    for (char c : placement) {
        if (c >= '1' && c <= '9') {
            cells.insert(cells.end(), c - '0', 0);
        } else if (c != '/') {
            cells.push_back(c);
        }
    }
    return cells;
}

std::string placementFromCells(const std::vector<char>& cells) {
    std::string out;
    for (int row = 0; row < 10; ++row) {
        if (row > 0) out += '/';
        appendRank(out, cells.begin() + row * 9, cells.begin() + row * 9 + 9);
    }
    return out;
}

std::string mirroredPlacement(const std::string& placement) {
    std::istringstream ranks(placement);
    std::string rank;
    std::string out;
    while (std::getline(ranks, rank, '/')) {
        const std::vector<char> cells = placementCells(rank);
        if (!out.empty()) out += '/';
        appendRank(out, cells.rbegin(), cells.rend());
    }
    return out;
}

std::string distinctnessKey(const std::string& fen) {
    std::string placement = placementOf(fen);
    if (placement.empty()) placement = fen.substr(0, fen.find(' '));
    return std::min(placement, mirroredPlacement(placement));
}

std::string redAttackers(const std::string& fen) {
    std::string set;
    for (char c : placementOf(fen)) {
        if (c == 'R' || c == 'N' || c == 'C' || c == 'P') set += c;
    }
    const std::string_view order = "RNCP";
    std::sort(set.begin(), set.end(),
              [&](char a, char b) { return order.find(a) < order.find(b); });
    return set;
}

bool isBareTechnique(const std::string& fen) {
    int black = 0;
    int all = 0;
    for (char c : placementOf(fen)) {
        if (std::isalpha(static_cast<unsigned char>(c)) == 0) continue;
        ++all;
        black += std::islower(static_cast<unsigned char>(c)) != 0 && c != 'k';
    }
    return black == 0 || all <= 4;
}

}  // namespace endgames
