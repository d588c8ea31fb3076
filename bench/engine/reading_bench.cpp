// Reading what players write: the check of a possible position (run on
// every judged move and search by the interface), one move in Chinese
// notation, and a whole record.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/GameData.h"
#include "engine/MoveReading.h"
#include "engine/PositionValidity.h"
#include "engine/RecordReading.h"

namespace {

constexpr const char* kMiddlegame =
    "r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/2P6/P3P1P1P/1CN1C1N2/9/R1BAKAB1R w";

void BM_PositionProblem(benchmark::State& state) {
    auto pos = std::make_unique<CCGameData>();
    pos->setupNew(kMiddlegame);
    for (auto _ : state) benchmark::DoNotOptimize(positionProblem(*pos).fault);
}
BENCHMARK(BM_PositionProblem);

void BM_ReadChineseMove(benchmark::State& state) {
    auto pos = std::make_unique<CCGameData>();
    pos->setupNew(kMiddlegame);
    for (auto _ : state) benchmark::DoNotOptimize(readMove(*pos, "車九平八"));
}
BENCHMARK(BM_ReadChineseMove);

// 42 moves: the central cannon, then the horses out and back ten times.
void BM_ReadRecord(benchmark::State& state) {
    std::string record = "1. 炮二平五 马８进７";
    for (int i = 0; i < 10; ++i) {
        record += " " + std::to_string(2 * i + 2) + ". 马二进三 马２进３ " +
                  std::to_string(2 * i + 3) + ". 马三退二 马３退２";
    }
    if (!readRecord(record).ok) state.SkipWithError("the record does not replay");
    for (auto _ : state) benchmark::DoNotOptimize(readRecord(record).ok);
}
BENCHMARK(BM_ReadRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
