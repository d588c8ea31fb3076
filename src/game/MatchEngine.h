#pragma once

// What a game asks of the engine: the verdict on a move and the search for
// a move. Every such call of the game goes through here, so that a rule set
// or other search limits reach every verdict and search by one change.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Interface.h"
#include "engine/ProvenLine.h"

class EngineWorker;

// The verdict on `move` after the start FEN and the history, for the side
// to move then, under the rules the player has chosen.
Verdict judgeMove(const std::string& fen, const std::vector<uint16_t>& history, uint16_t move);

class MatchEngine {
public:
    // Receives the chosen move (0 when there is none) on the main thread.
    using Reply = std::function<void(uint16_t move)>;
    // Receives a search's score, from the side to move, on the main thread.
    using ScoreReply = std::function<void(int score)>;

    virtual ~MatchEngine() = default;
    virtual Verdict judge(const std::string& fen, const std::vector<uint16_t>& history,
                          uint16_t move) = 0;
    // The move for the position after the history: within `reach` the
    // puzzle's proven one (engine/ProvenLine.h), beyond it the search, in
    // about `budgetMs`, at one of the engine's strengths (engine/Level.h).
    // One in hand is cancelled first.
    virtual void search(const std::string& fen, const std::vector<uint16_t>& history, long budgetMs,
                        int level, const ProofReach& reach, Reply reply) = 0;
    // The score of the position after the history by a search at full
    // strength in about `budgetMs`; one in hand is cancelled first.
    virtual void evaluate(const std::string& fen, const std::vector<uint16_t>& history,
                          long budgetMs, ScoreReply reply) = 0;
    // The search in hand never answers.
    virtual void cancel() = 0;
};

// The engine of a real game: verdicts on the main thread, searches on an
// EngineWorker thread started with the first search.
class WorkerMatchEngine : public MatchEngine {
public:
    WorkerMatchEngine();
    ~WorkerMatchEngine() override;

    Verdict judge(const std::string& fen, const std::vector<uint16_t>& history,
                  uint16_t move) override;
    void search(const std::string& fen, const std::vector<uint16_t>& history, long budgetMs,
                int level, const ProofReach& reach, Reply reply) override;
    void evaluate(const std::string& fen, const std::vector<uint16_t>& history, long budgetMs,
                  ScoreReply reply) override;
    void cancel() override;

private:
    std::unique_ptr<EngineWorker> worker_;
};
