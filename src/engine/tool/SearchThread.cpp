#include "engine/tool/SearchThread.h"

#include <chrono>
#include <memory>

#include "engine/Engine.h"
#include "engine/GameData.h"

namespace {

constexpr int64_t kLongIterationMs = 1000;

int64_t steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SearchThread::SearchThread(CCEngine& engine) : engine(engine) {}

SearchThread::~SearchThread() {
    stop();
    wait();
}

void SearchThread::start(SearchJob job, SearchListener listener) {
    stopFlag = false;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        infinite = job.go.infinite;
        pondering = job.go.ponder;
    }
    ponderFlag = job.go.ponder;
    clockOrigin = job.go.ponder ? kFrozen : steadyMs();
    worker = std::thread(&SearchThread::run, this, std::move(job), std::move(listener));
}

void SearchThread::stop() {
    stopFlag = true;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        infinite = false;
        pondering = false;
    }
    ponderFlag = false;
    released.notify_all();
}

void SearchThread::ponderhit() {
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!pondering) return;
        pondering = false;
    }
    clockOrigin = steadyMs();
    ponderFlag = false;
    released.notify_all();
}

void SearchThread::wait() {
    if (worker.joinable()) worker.join();
}

bool SearchThread::holding() {
    const std::lock_guard<std::mutex> lock(mutex);
    return infinite || pondering;
}

// While it ponders the search sees a clock standing at zero, so its budget
// and hard limit count from the ponderhit.
int64_t SearchThread::clockMs() const {
    const int64_t origin = clockOrigin.load();
    return origin == kFrozen ? 0 : steadyMs() - origin;
}

void SearchThread::run(SearchJob job, SearchListener listener) {
    auto pos = std::make_unique<CCGameData>();
    pos->setupNew(job.fen.c_str());
    for (const uint16_t move : job.moves) pos->makeMove(move);

    const int64_t startedAt = steadyMs();
    int64_t iterationStartedAt = startedAt;
    std::vector<uint16_t> line;
    SearchLimits limits = job.go.limits;
    limits.stop = &stopFlag;
    limits.pondering = &ponderFlag;
    limits.bannedMoves = job.banned;
    limits.clock = [this] { return clockMs(); };
    limits.onIteration = [&](const SearchProgress& progress) {
        if (progress.line == 1) line.assign(progress.pv, progress.pv + progress.pvLength);
        iterationStartedAt = steadyMs();
        listener.iteration(progress, iterationStartedAt - startedAt);
    };
    limits.onRootMove = [&](uint16_t move, int number) {
        if (steadyMs() - iterationStartedAt >= kLongIterationMs) listener.rootMove(move, number);
    };
    engine.startEngine(pos.get(), limits);
    engine.position = nullptr;

    SearchAnswer answer;
    answer.move = engine.getResult();
    answer.score = engine.lastRootScore();
    if (line.size() >= 2 && line[0] == answer.move) answer.ponder = line[1];
    {
        std::unique_lock<std::mutex> lock(mutex);
        released.wait(lock, [this] { return !infinite && !pondering; });
    }
    listener.answer(answer);
}
