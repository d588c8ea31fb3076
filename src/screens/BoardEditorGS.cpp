#include "screens/BoardEditorGS.h"

#include <algorithm>
#include <cmath>

#include "game/GameMode.h"
#include "game/GameStart.h"
#include "runtime/Director.h"
#include "runtime/EventDispatcher.h"
#include "runtime/EventListener.h"
#include "runtime/Touch.h"
#include "screens/AbandonQuestion.h"
#include "screens/AnalysisEntry.h"
#include "screens/ChessPiece.h"
#include "screens/Navigation.h"
#include "ui/AudioEngine.h"
#include "ui/ButtonCallbacks.h"
#include "ui/Language.h"
#include "ui/NodePath.h"
#include "ui/SmartScene.h"
#include "ui/Sounds.h"
#include "ui/Text.h"
#include "ui/mlMenuItem.h"

namespace {

// Each side's seven kinds, in the tray's order from the left.
constexpr char kRedTray[] = "KABNRCP";
constexpr char kBlackTray[] = "kabnrcp";
constexpr int kTrayKinds = 7;
constexpr float kTrayPitch = 72;
// Further than this from where it went down, a finger drags what it holds.
constexpr float kDragDistance = 12;
constexpr int kFloatingZ = 50;
// A tray piece's count, at its lower right.
constexpr rt::Vec2 kCountOffset{24, -20};
const rt::Color4B kCountInk{242, 193, 78, 255};
const rt::Color4B kCountOutline{58, 18, 12, 255};
// The starting set of one side, in the tray's order.
constexpr int kStartingSet[] = {1, 2, 2, 2, 2, 2, 5};

const char* faultKey(PositionFault fault) {
    switch (fault) {
        case PositionFault::None:
            return "editor_ready";
        case PositionFault::NoKing:
            return "editor_no_king";
        case PositionFault::TwoKings:
            return "editor_two_kings";
        case PositionFault::TooManyPieces:
            return "editor_too_many";
        case PositionFault::PieceOffItsPoints:
            return "editor_off_points";
        case PositionFault::KingsFacing:
            return "editor_kings_facing";
        case PositionFault::SideNotToMoveInCheck:
            return "editor_in_check";
    }
    return "editor_ready";
}

void playClick() {
    AudioEngine::shared().playEffect2(sounds::kButton);
}

float distance(rt::Vec2 a, rt::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

SmartScene* BoardEditorGS::scene() {
    IntrusivePtr<BoardEditorGS> layer(new BoardEditorGS);
    layer->init();
    SmartScene* scene = SmartScene::create(layer.get());
    scene->setName("editor");
    return scene;
}

bool BoardEditorGS::init() {
    if (!LayerExt::init()) return false;
    setDisapparanceOnBackButton();
    load("ini/editor", "editorlayer.xml");
    message_ = dynamic_cast<Text*>(getNodeByPath(this, "message"));
    findBoard();
    buildTray();
    pickMarker_ = rt::Sprite::createWithSpriteFrameName(kPieceSelect);
    if (!pickMarker_) pickMarker_ = rt::Sprite::create();
    pickMarker_->setVisible(false);
    addChild(pickMarker_.get(), kFloatingZ - 1);
    listenToTouches();
    changed();
    return true;
}

// The points lie over the board picture as on the game scene.
void BoardEditorGS::findBoard() {
    auto* board = dynamic_cast<rt::Sprite*>(getNodeByPath(this, "board"));
    if (!board) return;
    const rt::Size size = board->contentSize();
    const rt::Vec2 centre = board->position();
    geometry_ = BoardGeometry::of(
        {centre.x - size.width * 0.5f + 5.0f, centre.y + size.height * 0.5f - 5.0f}, size);
}

std::optional<rt::Vec2> BoardEditorGS::trayPosition(char piece) const {
    const bool red = piece >= 'A' && piece <= 'Z';
    const char* kinds = red ? kRedTray : kBlackTray;
    const std::optional<rt::Vec2>& middle = red ? redTrayMiddle_ : blackTrayMiddle_;
    if (!middle) return std::nullopt;
    for (int i = 0; i < kTrayKinds; ++i)
        if (kinds[i] == piece)
            return rt::Vec2{middle->x + kTrayPitch * static_cast<float>(i - kTrayKinds / 2),
                            middle->y};
    return std::nullopt;
}

void BoardEditorGS::buildTray() {
    if (const rt::Node* row = getNodeByPath(this, "redtray")) redTrayMiddle_ = row->position();
    if (const rt::Node* row = getNodeByPath(this, "blacktray")) blackTrayMiddle_ = row->position();
    for (int i = 0; i < 2 * kTrayKinds; ++i) {
        const char piece = i < kTrayKinds ? kRedTray[i] : kBlackTray[i - kTrayKinds];
        const std::optional<rt::Vec2> at = trayPosition(piece);
        if (!at) continue;
        IntrusivePtr<ChessPiece> sprite = ChessPiece::createChess(piece);
        sprite->setPosition(*at);
        addChild(sprite.get(), 1);
        trayPieces_[i] = sprite.get();
        Text* count = Text::create();
        count->setTTFFontName("fonts/sans-bold.ttf");
        count->setFontSize(18);
        count->setTextColor(kCountInk);
        count->enableOutline(kCountOutline, 2);
        count->setPosition(*at + kCountOffset);
        addChild(count, 3);
        trayCounts_[i] = count;
    }
}

void BoardEditorGS::showTrayCounts() {
    for (int i = 0; i < 2 * kTrayKinds; ++i) {
        if (!trayCounts_[i]) continue;
        const char piece = i < kTrayKinds ? kRedTray[i] : kBlackTray[i - kTrayKinds];
        int placed = 0;
        for (int cell = 0; cell < BoardPoint::kCells; ++cell)
            if (setup_.pieceAt(*BoardPoint::ofCell(cell)) == piece) ++placed;
        trayCounts_[i]->setString(
            std::to_string(std::max(0, kStartingSet[i % kTrayKinds] - placed)));
    }
}

void BoardEditorGS::listenToTouches() {
    auto* listener = rt::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](rt::Touch& touch) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](rt::Touch& touch) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](rt::Touch& touch) { onTouchEnded(touch); };
    listener->onTouchCancelled = [this](rt::Touch& touch) { onTouchCancelled(touch); };
    rt::director().eventDispatcher().addListenerWithSceneGraphPriority(listener, this);
}

