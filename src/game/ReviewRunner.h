#pragma once

// The review of a finished game, run on a thread of its own so that the
// board stays usable while every position is searched.
//
// start() hands a GameReview of the game to a new thread, which alone
// touches it and its engine from then on. Each searched position comes back
// as an expected task on rt::mainThreadQueue(), one announced for every
// position at the start (a headless frame thus sees the review whole on the
// frame after it started; the desktop shows each move as it is graded). A
// task is applied only if its review is still the current one: cancel()
// (and start(), and the destructor) moves to the next generation, sets the
// stop flag, which unwinds the search in hand within a few thousand nodes,
// and waits for the thread; the announcements it leaves are dropped.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/GameReview.h"
#include "engine/PositionAnalysis.h"
#include "game/ReviewCurve.h"

class ReviewRunner {
public:
    // Called on the main thread.
    struct Listener {
        std::function<void(int analysed, int total)> onProgress;
        std::function<void(const ReviewedMove&)> onMove;
        std::function<void()> onFinished;
    };

    ReviewRunner();
    ~ReviewRunner();
    ReviewRunner(const ReviewRunner&) = delete;
    ReviewRunner& operator=(const ReviewRunner&) = delete;

    // Reviews the game (its start FEN and moves) under the limits of each
    // position, cancelling a review in hand; the runner's stop flag replaces
    // the limits' own.
    void start(const std::string& fen, std::vector<uint16_t> moves, ReviewLimits limits,
               Listener listener);
    // Ends the review at once; nothing more of it is delivered.
    void cancel();
    // From start() until the last position arrived or the review was cancelled.
    bool isRunning() const;

    // What has arrived of the current review.
    int positionsAnalysed() const;
    int positionCount() const;
    const std::vector<ReviewedMove>& moves() const;
    // Indexed by CCStatic::SIDE_RED and SIDE_BLACK.
    const std::array<GradeCounts, 2>& counts() const;
    std::vector<CurvePoint> curve() const;

private:
    // One searched position, as the worker hands it over.
    struct Step {
        int redScore = 0;
        std::optional<ReviewedMove> move;
        bool last = false;
    };
    // Main-thread side: the generation that may still deliver and what it has.
    struct State {
        uint64_t generation = 0;
        Listener listener;
        bool running = false;
        int total = 0;
        std::vector<int> redScores;
        std::vector<ReviewedMove> moves;
        std::array<GradeCounts, 2> counts{};
        void apply(const Step& step);
    };

    void run(std::unique_ptr<GameReview> review, ReviewLimits limits, uint64_t generation);
    void deliver(uint64_t generation, Step step);

    std::shared_ptr<State> state_ = std::make_shared<State>();
    const std::weak_ptr<State> stateHandle_ = state_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
