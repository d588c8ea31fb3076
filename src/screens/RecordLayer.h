#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/IntrusivePtr.h"
#include "ui/LayerExt.h"

class Match;
class Text;

// The game record over the board: the moves in numbered pairs, in Chinese
// notation (WXF with the English pack), a page at a time, the last page
// first. "Copy" puts the game as a PGN text on the clipboard and keeps the
// same text as a file in the player's data folder; "Analyse" opens the
// analysis board on the game as it stands.
class RecordLayer : public LayerExt {
public:
    // `eventName` is the PGN's event, the title of the game's mode.
    static IntrusivePtr<RecordLayer> create(const Match& game, const std::string& eventName);

    ButtonCallback get_callback_by_description(const std::string& description) override;
    void disappearance() override;

    int pageCount() const;
    int currentPage() const { return page; }

private:
    RecordLayer() = default;
    using LayerExt::init;
    bool init(const Match& game, const std::string& eventName);
    void showPage(int index);
    void setText(const char* path, const std::string& text);

    void cb_copy(rt::Ref* sender);
    void cb_close(rt::Ref* sender);
    void cb_analysis(rt::Ref* sender);
    void cb_prev(rt::Ref* sender);
    void cb_next(rt::Ref* sender);

    std::vector<std::string> lines;
    std::string pgn;
    std::string fen;
    std::vector<uint16_t> moves;
    bool fromBlack = false;
    int page = 0;
};
