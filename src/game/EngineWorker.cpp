#include "game/EngineWorker.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/GameData.h"
#include "engine/Interface.h"
#include "engine/Level.h"
#include "engine/MateProver.h"
#include "engine/SearchLimits.h"
#include "engine/Static.h"
#include "game/RuleChoice.h"
#include "runtime/TaskQueue.h"
#include "runtime/ThreadName.h"

namespace {

// The weaker levels' variety comes from the game itself: another game
// brings other choices, while one game replayed (a resumed game, a fault
// test's runs) meets the same ones.
uint32_t gameSeed(const std::string& fen, const std::vector<uint16_t>& moves) {
    uint32_t hash = 2166136261u;
    const auto mix = [&hash](uint32_t value) { hash = (hash ^ value) * 16777619u; };
    for (const char ch : fen) mix(static_cast<unsigned char>(ch));
    for (const uint16_t move : moves) mix(move);
    return hash;
}

}  // namespace

EngineWorker::EngineWorker()
    : thread_([this] {
          rt::nameThisThread("xq-engine");
          run();
      }) {}

EngineWorker::~EngineWorker() {
    requests_.quit();
    thread_.join();
}

void EngineWorker::search(const char* fen, const uint16_t* moves, int count, long budgetMs,
                          Reply reply, int level, ProofReach reach) {
    Request request;
    request.fen = fen ? fen : CCStatic::DEFAULT_FEN;
    if (moves != nullptr && count > 0) request.moves.assign(moves, moves + count);
    request.budgetMs = budgetMs;
    request.level = level;
    request.reach = reach;
    ask(std::move(request),
        [reply = std::move(reply)](const Answer& answer) { reply(answer.move); });
}

void EngineWorker::evaluate(const char* fen, const uint16_t* moves, int count, long budgetMs,
                            ScoreReply reply) {
    Request request;
    request.fen = fen ? fen : CCStatic::DEFAULT_FEN;
    if (moves != nullptr && count > 0) request.moves.assign(moves, moves + count);
    request.budgetMs = budgetMs;
    ask(std::move(request),
        [reply = std::move(reply)](const Answer& answer) { reply(answer.score); });
}

void EngineWorker::ask(Request request, AnswerReply reply) {
    cancel();
    request.rules = chosenRules();
    request.generation = delivery_->generation;
    delivery_->reply = std::move(reply);
    requests_.put(std::move(request));
}

void EngineWorker::cancel() {
    ++delivery_->generation;
    delivery_->reply = nullptr;
    requests_.stop();
}

bool EngineWorker::isThinking() const {
    return static_cast<bool>(delivery_->reply);
}

void EngineWorker::run() {
    // Allocated here and used nowhere else: the tables belong to this thread.
    engine_ = std::make_unique<CCEngine>();
    position_ = std::make_unique<CCGameData>();
    while (const std::optional<Request> request = requests_.next())
        deliver(request->generation, chooseMove(*request));
}

EngineWorker::Answer EngineWorker::chooseMove(const Request& request) {
    const auto fen = reinterpret_cast<const unsigned char*>(request.fen.c_str());
    const int count = static_cast<int>(request.moves.size());
    const auto engineMove = [&] {
        SearchLimits limits =
            levelLimits(request.level, request.budgetMs, gameSeed(request.fen, request.moves));
        limits.stop = requests_.stopFlag();
        limits.rules = request.rules;
        return static_cast<uint16_t>(
            CE_BestMoveOn(*engine_, *position_, fen, request.moves.data(), count, limits));
    };
    if (request.reach.redMoves <= 0) {
        const uint16_t move = engineMove();
        return {move, engine_->lastRootScore()};
    }
    // The tables of the proofs, 4 MB, only for a game that asks for them.
    if (!prover_) {
        prover_ = std::make_unique<MateProver>(kPuzzleProofHashBits);
        prover_->setStopFlag(requests_.stopFlag());
    }
    position_->setupNew(CE_PositionFen(fen, request.moves.data(), count).c_str());
    return {provenOrEngineMove(*prover_, *position_, request.reach, engineMove), 0};
}

void EngineWorker::deliver(uint64_t generation, Answer answer) {
    rt::mainThreadQueue().postExpected([handle = deliveryHandle_, generation, answer] {
        const std::shared_ptr<Delivery> delivery = handle.lock();
        if (!delivery || delivery->generation != generation || !delivery->reply) return;
        AnswerReply reply = std::move(delivery->reply);
        delivery->reply = nullptr;
        reply(answer);
    });
}
