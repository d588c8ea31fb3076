#include "game/MatchEngine.h"

#include "game/EngineWorker.h"
#include "game/RuleChoice.h"

Verdict judgeMove(const std::string& fen, const std::vector<uint16_t>& history, uint16_t move) {
    return CE_MakeMove(reinterpret_cast<const unsigned char*>(fen.c_str()), history.data(),
                       static_cast<int>(history.size()), move, chosenRules());
}

WorkerMatchEngine::WorkerMatchEngine() = default;
WorkerMatchEngine::~WorkerMatchEngine() = default;

Verdict WorkerMatchEngine::judge(const std::string& fen, const std::vector<uint16_t>& history,
                                 uint16_t move) {
    return judgeMove(fen, history, move);
}

void WorkerMatchEngine::search(const std::string& fen, const std::vector<uint16_t>& history,
                               long budgetMs, int level, const ProofReach& reach, Reply reply) {
    if (!worker_) worker_ = std::make_unique<EngineWorker>();
    worker_->search(fen.c_str(), history.data(), static_cast<int>(history.size()), budgetMs,
                    std::move(reply), level, reach);
}

void WorkerMatchEngine::evaluate(const std::string& fen, const std::vector<uint16_t>& history,
                                 long budgetMs, ScoreReply reply) {
    if (!worker_) worker_ = std::make_unique<EngineWorker>();
    worker_->evaluate(fen.c_str(), history.data(), static_cast<int>(history.size()), budgetMs,
                      std::move(reply));
}

void WorkerMatchEngine::cancel() {
    if (worker_) worker_->cancel();
}
