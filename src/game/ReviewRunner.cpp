#include "game/ReviewRunner.h"

#include "engine/Engine.h"
#include "runtime/TaskQueue.h"
#include "runtime/ThreadName.h"

ReviewRunner::ReviewRunner() = default;

ReviewRunner::~ReviewRunner() {
    cancel();
}

void ReviewRunner::start(const std::string& fen, std::vector<uint16_t> moves, ReviewLimits limits,
                         Listener listener) {
    cancel();
    auto review = std::make_unique<GameReview>(fen, std::move(moves));
    State& state = *state_;
    state.listener = std::move(listener);
    state.running = true;
    state.total = review->positionCount();
    state.redScores.clear();
    state.moves.clear();
    state.counts = {};
    for (int k = 0; k < state.total; ++k) rt::mainThreadQueue().expect();
    limits.stop = &stop_;
    thread_ = std::thread(
        [this, review = std::move(review), limits, generation = state.generation]() mutable {
            rt::nameThisThread("xq-review");
            run(std::move(review), limits, generation);
        });
}

void ReviewRunner::cancel() {
    ++state_->generation;
    state_->listener = {};
    state_->running = false;
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    stop_ = false;
}

bool ReviewRunner::isRunning() const {
    return state_->running;
}

int ReviewRunner::positionsAnalysed() const {
    return static_cast<int>(state_->redScores.size());
}

int ReviewRunner::positionCount() const {
    return state_->total;
}

const std::vector<ReviewedMove>& ReviewRunner::moves() const {
    return state_->moves;
}

const std::array<GradeCounts, 2>& ReviewRunner::counts() const {
    return state_->counts;
}

std::vector<CurvePoint> ReviewRunner::curve() const {
    return reviewCurve(state_->redScores, state_->moves);
}

// On the review's thread: every announced position is either delivered or
// dropped, so that no frame waits for one that never comes.
void ReviewRunner::run(std::unique_ptr<GameReview> review, ReviewLimits limits,
                       uint64_t generation) {
    auto engine = std::make_unique<CCEngine>();
    int announced = review->positionCount();
    while (!review->finished() && !stop_) {
        Step step;
        step.move = review->analyseNext(*engine, limits);
        // A search the stop flag cut is not worth showing.
        if (stop_) break;
        const int position = review->positionsAnalysed() - 1;
        step.redScore = review->redScoreOf(position);
        step.last = review->finished();
        --announced;
        deliver(generation, std::move(step));
    }
    for (; announced > 0; --announced) rt::mainThreadQueue().dropExpected();
}

void ReviewRunner::deliver(uint64_t generation, Step step) {
    rt::mainThreadQueue().postExpected([handle = stateHandle_, generation, step = std::move(step)] {
        const std::shared_ptr<State> state = handle.lock();
        if (!state || state->generation != generation) return;
        state->apply(step);
    });
}

void ReviewRunner::State::apply(const Step& step) {
    redScores.push_back(step.redScore);
    if (step.move) {
        moves.push_back(*step.move);
        counts[step.move->side].add(step.move->grade);
    }
    if (step.last) running = false;
    // A copy: a callback may cancel this review or start another, which
    // replaces the listener.
    const Listener heard = listener;
    const uint64_t current = generation;
    if (step.move && heard.onMove) heard.onMove(*step.move);
    if (generation == current && heard.onProgress)
        heard.onProgress(static_cast<int>(redScores.size()), total);
    if (generation == current && step.last && heard.onFinished) heard.onFinished();
}
