// xiangqi-engine: the engine on the command line (perft, judge, result, best,
// notation, moves, bench, review) and as a UCCI or UCI engine for GUIs and
// match managers.

#include <iostream>
#include <string>
#include <vector>

#include "engine/tool/Commands.h"
#include "engine/tool/ReviewCommand.h"
#include "engine/tool/Ucci.h"

namespace {

constexpr const char* kUsage =
    "usage: xiangqi-engine perft FEN DEPTH\n"
    "       xiangqi-engine judge FEN MOVES MOVE\n"
    "       xiangqi-engine result [--rules asian|game] FEN MOVES\n"
    "       xiangqi-engine best FEN MOVES MILLISECONDS [LEVEL]\n"
    "       xiangqi-engine notation FEN MOVES\n"
    "       xiangqi-engine moves FEN TEXT\n"
    "       xiangqi-engine bench [--rules asian|game]\n"
    "       xiangqi-engine review [--ms N] FEN MOVES\n"
    "       xiangqi-engine ucci | uci\n"
    "MOVES is a blank-separated list of ICCS moves (h2e2), possibly empty;\n"
    "FEN may be \"startpos\"; LEVEL is 0 (weakest) to 3 (full strength, the\n"
    "default). TEXT holds moves in Chinese notation, WXF or ICCS; move\n"
    "numbers and results are left out. Without arguments, a first input line \"ucci\"\n"
    "or \"uci\" starts that protocol.\n";

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    if (argc < 2) {
        if (runUcci(std::cin, std::cout, std::nullopt)) return 0;
        std::cerr << "xiangqi-engine: expected \"ucci\" or \"uci\" as the first line\n" << kUsage;
        return 2;
    }
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "perft") return perftCommand(args, std::cout, std::cerr);
    if (command == "judge") return judgeCommand(args, std::cout, std::cerr);
    if (command == "result") return resultCommand(args, std::cout, std::cerr);
    if (command == "best") return bestCommand(args, std::cout, std::cerr);
    if (command == "notation") return notationCommand(args, std::cout, std::cerr);
    if (command == "moves") return movesCommand(args, std::cout, std::cerr);
    if (command == "bench") return benchCommand(args, std::cout, std::cerr);
    if (command == "review") return reviewCommand(args, std::cout, std::cerr);
    if ((command == "ucci" || command == "uci") && args.empty()) {
        runUcci(std::cin, std::cout, command == "ucci" ? Dialect::Ucci : Dialect::Uci);
        return 0;
    }
    std::cerr << "xiangqi-engine: unknown command \"" << command << "\"\n" << kUsage;
    return 2;
}
