#pragma once

// Exhaustive proof of a forced win for red: a depth-first search of every
// black defence, bounded by a number of red moves, with a transposition table.
// A black side left without a legal move, mated or stalemated, has lost.
//
// The search counts its nodes against a budget so that an unproven position
// costs a known amount of work and every answer is the same on every machine:
// the answer never depends on time or on what was searched before.

#include <atomic>
#include <cstdint>
#include <vector>

class CCGameData;

enum class MateScope : uint8_t {
    // Every red move is considered: a proven length is the shortest mate.
    AllMoves,
    // Only red moves that give check: the proof of a continuous-check puzzle.
    ChecksOnly,
};

enum class Proof : uint8_t { Mate, NoMate, Unknown };

struct MateResult {
    Proof proof = Proof::Unknown;
    int redMoves = 0;  // the mate length when proof is Mate
};

class MateProver {
public:
    explicit MateProver(int hashBits = 20);

    // Whether red, to move, forces a win within `redMoves` red moves.
    // Unknown when the node budget ran out first.
    Proof prove(CCGameData& pos, int redMoves, MateScope scope, uint64_t nodeBudget);

    // Whether red's move `move` wins within `redMoves` red moves, itself
    // included. NoMate also when the move is not legal.
    Proof proveMove(CCGameData& pos, uint16_t move, int redMoves, MateScope scope,
                    uint64_t nodeBudget);

    // The winning move of the last proof that found a mate; 0 after any other.
    uint16_t winningMove() const { return winningMove_; }

    // The least length from `fromMoves` up to `maxRedMoves` that red forces a
    // win within, by iterative deepening. NoMate means none up to maxRedMoves;
    // every length below `fromMoves` is taken as already refuted.
    MateResult shortestMate(CCGameData& pos, int fromMoves, int maxRedMoves, MateScope scope,
                            uint64_t nodeBudget);

    // Forgets every stored result, so that the next proof depends on nothing
    // searched before it.
    void forget() { ++stamp_; }

    uint64_t nodes() const { return nodes_; }

    // Set from any thread to end the proof in hand: it is then Unknown, as
    // when its budget runs out. Null (the default) for no flag.
    void setStopFlag(const std::atomic<bool>* stop) { stop_ = stop; }

    // Caps the nodes of all proofs from now on, together, at `nodes`: a proof
    // that would pass the cap is Unknown. No cap is set at first.
    void capTotalNodes(uint64_t nodes) { ceiling_ = spent_ + nodes; }

private:
    struct Entry {
        uint64_t lock = 0;
        uint32_t stamp = 0;
        uint16_t bestMove = 0;
        uint8_t winWithin = 0;   // red wins within this many moves (0: not known)
        uint8_t failWithin = 0;  // red does not win within this many moves
    };

    bool redWins(CCGameData& pos, int redMoves);
    bool blackLoses(CCGameData& pos, int redMoves);
    void start(MateScope scope, uint64_t nodeBudget);
    Entry& entryFor(const CCGameData& pos);
    uint64_t lockFor(const CCGameData& pos) const;

    std::vector<Entry> table_;
    uint64_t mask_;
    uint32_t stamp_ = 1;
    MateScope scope_ = MateScope::AllMoves;
    uint64_t nodes_ = 0;
    uint64_t budget_ = 0;
    bool outOfBudget_ = false;
    uint16_t winningMove_ = 0;
    uint64_t spent_ = 0;
    uint64_t ceiling_ = UINT64_MAX;
    const std::atomic<bool>* stop_ = nullptr;
};
