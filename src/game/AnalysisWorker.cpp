#include "game/AnalysisWorker.h"

#include <chrono>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameData.h"
#include "engine/GameReplay.h"
#include "engine/Interface.h"
#include "engine/SearchLimits.h"
#include "engine/Static.h"
#include "runtime/TaskQueue.h"
#include "runtime/ThreadName.h"

AnalysisWorker::AnalysisWorker()
    : thread_([this] {
          rt::nameThisThread("xq-analysis");
          run();
      }) {}

AnalysisWorker::~AnalysisWorker() {
    requests_.quit();
    thread_.join();
}

void AnalysisWorker::analyse(const std::string& fen, const std::vector<uint16_t>& moves,
                             RuleSet rules, Listener listener) {
    stop();
    Request request{fen.empty() ? std::string(CCStatic::DEFAULT_FEN) : fen, moves, rules,
                    delivery_->generation};
    delivery_->listener = std::move(listener);
    requests_.put(std::move(request));
}

void AnalysisWorker::stop() {
    ++delivery_->generation;
    delivery_->listener = nullptr;
    requests_.stop();
}

void AnalysisWorker::run() {
    // Allocated here and used nowhere else: the tables belong to this thread.
    auto engine = std::make_unique<CCEngine>();
    auto position = std::make_unique<CCGameData>();
    while (const std::optional<Request> request = requests_.next())
        search(*request, *engine, *position);
}

namespace {

int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void AnalysisWorker::search(const Request& request, CCEngine& engine, CCGameData& position) {
    const auto* fen = reinterpret_cast<const unsigned char*>(request.fen.c_str());
    const int count = static_cast<int>(request.moves.size());
    std::unique_ptr<CCGameData> replayed =
        replayGame(request.fen.c_str(), request.moves.data(), count);
    const bool redToMove = !replayed || replayed->side == CCStatic::SIDE_RED;
    const int legal = replayed ? static_cast<int>(legalMoves(*replayed).size()) : 0;
    LineCollector collector(redToMove, legal);
    bool expectedOwed = true;

    SearchLimits limits;
    limits.lines = kAnalysisLines;
    limits.hardLimitMs = kLongestSearchMs;
    limits.stop = requests_.stopFlag();
    limits.rules = request.rules;
    const int64_t startedAt = steadyMs();
    int64_t lastNewsAt = startedAt;
    limits.onIteration = [&](const SearchProgress& progress) {
        if (!collector.take(progress)) return;
        AnalysisNews news{collector.lines(), collector.settledDepth(), progress.nodes,
                          progress.elapsedMs, false};
        const bool first = expectedOwed && news.depth >= kFirstDepth;
        if (first) expectedOwed = false;
        lastNewsAt = steadyMs();
        deliver(request.generation, std::move(news), first);
    };
    // A deep iteration can search its first root move for many seconds
    // without a new line; the clock the search reads every few thousand
    // nodes keeps the board told how far it has come meanwhile.
    limits.clock = [&] {
        const int64_t now = steadyMs();
        if (now - lastNewsAt >= kQuietNewsMs && !collector.lines().empty()) {
            lastNewsAt = now;
            deliver(request.generation,
                    AnalysisNews{collector.lines(), collector.settledDepth(), engine.nodeCount(),
                                 now - startedAt, false},
                    false);
        }
        return now;
    };
    CE_BestMoveOn(engine, position, fen, request.moves.data(), count, limits);
    AnalysisNews last{collector.lines(), collector.settledDepth(), engine.nodeCount(),
                      steadyMs() - startedAt, true};
    deliver(request.generation, std::move(last), expectedOwed);
}

void AnalysisWorker::deliver(uint64_t generation, AnalysisNews news, bool expected) {
    auto task = [handle = deliveryHandle_, generation, news = std::move(news)] {
        const std::shared_ptr<Delivery> delivery = handle.lock();
        if (!delivery || delivery->generation != generation || !delivery->listener) return;
        // The listener may start another search, which replaces it.
        Listener listener = delivery->listener;
        if (news.finished) delivery->listener = nullptr;
        listener(news);
    };
    if (expected)
        rt::mainThreadQueue().postExpected(std::move(task));
    else
        rt::mainThreadQueue().post(std::move(task));
}
