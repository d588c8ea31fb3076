#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/GameMode.h"
#include "ui/IntrusivePtr.h"
#include "ui/LayerExt.h"

class mlMenuItem;

// A ladder's puzzles on pages of a grid over the map: each cell names its
// position and recorded length, the solved ones are marked, and any solved
// position or the next unsolved one opens (and the picker closes); the ones
// past it are locked.
// Only one page of cells exists, so a ladder of thousands costs a page.
class PuzzlePicker : public LayerExt {
public:
    // Receives the ladder position picked.
    using Open = std::function<void(int32_t ladderIndex)>;

    static IntrusivePtr<PuzzlePicker> create(ChessGameMode mode, Open open);

    ButtonCallback get_callback_by_description(const std::string& description) override;
    void disappearance() override;

    int pageCount() const;
    int currentPage() const { return page_; }
    // The ladder position a cell of the page shows; -1 past the ladder's end.
    int32_t positionOf(int cell) const;

private:
    PuzzlePicker() = default;
    using LayerExt::init;
    bool init(ChessGameMode mode, Open open);
    void findCells();
    void showPage(int page);
    void showCell(mlMenuItem& cell, int32_t position);
    void pick(int cell);
    void turnPage(int by);

    ChessGameMode mode_ = kModeEndGameBasic;
    Open open_;
    std::vector<mlMenuItem*> cells_;
    int page_ = 0;
};
