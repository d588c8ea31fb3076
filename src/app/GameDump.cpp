#include "app/GameDump.h"

#include <cxxabi.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/Interface.h"
#include "engine/Notation.h"
#include "game/GameLibrary.h"
#include "game/GameManager.h"
#include "game/GameRecord.h"
#include "game/GameStart.h"
#include "game/Match.h"
#include "game/SavedGame.h"
#include "runtime/Audio.h"
#include "runtime/Director.h"
#include "runtime/Files.h"
#include "runtime/Label.h"
#include "runtime/MenuItem.h"
#include "runtime/Utf8Text.h"
#include "screens/AnalysisGS.h"
#include "screens/BoardDiagram.h"
#include "screens/BoardEditorGS.h"
#include "screens/GameGS.h"
#include "screens/LibraryGS.h"
#include "screens/ReviewLayer.h"
#include "ui/AudioEngine.h"
#include "ui/Language.h"
#include "ui/NodePath.h"
#include "ui/SmartScene.h"
#include "ui/mlMenuItem.h"

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

std::string className(const rt::Node* node) {
    if (!node) return {};
    const char* mangled = typeid(*node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

SmartScene* runningSmartScene() {
    return dynamic_cast<SmartScene*>(rt::director().runningScene());
}

void key(Writer& w, const char* name) {
    w.Key(name);
}

// Labels may show what a server sent, in any bytes; the line stays JSON.
void writeString(Writer& w, const std::string& text) {
    const std::string valid = rt::validUtf8(text);
    w.String(valid.data(), static_cast<rapidjson::SizeType>(valid.size()));
}

bool visibleOnStage(const rt::Node* node) {
    for (; node; node = node->parent())
        if (!node->isVisible()) return false;
    return true;
}

void forEachNode(rt::Node* root, const std::function<void(rt::Node&)>& visit) {
    if (!root) return;
    visit(*root);
    for (rt::Node* child : root->children()) forEachNode(child, visit);
}

void writeScreen(Writer& w) {
    SmartScene* scene = runningSmartScene();
    key(w, "scene");
    writeString(w,
                scene ? className(scene->mainLayer()) : className(rt::director().runningScene()));
    key(w, "layers");
    w.StartArray();
    if (scene)
        for (const auto& layer : scene->layers()) writeString(w, className(layer.get()));
    w.EndArray();
}

void writeMoves(Writer& w, const char* name, const std::vector<uint16_t>& moves) {
    key(w, name);
    w.StartArray();
    for (const uint16_t move : moves) writeString(w, moveToIccs(move));
    w.EndArray();
}

void writeGame(Writer& w) {
    key(w, "mode");
    w.Int(chosenGameMode());
    GameGS* screen = runningGameScreen();
    if (!screen) return;
    const BoardView& board = screen->board();
    const Match& game = board.match();
    key(w, "fen");
    writeString(w, currentFen(game));
    key(w, "moves");
    w.StartArray();
    for (uint16_t move : game.history()) writeString(w, moveToIccs(move));
    w.EndArray();
    key(w, "verdict");
    w.Int(static_cast<int>(game.lastVerdict()));
    key(w, "over");
    w.Bool(game.isOver());
    // A decided game keeps the turn it had before its deciding move: the
    // human's when the human decided it.
    key(w, "human");
    w.Bool(game.isOver() ? game.sideToMove() != game.humanColour()
                         : game.phase() == MatchPhase::HumanToMove);
    key(w, "side");
    writeString(w, game.human() == PlayerSide::Both    ? "both"
                   : game.human() == PlayerSide::Black ? "black"
                                                       : "red");
    key(w, "turned");
    w.Bool(board.isTurned());
    key(w, "scored");
    w.Bool(game.isScored());
    key(w, "thinking");
    w.Bool(game.isEngineThinking());
    key(w, "dots");
    w.StartArray();
    for (uint16_t move : board.dottedMoves()) writeString(w, moveToIccs(move));
    w.EndArray();
    writeMoves(w, "arrows", board.arrowMoves());
    key(w, "holding");
    w.Bool(board.isHoldingFinalPosition());
    key(w, "record");
    w.StartArray();
    for (const std::string& line : recordLines(game, Language::shared().currentCode() == "en"))
        writeString(w, line);
    w.EndArray();
    key(w, "checksign");
    const rt::Node* sign = getNodeByPath(screen, "checksign");
    w.Bool(sign && sign->isVisible());
    key(w, "rulewarning");
    const rt::Node* warning = getNodeByPath(screen, "rulewarning");
    w.Bool(warning && warning->isVisible());
}

void writeResumable(Writer& w) {
    key(w, "resumable");
    w.Bool(hasSavedGame());
}

void writeProfile(Writer& w) {
    const GameManager& profile = GameManager::shared();
    key(w, "profile");
    w.StartObject();
    const std::pair<const char*, int> counters[] = {
        {"score", profile.getScore()},
        {"gold", profile.getGold()},
        {"relife", profile.getRelife()},
        {"hint", profile.getHintRest()},
        {"takeback", profile.getTakebackRest()},
        {"games", profile.getGameTimes()},
        {"basic", profile.getEndgameBasicLevelIdx()},
        {"senior", profile.getEndLevelIdx()},
    };
    for (const auto& [name, value] : counters) {
        key(w, name);
        w.Int(value);
    }
    key(w, "unlocked");
    w.Bool(profile.getIsUnlockEndgameSenior());
    key(w, "library");
    w.Int(static_cast<int>(libraryGames().size()));
    key(w, "music");
    w.Bool(AudioEngine::shared().isMusicEnabled());
    w.EndObject();
}

void writeTopLayer(Writer& w) {
    rt::Node* top = topLayer();
    key(w, "buttons");
    w.StartObject();
    forEachNode(top, [&](rt::Node& node) {
        auto* item = dynamic_cast<mlMenuItem*>(&node);
        if (!item || item->callbackDescription().empty() || !visibleOnStage(item)) return;
        writeString(w, item->callbackDescription());
        w.Bool(item->isEnabled());
    });
    w.EndObject();
    key(w, "labels");
    w.StartArray();
    forEachNode(top, [&](rt::Node& node) {
        auto* label = dynamic_cast<rt::Label*>(&node);
        if (label && visibleOnStage(label) && !label->string().empty())
            writeString(w, label->string());
    });
    w.EndArray();
}

// Sounds are played by full path; scripts name them as the game does.
std::string resourceName(const std::string& path) {
    for (const std::string& entry : rt::files().searchPaths()) {
        std::string folder = (rt::files().resourceRoot() / entry).lexically_normal().string();
        if (!folder.empty() && folder.back() != '/') folder += '/';
        if (path.rfind(folder, 0) == 0) return path.substr(folder.size());
    }
    return path;
}

void writeSounds(Writer& w) {
    key(w, "sounds");
    w.StartArray();
    for (const rt::AudioEvent& event : rt::audio().takeRecordedEvents())
        if (event.kind == rt::AudioEvent::Kind::EffectPlay ||
            event.kind == rt::AudioEvent::Kind::MusicPlay)
            writeString(w, resourceName(event.file));
    w.EndArray();
}

void writeArrows(Writer& w, const BoardDiagram* diagram) {
    std::vector<uint16_t> moves;
    if (diagram)
        for (const BoardDiagram::Arrow& arrow : diagram->arrows()) moves.push_back(arrow.move);
    writeMoves(w, "arrows", moves);
}

// The analysis board: the shown position's place in the game or its
// variation, the engine's lines (scores from red's side) and the arrows.
void writeAnalysis(Writer& w) {
    const auto* board = dynamic_cast<const AnalysisGS*>(topLayer());
    if (!board) return;
    const AnalysisGame& analysed = board->analysed();
    key(w, "analysis");
    w.StartObject();
    key(w, "ply");
    w.Int(analysed.gamePly());
    key(w, "plies");
    w.Int(static_cast<int>(analysed.gameMoves().size()));
    writeMoves(w, "variation", analysed.variation());
    key(w, "variationPly");
    w.Int(analysed.variationPly());
    writeMoves(w, "shown", analysed.shownMoves());
    key(w, "lines");
    w.StartArray();
    for (const EngineLine& line : board->news().lines) {
        w.StartObject();
        key(w, "score");
        w.Int(line.redScore);
        writeMoves(w, "moves", line.moves);
        w.EndObject();
    }
    w.EndArray();
    key(w, "depth");
    w.Int(board->news().depth);
    key(w, "eval");
    w.Int(board->news().lines.empty() ? 0 : board->news().lines.front().redScore);
    writeArrows(w, board->diagram());
    if (board->diagram()) writeMoves(w, "dots", board->diagram()->dottedMoves());
    w.EndObject();
}

// The review, when it is the top layer: its progress, every graded move and
// the selected one with the engine's choice there.
void writeReview(Writer& w) {
    const auto* layer = dynamic_cast<const ReviewLayer*>(topLayer());
    if (!layer) return;
    const ReviewRunner& review = layer->review();
    key(w, "review");
    w.StartObject();
    key(w, "analysed");
    w.Int(review.positionsAnalysed());
    key(w, "total");
    w.Int(review.positionCount());
    key(w, "grades");
    w.StartArray();
    for (const ReviewedMove& move : review.moves()) writeString(w, moveGradeName(move.grade));
    w.EndArray();
    key(w, "selected");
    w.Int(layer->selectedPly());
    if (const ReviewedMove* move = layer->selectedMove()) {
        key(w, "played");
        writeString(w, moveToIccs(move->move));
        key(w, "grade");
        writeString(w, moveGradeName(move->grade));
        key(w, "best");
        writeString(w, moveToIccs(move->bestMove));
    }
    writeArrows(w, layer->board());
    w.EndObject();
}

const char* faultName(PositionFault fault) {
    switch (fault) {
        case PositionFault::None:
            return "none";
        case PositionFault::NoKing:
            return "no_king";
        case PositionFault::TwoKings:
            return "two_kings";
        case PositionFault::TooManyPieces:
            return "too_many";
        case PositionFault::PieceOffItsPoints:
            return "off_points";
        case PositionFault::KingsFacing:
            return "kings_facing";
        case PositionFault::SideNotToMoveInCheck:
            return "in_check";
    }
    return "none";
}

rt::Node* mainLayer() {
    SmartScene* scene = runningSmartScene();
    return scene ? scene->mainLayer() : nullptr;
}

// The board editor's position and what is wrong with it.
void writeEditor(Writer& w) {
    const auto* editor = dynamic_cast<const BoardEditorGS*>(mainLayer());
    if (!editor) return;
    key(w, "editor");
    w.StartObject();
    key(w, "fen");
    writeString(w, editor->setup().fen());
    key(w, "fault");
    writeString(w, faultName(editor->setup().problem().fault));
    w.EndObject();
}

// The library's rows, newest first, and the selected game's id (0 for none).
void writeLibrary(Writer& w) {
    const auto* library = dynamic_cast<const LibraryGS*>(mainLayer());
    if (!library) return;
    key(w, "library");
    w.StartObject();
    key(w, "rows");
    w.StartArray();
    for (const LibraryGame& game : library->games()) writeString(w, LibraryGS::rowText(game));
    w.EndArray();
    key(w, "selected");
    w.Int(library->selectedId().value_or(0));
    w.EndObject();
}

// The last game a screen handed to the game scene.
void writeGameStart(Writer& w) {
    const std::optional<GameStart>& start = lastChosenGameStart();
    if (!start) return;
    key(w, "gamestart");
    w.StartObject();
    key(w, "mode");
    w.Int(start->mode);
    key(w, "human");
    writeString(w, start->human == PlayerSide::Red     ? "red"
                   : start->human == PlayerSide::Black ? "black"
                                                       : "both");
    key(w, "fen");
    writeString(w, start->fen);
    key(w, "moves");
    w.StartArray();
    for (uint16_t move : start->moves) writeString(w, moveToIccs(move));
    w.EndArray();
    w.EndObject();
}

}  // namespace

rt::Node* topLayer() {
    SmartScene* scene = runningSmartScene();
    if (!scene) return rt::director().runningScene();
    return scene->layers().empty() ? scene->mainLayer() : scene->layers().back().get();
}

GameGS* runningGameScreen() {
    SmartScene* scene = runningSmartScene();
    return scene ? dynamic_cast<GameGS*>(scene->mainLayer()) : nullptr;
}

std::optional<BoardGeometry> runningBoardGeometry() {
    if (GameGS* screen = runningGameScreen()) return screen->board().geometry();
    if (const auto* editor = dynamic_cast<const BoardEditorGS*>(mainLayer()))
        return editor->geometry();
    return std::nullopt;
}

std::string currentFen(const Match& game) {
    return CE_PositionFen(reinterpret_cast<const unsigned char*>(game.startFen().c_str()),
                          game.history().data(), static_cast<int>(game.history().size()));
}

std::string gameDumpJson() {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    writeScreen(w);
    writeGame(w);
    writeResumable(w);
    writeProfile(w);
    writeTopLayer(w);
    writeReview(w);
    writeEditor(w);
    writeLibrary(w);
    writeGameStart(w);
    writeAnalysis(w);
    writeSounds(w);
    w.EndObject();
    return buffer.GetString();
}
