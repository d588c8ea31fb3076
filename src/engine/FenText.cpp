#include "engine/FenText.h"

#include "engine/PositionValidity.h"
#include "engine/Static.h"

using namespace CCStatic;

std::string fenProblem(std::string_view fen) {
    const size_t end = fen.find(' ');
    const std::string_view placement = fen.substr(0, end);
    if (placement.empty()) return "empty placement field";
    PieceCounts counts = {};
    int rank = 0;
    int files = 0;
    for (const char c : placement) {
        if (c == '/') {
            if (files != 9) return "rank " + std::to_string(rank + 1) + " does not have 9 files";
            ++rank;
            files = 0;
            if (rank > 9) return "more than 10 ranks";
            continue;
        }
        if (c >= '1' && c <= '9') {
            files += c - '0';
        } else {
            const bool black = c >= 'a' && c <= 'z';
            const unsigned char upper = static_cast<unsigned char>(black ? c - 'a' + 'A' : c);
            const unsigned char type = FEN_CHAR_TO_PIECE(upper);
            if (type == 99) return std::string("unknown piece letter '") + c + "'";
            ++counts[black ? 1 : 0][type];
            ++files;
        }
        if (files > 9) return "rank " + std::to_string(rank + 1) + " has more than 9 files";
    }
    if (files != 9) return "rank " + std::to_string(rank + 1) + " does not have 9 files";
    if (rank != 9) return "fewer than 10 ranks";
    if (const PositionProblem problem = countProblem(counts); problem.fault != PositionFault::None)
        return problem.message;
    if (end != std::string_view::npos) {
        const std::string_view rest = fen.substr(end + 1);
        const std::string_view sideField = rest.substr(0, rest.find(' '));
        // fromFen reads the side letter right after the one blank; anything
        // else there (a second blank too) would silently mean red to move.
        if (sideField != "w" && sideField != "r" && sideField != "b") {
            return "side to move must be w or b, one blank after the placement";
        }
    }
    return {};
}
