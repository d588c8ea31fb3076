#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/RecordReading.h"
#include "game/GameLibrary.h"
#include "ui/IntrusivePtr.h"
#include "ui/LayerBlur.h"
#include "ui/LayerExt.h"

namespace rt {
struct ClipboardRead;
}

class ScrollMenu;
class SmartScene;
class Text;

// The library of games: every kept game in a scrolling list, the newest
// first, with its date, mode, side, result and rules; the one tapped is
// shown below with what can be done with it (replay, play on, review,
// delete after asking, export as PGN). Records come in by pasting or as a
// file (dropped on the window, or chosen in the system's picker where
// there is one); a record that does not replay names its first bad move
// and nothing is kept.
class LibraryGS : public WithBlur<LayerExt> {
public:
    static SmartScene* scene();

    bool init() override;
    ButtonCallback get_callback_by_description(const std::string& description) override;
    void onEnter() override;
    void onExit() override;
    // Back to the main menu.
    void disappearance() override;

    const std::vector<LibraryGame>& games() const { return games_; }
    std::optional<int32_t> selectedId() const { return selected_; }
    // The list's line of a game.
    static std::string rowText(const LibraryGame& game);

protected:
    LibraryGS() = default;

private:
    void refresh();
    void showRows();
    void markSelectedRow();
    void showDetail();
    void select(int32_t id);
    void say(const std::string& text);
    void importText(const std::string& text);
    void importFile(const std::string& path);
    const LibraryGame* selectedGame() const;
    void paste();
    void importPasted(const rt::ClipboardRead& read);
    void openFile();
    void playOn();
    void review();
    void askToDelete();
    void exportGame();

    ScrollMenu* list_ = nullptr;
    // Each row's text by its game's id.
    std::vector<std::pair<int32_t, Text*>> rowTexts_;
    std::vector<LibraryGame> games_;
    std::optional<int32_t> selected_;
};

// The player's line for a record that does not replay: the bad move's
// number and text, or the start that cannot be read.
std::string recordProblemText(const RecordProblem& problem);
