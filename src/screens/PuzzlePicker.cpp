#include "screens/PuzzlePicker.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "game/PuzzleProgress.h"
#include "game/SavedGame.h"
#include "runtime/ActionInstant.h"
#include "runtime/Log.h"
#include "screens/PuzzleTexts.h"
#include "ui/AudioEngine.h"
#include "ui/ButtonCallbacks.h"
#include "ui/DialogEntrance.h"
#include "ui/Language.h"
#include "ui/NodePath.h"
#include "ui/Sounds.h"
#include "ui/Text.h"
#include "ui/mlMenuItem.h"

namespace {

constexpr std::string_view kCellCallback = "cb_cell_";
// The most cells a layout's page may hold, "grid/cell0" on.
constexpr int kMostCells = 100;

void setText(rt::Node* root, const char* path, const std::string& text) {
    if (auto* label = dynamic_cast<Text*>(getNodeByPath(root, path))) label->setString(text);
}

// "✓ 5步": solved or not, and the recorded length where there is one.
std::string cellInfo(int32_t mode, int32_t position) {
    const Language& language = Language::shared();
    std::string info = isPuzzleSolved(mode, position) ? language.string("picker_solved") : "";
    const int record = recordedMateMoves(mode, position);
    if (record > 0) {
        if (!info.empty()) info += " ";
        info += language.string("picker_length_pre") + std::to_string(record) +
                language.string("picker_length_post");
    }
    return info;
}

}  // namespace

IntrusivePtr<PuzzlePicker> PuzzlePicker::create(ChessGameMode mode, Open open) {
    IntrusivePtr<PuzzlePicker> layer(new PuzzlePicker);
    if (!layer->init(mode, std::move(open))) return {};
    return layer;
}

bool PuzzlePicker::init(ChessGameMode mode, Open open) {
    if (!LayerExt::init() || ladderSize(mode) == 0) return false;
    mode_ = mode;
    open_ = std::move(open);
    holdInputFor(*this);
    setDisapparanceOnBackButton();
    load("ini/map", "picker.xml");
    findCells();
    if (cells_.empty()) {
        rt::log("the puzzle picker's layout has no cells");
        return false;
    }
    setText(this, "ladder", ladderProgressText(mode_));
    // The page of the next position to solve.
    showPage(ladderIndexOf(mode_) / static_cast<int>(cells_.size()));
    if (!runEvent("appearance")) dropIn(*this);
    return true;
}

void PuzzlePicker::findCells() {
    for (int i = 0; i < kMostCells; ++i) {
        auto* cell =
            dynamic_cast<mlMenuItem*>(getNodeByPath(this, "grid/cell" + std::to_string(i)));
        if (!cell) break;
        cells_.push_back(cell);
    }
}

int PuzzlePicker::pageCount() const {
    const int perPage = std::max<int>(1, static_cast<int>(cells_.size()));
    return (ladderSize(mode_) + perPage - 1) / perPage;
}

int32_t PuzzlePicker::positionOf(int cell) const {
    const int32_t position = page_ * static_cast<int>(cells_.size()) + cell;
    return cell >= 0 && cell < static_cast<int>(cells_.size()) && position < ladderSize(mode_)
               ? position
               : -1;
}

void PuzzlePicker::showPage(int page) {
    page_ = std::clamp(page, 0, pageCount() - 1);
    for (size_t i = 0; i < cells_.size(); ++i)
        showCell(*cells_[i], positionOf(static_cast<int>(i)));
    setText(this, "page", std::to_string(page_ + 1) + " / " + std::to_string(pageCount()));
}

void PuzzlePicker::showCell(mlMenuItem& cell, int32_t position) {
    cell.setVisible(position >= 0);
    if (position < 0) return;
    cell.setText(std::to_string(position + 1));
    cell.setEnabled(isPuzzleOpen(mode_, position));
    setText(&cell, "info", cellInfo(mode_, position));
}

ButtonCallback PuzzlePicker::get_callback_by_description(const std::string& description) {
    if (description.rfind(kCellCallback, 0) == 0) {
        int cell = -1;
        const char* digits = description.c_str() + kCellCallback.size();
        std::from_chars(digits, description.c_str() + description.size(), cell);
        return [this, cell](rt::Ref*) { pick(cell); };
    }
    return callbackFromActions(description,
                               {
                                   {"cb_prev", [this] { turnPage(-1); }},
                                   {"cb_next", [this] { turnPage(1); }},
                                   {"cb_close",
                                    [this] {
                                        AudioEngine::shared().playEffect2(sounds::kButton);
                                        disappearance();
                                    }},
                               });
}

void PuzzlePicker::turnPage(int by) {
    AudioEngine::shared().playEffect2(sounds::kButton);
    showPage(page_ + by);
}

void PuzzlePicker::pick(int cell) {
    const int32_t position = positionOf(cell);
    if (position < 0 || !isPuzzleOpen(mode_, position)) return;
    AudioEngine::shared().playEffect2(sounds::kButton);
    // The map under the game that follows shows no stale marks.
    disappearance();
    if (open_) open_(position);
}

void PuzzlePicker::disappearance() {
    // Leaving on the next frame keeps the back key that closed the picker
    // from also reaching the map.
    runAction(rt::CallFunc::create([this] {
        IntrusivePtr<PuzzlePicker> keep(this);
        removeFromParent();
    }));
}
