#pragma once

// The engine of a game under test: the real verdicts, unless one is forced
// for the next judged move, and searches that answer only when the test
// says so, with the move it chooses, so that a late reply of an earlier
// search can be delivered on purpose.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/MatchEngine.h"

class ScriptedMatchEngine : public MatchEngine {
public:
    struct Search {
        std::string fen;
        std::vector<uint16_t> history;
        int level;
        ProofReach reach;
        Reply reply;
    };

    Verdict judge(const std::string& fen, const std::vector<uint16_t>& history,
                  uint16_t move) override {
        if (forced) {
            const Verdict verdict = *forced;
            forced.reset();
            return verdict;
        }
        return always ? *always : judgeMove(fen, history, move);
    }
    void search(const std::string& fen, const std::vector<uint16_t>& history, long, int level,
                const ProofReach& reach, Reply reply) override {
        searches.push_back({fen, history, level, reach, std::move(reply)});
    }
    void evaluate(const std::string& fen, const std::vector<uint16_t>& history, long,
                  ScoreReply reply) override {
        evaluations.push_back({fen, history, std::move(reply)});
    }
    void cancel() override { ++cancels; }

    // Answers the search made `back` searches ago (0: the last one).
    void answer(uint16_t move, size_t back = 0) {
        const Search& asked = searches.at(searches.size() - 1 - back);
        asked.reply(move);
    }

    // Answers the last evaluation with `score`, from the side to move.
    void answerScore(int score) { evaluations.back().reply(score); }

    struct Evaluation {
        std::string fen;
        std::vector<uint16_t> history;
        ScoreReply reply;
    };
    std::vector<Evaluation> evaluations;
    std::optional<Verdict> forced;  // the next verdict only
    std::optional<Verdict> always;  // every verdict after the forced one
    std::vector<Search> searches;
    int cancels = 0;
};
