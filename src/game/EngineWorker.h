#pragma once

// The game's searches, on a thread of their own, so that the board keeps
// drawing and the clocks keep counting while the engine thinks.
//
// The handover: search() copies the game (start FEN, moves, budget) into a
// request under the worker's lock; from then on only the worker thread
// touches its engine and position, which no other code can reach. The move
// comes back as an expected task on rt::mainThreadQueue() and is handed to
// the reply on the main thread, unless the search was cancelled or
// replaced in the meantime: every request carries a generation, and a reply
// of an older generation is dropped. Only one search runs at a time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Level.h"
#include "engine/ProvenLine.h"
#include "engine/RuleSet.h"
#include "game/NewestRequest.h"

class CCEngine;
class CCGameData;

class EngineWorker {
public:
    // Receives the chosen move (0 when there is none) on the main thread.
    using Reply = std::function<void(uint16_t move)>;
    // Receives the search's score of the position, from the side to move.
    using ScoreReply = std::function<void(int score)>;

    EngineWorker();
    // Cancels the search in hand and waits for the thread to end.
    ~EngineWorker();
    EngineWorker(const EngineWorker&) = delete;
    EngineWorker& operator=(const EngineWorker&) = delete;

    // Starts a search of the position after `moves`, cancelling one in hand,
    // under the rules the player has chosen; level: one of the engine's
    // strengths (engine/Level.h). Within `reach` the move is the puzzle's
    // proven one (engine/ProvenLine.h) and the search runs only beyond it.
    void search(const char* fen, const uint16_t* moves, int count, long budgetMs, Reply reply,
                int level = FULL_STRENGTH, ProofReach reach = {});
    // The same search at full strength, answered with its score instead of
    // its move.
    void evaluate(const char* fen, const uint16_t* moves, int count, long budgetMs,
                  ScoreReply reply);
    // Stops the search in hand at once; its reply never comes.
    void cancel();
    // From search() until its reply has been handed over or cancelled.
    bool isThinking() const;

private:
    struct Request {
        std::string fen;
        std::vector<uint16_t> moves;
        long budgetMs = 0;
        RuleSet rules = RuleSet::Game;
        int level = FULL_STRENGTH;
        ProofReach reach;
        uint64_t generation = 0;
    };
    struct Answer {
        uint16_t move = 0;
        int score = 0;  // of an engine's search; 0 for a proven move
    };
    using AnswerReply = std::function<void(const Answer&)>;
    // Main-thread side: the generation that may still answer, and its reply.
    struct Delivery {
        uint64_t generation = 0;
        AnswerReply reply;
    };

    void ask(Request request, AnswerReply reply);
    void run();
    Answer chooseMove(const Request& request);
    void deliver(uint64_t generation, Answer answer);

    std::shared_ptr<Delivery> delivery_ = std::make_shared<Delivery>();
    const std::weak_ptr<Delivery> deliveryHandle_ = delivery_;

    NewestRequest<Request> requests_;
    // Used by the worker thread only, allocated with its first proof.
    std::unique_ptr<CCEngine> engine_;
    std::unique_ptr<CCGameData> position_;
    std::unique_ptr<MateProver> prover_;
    std::thread thread_;
};
