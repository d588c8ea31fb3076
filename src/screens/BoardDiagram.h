#pragma once

// A board that shows a position without playing it: the board picture, the
// pieces, the last move's marks, a selection with its legal destinations
// dotted, and arrows. The review draws it small beside its list; the
// analysis board draws it full size and turns taps on it into moves. Its
// space is the picture's, from (0, 0) at the lower left, so it scales as
// one node.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/BoardPoint.h"
#include "runtime/Node.h"
#include "screens/BoardArrow.h"
#include "screens/BoardGeometry.h"

namespace rt {
class Sprite;
}

class BoardDiagram : public rt::Node {
public:
    struct Arrow {
        uint16_t move = 0;
        rt::Color4B color;
    };

    // Null when the board picture is missing.
    static BoardDiagram* create();

    // Seen from black's side (BoardGeometry::turned), for the positions
    // shown from then on.
    void setTurned(bool turned) { geometry_.turned = turned; }
    // The position after the moves; the last of them marked.
    void showPosition(const std::string& fen, const std::vector<uint16_t>& moves);
    char pieceAt(BoardPoint point) const { return board_[point.square()]; }
    // The selected point with its legal destinations dotted, or none.
    void select(std::optional<BoardPoint> point);
    std::optional<BoardPoint> selected() const { return selected_; }
    // The destinations dotted now, as moves from the selection.
    const std::vector<uint16_t>& dottedMoves() const { return dotted_; }
    void showArrows(const std::vector<Arrow>& arrows);
    // A diagram drawn small wants arrows broader than the board's own.
    void setArrowShape(BoardArrow::Shape shape) { arrowShape_ = shape; }
    const std::vector<Arrow>& arrows() const { return arrows_; }

    // The point under a position of the diagram's own space.
    std::optional<BoardPoint> pointAt(rt::Vec2 local) const { return geometry_.pointAt(local); }
    rt::Vec2 placeOf(BoardPoint point) const { return geometry_.centre(point); }

private:
    BoardDiagram() = default;
    bool init();
    void clearLayer(std::vector<rt::Node*>& nodes);
    rt::Sprite* addFrame(const char* frame, BoardPoint point, int z);

    BoardGeometry geometry_;
    std::string fen_;
    std::vector<uint16_t> moves_;
    unsigned char board_[256] = {};
    std::optional<BoardPoint> selected_;
    std::vector<uint16_t> dotted_;
    std::vector<Arrow> arrows_;
    BoardArrow::Shape arrowShape_;
    std::vector<rt::Node*> pieceNodes_, markNodes_, dotNodes_, arrowNodes_;
};
