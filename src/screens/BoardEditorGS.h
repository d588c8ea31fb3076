#pragma once

#include <array>
#include <optional>
#include <string>

#include "game/PlayerSide.h"
#include "game/PositionSetup.h"
#include "screens/BoardGeometry.h"
#include "ui/IntrusivePtr.h"
#include "ui/LayerBlur.h"
#include "ui/LayerExt.h"

class ChessPiece;
class SmartScene;
class Text;
namespace rt {
class Sprite;
class Touch;
}  // namespace rt

// The board editor: the board with a tray of each side's seven pieces
// above and below it. A piece is dragged from the tray onto a point,
// between points, or off the board back to the tray; a tap picks a piece
// up and a second tap puts it down. A position that cannot arise in a game
// is named under the board and cannot be played; beside each tray piece
// stands how many of it the starting set has left; one that can is played
// against the engine with either side, by two players, or analysed.
class BoardEditorGS : public WithBlur<LayerExt> {
public:
    static SmartScene* scene();

    bool init() override;
    ButtonCallback get_callback_by_description(const std::string& description) override;
    // Back to the main menu.
    void disappearance() override;

    const PositionSetup& setup() const { return setup_; }
    const BoardGeometry& geometry() const { return geometry_; }
    // Where the tray shows a piece.
    std::optional<rt::Vec2> trayPosition(char piece) const;

protected:
    BoardEditorGS() = default;

private:
    // A piece in the hand: from the tray (no point) or from the board.
    struct Held {
        char piece = 0;
        std::optional<BoardPoint> from;
    };

    void findBoard();
    void buildTray();
    void listenToTouches();
    bool onTouchBegan(rt::Touch& touch) override;
    void onTouchMoved(rt::Touch& touch) override;
    void onTouchEnded(rt::Touch& touch) override;
    // The piece in hand goes back where it came from.
    void onTouchCancelled(rt::Touch& touch) override;
    void letGo();
    std::optional<Held> pieceAt(rt::Vec2 point) const;
    void drop(const Held& held, rt::Vec2 point);
    void tap(rt::Vec2 point);
    void pick(std::optional<Held> held);
    void changed();
    void showPieces();
    void showTrayCounts();
    void showProblem();
    void showSide();
    void play(PlayerSide human);

    PositionSetup setup_ = PositionSetup::startPosition();
    BoardGeometry geometry_;
    std::array<ChessPiece*, BoardPoint::kCells> boardPieces_{};
    std::array<ChessPiece*, 14> trayPieces_{};
    // How many of each tray piece the starting set still has to give.
    std::array<Text*, 14> trayCounts_{};
    // The middle of each tray's row, from the layout.
    std::optional<rt::Vec2> redTrayMiddle_, blackTrayMiddle_;
    IntrusivePtr<rt::Sprite> pickMarker_;
    IntrusivePtr<ChessPiece> floating_;
    Text* message_ = nullptr;
    // The touch in progress and the piece it took up, if any.
    std::optional<Held> touched_;
    rt::Vec2 touchStart_;
    bool dragging_ = false;
    // A piece picked up by a tap, waiting for the tap that puts it down.
    std::optional<Held> picked_;
};
