#pragma once

#include <optional>

#include "game/BoardPoint.h"
#include "runtime/Geometry.h"

// Where the 90 points of the board lie over the board picture, in points of
// the design area (y grows upward): the cell pitch is the piece picture's
// size stretched by 3.8 % across and 8 % down. Turned, the board is seen
// from black's side: each point lies where the point opposite it through
// the centre lies unturned, so black's home is at the bottom and its file 1
// on its right. The picture itself is symmetric but for the river's words,
// which stay upright.
struct BoardGeometry {
    rt::Vec2 leftTop;
    rt::Size size;
    float cellWidth = 0, cellHeight = 0;
    float halfPieceWidth = 0, halfPieceHeight = 0;
    bool turned = false;

    // The board picture's top-left corner and size, with the piece sheet's
    // measured pieces.
    static BoardGeometry of(rt::Vec2 leftTop, rt::Size size);

    rt::Vec2 centre(BoardPoint point) const;
    // The point whose cell holds a screen point; none above or below the
    // picture or beside the nine files.
    std::optional<BoardPoint> pointAt(rt::Vec2 screen) const;
};