std::optional<BoardEditorGS::Held> BoardEditorGS::pieceAt(rt::Vec2 point) const {
    for (const ChessPiece* sprite : trayPieces_) {
        if (!sprite) continue;
        if (std::abs(point.x - sprite->position().x) <= geometry_.halfPieceWidth &&
            std::abs(point.y - sprite->position().y) <= geometry_.halfPieceHeight)
            return Held{static_cast<char>(sprite->getPcType()), std::nullopt};
    }
    const std::optional<BoardPoint> cell = geometry_.pointAt(point);
    if (cell && setup_.pieceAt(*cell) != 0) return Held{setup_.pieceAt(*cell), cell};
    return std::nullopt;
}

bool BoardEditorGS::onTouchBegan(rt::Touch& touch) {
    touched_ = pieceAt(touch.location());
    touchStart_ = touch.location();
    dragging_ = false;
    return true;
}

void BoardEditorGS::onTouchMoved(rt::Touch& touch) {
    if (!touched_) return;
    if (!dragging_ && distance(touch.location(), touchStart_) < kDragDistance) return;
    if (!dragging_) {
        dragging_ = true;
        pick(std::nullopt);
        floating_ = ChessPiece::createChess(touched_->piece);
        addChild(floating_.get(), kFloatingZ);
        if (touched_->from)
            if (ChessPiece* left = boardPieces_[touched_->from->cell()]) left->setVisible(false);
    }
    floating_->setPosition(touch.location());
}

void BoardEditorGS::onTouchEnded(rt::Touch& touch) {
    const std::optional<Held> held = touched_;
    const bool dragged = dragging_;
    letGo();
    if (dragged && held)
        drop(*held, touch.location());
    else
        tap(touch.location());
}

void BoardEditorGS::onTouchCancelled(rt::Touch&) {
    letGo();
    showPieces();
}

void BoardEditorGS::letGo() {
    if (floating_) {
        floating_->removeFromParent();
        floating_ = nullptr;
    }
    touched_.reset();
    dragging_ = false;
}

// Dropped on a point it goes there; dropped anywhere else a piece of the
// board goes back to the tray.
void BoardEditorGS::drop(const Held& held, rt::Vec2 point) {
    const std::optional<BoardPoint> target = geometry_.pointAt(point);
    if (target && held.from)
        setup_.move(*held.from, *target);
    else if (target)
        setup_.place(*target, held.piece);
    else if (held.from)
        setup_.remove(*held.from);
    playClick();
    changed();
}

