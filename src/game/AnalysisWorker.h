#pragma once

// The analysis board's search, on a thread of its own: the engine's best
// lines of one position, deepening until the position changes or the board
// is left, each new line handed to the main thread as it is found.
//
// As with the game's searches, the thread alone owns its engine and
// position, every request carries a generation and an older generation's
// news is dropped on the main thread. The first news that has every line
// to kFirstDepth (or the end of a shorter search) is an expected task, so a
// headless frame sees lines on the frame after the position was set; the
// news after it arrives when it is ready: every new line, and between
// lines the nodes searched so far, at least every kQuietNewsMs.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/RuleSet.h"
#include "game/AnalysisLines.h"
#include "game/NewestRequest.h"

class CCEngine;
class CCGameData;

struct AnalysisNews {
    std::vector<EngineLine> lines;
    int depth = 0;
    uint64_t nodes = 0;
    int64_t elapsedMs = 0;
    // The search ended: its depth limit, its time, or no legal move.
    bool finished = false;
};

class AnalysisWorker {
public:
    using Listener = std::function<void(const AnalysisNews&)>;

    // Every line to this depth comes with the expected news.
    static constexpr int kFirstDepth = 5;
    // An idle board stops searching after this long, or at the engine's
    // deepest iteration.
    static constexpr long kLongestSearchMs = 120000;
    // Between two lines, news of the nodes searched comes this often.
    static constexpr int64_t kQuietNewsMs = 500;

    AnalysisWorker();
    ~AnalysisWorker();
    AnalysisWorker(const AnalysisWorker&) = delete;
    AnalysisWorker& operator=(const AnalysisWorker&) = delete;

    // Starts on the position after moves, ending the search in hand.
    void analyse(const std::string& fen, const std::vector<uint16_t>& moves, RuleSet rules,
                 Listener listener);
    // Ends the search in hand; nothing more of it is heard.
    void stop();
    // From analyse() until its search finished or was stopped.
    bool isSearching() const { return static_cast<bool>(delivery_->listener); }

private:
    struct Request {
        std::string fen;
        std::vector<uint16_t> moves;
        RuleSet rules = RuleSet::Game;
        uint64_t generation = 0;
    };
    struct Delivery {
        uint64_t generation = 0;
        Listener listener;
    };

    void run();
    void search(const Request& request, CCEngine& engine, CCGameData& position);
    void deliver(uint64_t generation, AnalysisNews news, bool expected);

    std::shared_ptr<Delivery> delivery_ = std::make_shared<Delivery>();
    const std::weak_ptr<Delivery> deliveryHandle_ = delivery_;

    NewestRequest<Request> requests_;
    std::thread thread_;
};
