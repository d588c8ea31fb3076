#pragma once

// The review of a finished game over its result (or over the library): the engine searches every
// position on a thread of its own (a progress bar meanwhile; closing the
// layer ends it), then every move is listed with its grade as a coloured
// mark, each side's weak moves are counted, and the evaluation is drawn as
// a curve. One move is selected at a time (the first mistake of the game
// when the review ends, a tap on the curve, or prev and next): the move
// played beside the engine's better one and its line, in the pack's
// notation, and both as arrows on a small board of the position. Once the
// review is whole, "Analyse" opens the analysis board there. Free: it only looks back at a game
// already booked.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/MoveNames.h"
#include "game/ReviewRunner.h"
#include "ui/IntrusivePtr.h"
#include "ui/LayerExt.h"

class BoardDiagram;
class Match;
class ColorBox;
class ReviewCurveView;
class Text;
namespace rt {
class Touch;
}

class ReviewLayer : public LayerExt {
public:
    static IntrusivePtr<ReviewLayer> create(const Match& game);
    // A game from its start and moves, such as one of the library.
    static IntrusivePtr<ReviewLayer> create(const std::string& fen,
                                            const std::vector<uint16_t>& moves, bool fromBlack);

    ButtonCallback get_callback_by_description(const std::string& description) override;
    void disappearance() override;
    void onExit() override;

    const ReviewRunner& review() const { return runner; }
    // 0 before any move is graded, else the ply of the selected move.
    int selectedPly() const { return selected; }
    const ReviewedMove* selectedMove() const;
    // The board before the selected move, with its arrows; null without the picture.
    const BoardDiagram* board() const { return diagram; }
    void selectPly(int ply);

private:
    ReviewLayer() = default;
    using LayerExt::init;
    bool init(const std::string& startFen, const std::vector<uint16_t>& gameMoves);
    // The player played black: the boards are seen from black's side.
    bool fromBlack_ = false;
    void listenToTouches();
    bool onCurveTouched(rt::Touch& touch);
    void startReview();
    void showProgress(int analysed, int total);
    void showReview();
    void showList();
    void showSelection();
    void showBoard(const ReviewedMove* reviewed);
    void setText(const char* path, const std::string& text);
    void setVisibleAt(const char* path, bool visible);
    std::string moveName(int ply, uint16_t move) const;
    std::string lineText(const ReviewedMove& reviewed) const;

    void cb_close(rt::Ref* sender);
    void cb_prev(rt::Ref* sender);
    void cb_next(rt::Ref* sender);
    void cb_analysis(rt::Ref* sender);

    std::string fen;
    std::vector<uint16_t> moves;
    bool wxf = false;
    std::vector<MoveNames> gameNames;
    ReviewRunner runner;
    ReviewCurveView* curve = nullptr;
    BoardDiagram* diagram = nullptr;
    ColorBox* barFill = nullptr;
    std::vector<ColorBox*> markBoxes;
    std::vector<Text*> rowLabels;
    std::vector<Text*> gradeLabels;
    int selected = 0;
};