void BoardEditorGS::tap(rt::Vec2 point) {
    const std::optional<Held> under = pieceAt(point);
    const std::optional<BoardPoint> cell = geometry_.pointAt(point);
    if (!picked_) {
        pick(under);
        return;
    }
    const Held picked = *picked_;
    pick(std::nullopt);
    if (cell && picked.from == cell) return;
    if (cell || (under && !under->from)) {
        drop(picked, point);
        return;
    }
    if (under) pick(under);
}

void BoardEditorGS::pick(std::optional<Held> held) {
    picked_ = held;
    if (!held) {
        pickMarker_->setVisible(false);
        return;
    }
    const std::optional<rt::Vec2> at =
        held->from ? std::optional(geometry_.centre(*held->from)) : trayPosition(held->piece);
    pickMarker_->setVisible(at.has_value());
    if (at) pickMarker_->setPosition(*at);
}

void BoardEditorGS::changed() {
    showPieces();
    showTrayCounts();
    showProblem();
    showSide();
}

void BoardEditorGS::showPieces() {
    for (int cell = 0; cell < BoardPoint::kCells; ++cell) {
        if (boardPieces_[cell]) boardPieces_[cell]->removeFromParent();
        boardPieces_[cell] = nullptr;
        const BoardPoint point = *BoardPoint::ofCell(cell);
        const char piece = setup_.pieceAt(point);
        if (piece == 0) continue;
        IntrusivePtr<ChessPiece> sprite = ChessPiece::createChess(piece);
        sprite->setPosition(geometry_.centre(point));
        addChild(sprite.get(), 2);
        boardPieces_[cell] = sprite.get();
    }
}

// The play buttons wait for a position a game can have.
void BoardEditorGS::showProblem() {
    const PositionFault fault = setup_.problem().fault;
    if (message_) message_->setString(Language::shared().string(faultKey(fault)));
    for (const char* callback : {"cb_play_red", "cb_play_black", "cb_two_players", "cb_analyse"})
        if (auto* button = dynamic_cast<mlMenuItem*>(
                getNodeByPath(this, std::string("menu/") + (callback + 3))))
            button->setEnabled(fault == PositionFault::None);
}

void BoardEditorGS::showSide() {
    if (auto* button = dynamic_cast<mlMenuItem*>(getNodeByPath(this, "menu/side")))
        button->setText(Language::shared().string(setup_.redToMove() ? "editor_red_first"
                                                                     : "editor_black_first"));
}

ButtonCallback BoardEditorGS::get_callback_by_description(const std::string& description) {
    return callbackFromActions(description,
                               {
                                   {"cb_clear",
                                    [this] {
                                        playClick();
                                        pick(std::nullopt);
                                        setup_.clear();
                                        changed();
                                    }},
                                   {"cb_start",
                                    [this] {
                                        playClick();
                                        pick(std::nullopt);
                                        const bool red = setup_.redToMove();
                                        setup_ = PositionSetup::startPosition();
                                        setup_.setRedToMove(red);
                                        changed();
                                    }},
                                   {"cb_side",
                                    [this] {
                                        playClick();
                                        setup_.setRedToMove(!setup_.redToMove());
                                        changed();
                                    }},
                                   {"cb_play_red", [this] { play(PlayerSide::Red); }},
                                   {"cb_play_black", [this] { play(PlayerSide::Black); }},
                                   {"cb_two_players", [this] { play(PlayerSide::Both); }},
                                   {"cb_analyse",
                                    [this] {
                                        if (setup_.problem().fault != PositionFault::None) return;
                                        playClick();
                                        openAnalysisBoard(setup_.fen(), {}, 0, false);
                                    }},
                                   {"cb_back",
                                    [this] {
                                        playClick();
                                        disappearance();
                                    }},
                               });
}

void BoardEditorGS::play(PlayerSide human) {
    if (setup_.problem().fault != PositionFault::None) return;
    playClick();
    GameStart start{lastChosenLevel(), human, setup_.fen(), {}};
    askBeforeAbandoning([start = std::move(start)] {
        chooseGameStart(start);
        navigation::intoGame();
    });
}

void BoardEditorGS::disappearance() {
    navigation::toMainMenu();
}
