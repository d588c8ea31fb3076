// xiangqi-engine: the engine on the command line (perft, judge, best,
// notation, bench) and as a UCCI engine for GUIs and match managers.

#include <iostream>
#include <string>
#include <vector>

#include "engine/tool/Commands.h"
#include "engine/tool/Ucci.h"

namespace {

constexpr const char* kUsage =
    "usage: xiangqi-engine perft FEN DEPTH\n"
    "       xiangqi-engine judge FEN MOVES MOVE\n"
    "       xiangqi-engine best FEN MOVES MILLISECONDS\n"
    "       xiangqi-engine notation FEN MOVES\n"
    "       xiangqi-engine bench\n"
    "       xiangqi-engine ucci\n"
    "MOVES is a blank-separated list of ICCS moves (h2e2), possibly empty;\n"
    "FEN may be \"startpos\". Without arguments, a first input line \"ucci\"\n"
    "starts the UCCI protocol.\n";

int fromStandardInput() {
    std::string first;
    if (!std::getline(std::cin, first)) {
        std::cerr << kUsage;
        return 2;
    }
    if (!first.empty() && first.back() == '\r') first.pop_back();
    if (first != "ucci") {
        std::cerr << "xiangqi-engine: expected \"ucci\" as the first line\n" << kUsage;
        return 2;
    }
    UcciLoop loop(std::cout);
    if (!loop.handle(first)) return 0;
    for (std::string line; std::getline(std::cin, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!loop.handle(line)) break;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return fromStandardInput();
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "perft") return perftCommand(args, std::cout, std::cerr);
    if (command == "judge") return judgeCommand(args, std::cout, std::cerr);
    if (command == "best") return bestCommand(args, std::cout, std::cerr);
    if (command == "notation") return notationCommand(args, std::cout, std::cerr);
    if (command == "bench" && args.empty()) return benchCommand(std::cout);
    if (command == "ucci" && args.empty()) {
        runUcci(std::cin, std::cout);
        return 0;
    }
    std::cerr << "xiangqi-engine: unknown command \"" << command << "\"\n" << kUsage;
    return 2;
}
