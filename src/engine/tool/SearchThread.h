#pragma once

// One search at a time on a thread of its own, so that the command reader
// keeps answering (isready, stop, ponderhit, quit) while the engine thinks.
// The search unwinds within a few thousand nodes of a stop. A ponder search
// keeps deepening until its ponderhit, from which its clock runs. An
// infinite search, and a ponder search until its ponderhit, keep their
// answer until they are told to give it, even when they end by themselves.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/SearchLimits.h"
#include "engine/tool/GoLimits.h"

class CCEngine;

struct SearchJob {
    std::string fen;
    std::vector<uint16_t> moves;   // every one playable from fen
    std::vector<uint16_t> banned;  // root moves not to play
    GoRequest go;
};

struct SearchAnswer {
    uint16_t move = 0;    // 0: the side to move has no legal move
    uint16_t ponder = 0;  // the reply the principal variation expects, or 0
    int score = 0;        // of the last completed iteration
};

struct SearchListener {
    // Each completed iteration, with the wall-clock milliseconds since go.
    std::function<void(const SearchProgress&, int64_t ms)> iteration;
    // Each root move of an iteration that has already taken a second, so
    // that a GUI shows progress through a long iteration.
    std::function<void(uint16_t move, int number)> rootMove;
    std::function<void(const SearchAnswer&)> answer;
};

class SearchThread {
public:
    explicit SearchThread(CCEngine& engine);
    SearchThread(const SearchThread&) = delete;
    SearchThread& operator=(const SearchThread&) = delete;
    ~SearchThread();

    // The previous search must have been waited for.
    void start(SearchJob job, SearchListener listener);
    // Ends the search at once; its answer goes out, held or not.
    void stop();
    // The move pondered on was played: the clock starts now, and an answer
    // held for the ponderhit goes out.
    void ponderhit();
    // Until the answer of the current search is out.
    void wait();

    // The answer waits for stop (or ponderhit): only a command ends it.
    bool holding();

private:
    void run(SearchJob job, SearchListener listener);
    int64_t clockMs() const;

    static constexpr int64_t kFrozen = INT64_MIN;

    CCEngine& engine;
    std::thread worker;
    std::atomic<bool> stopFlag{false};
    // Steady-clock time at which the search's clock started, or kFrozen
    // while it ponders.
    std::atomic<int64_t> clockOrigin{0};
    // The search's view of pondering: set until the ponderhit or a stop.
    std::atomic<bool> ponderFlag{false};
    std::mutex mutex;
    std::condition_variable released;
    bool infinite = false;   // guarded by mutex
    bool pondering = false;  // guarded by mutex
};
