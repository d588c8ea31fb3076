#include "screens/LibraryGS.h"

#include <algorithm>

#include "game/GameMode.h"
#include "game/GameRecord.h"
#include "game/GameStart.h"
#include "game/RecordImport.h"
#include "runtime/FileDrop.h"
#include "runtime/Log.h"
#include "runtime/SystemUi.h"
#include "screens/AbandonQuestion.h"
#include "screens/AnalysisEntry.h"
#include "screens/Navigation.h"
#include "screens/ReviewLayer.h"
#include "ui/AudioEngine.h"
#include "ui/ButtonCallbacks.h"
#include "ui/ConfirmLayer.h"
#include "ui/Language.h"
#include "ui/NodePath.h"
#include "ui/PackFields.h"
#include "ui/ScrollMenu.h"
#include "ui/SmartScene.h"
#include "ui/Sounds.h"
#include "ui/Text.h"
#include "ui/mlMenuItem.h"

namespace {

constexpr const char* kDeleteQuestion = "ini/library/delete.xml";
constexpr const char* kRowImage = "images/panel/input.png";
// A row's picture is stretched across the list; its text is not.
constexpr float kRowStretch = 1.5f;
constexpr unsigned kRowFontSize = 20;
// The text's left edge from the row picture's, in the picture's points.
constexpr float kRowMargin = 14;
const rt::Color4B kRowInk{59, 36, 20, 255};
const rt::Color4B kSelectedInk{179, 38, 30, 255};
// The buttons that act on the selected game.
constexpr const char* kGameButtons[] = {"analyse", "play_on", "review", "delete", "export"};

std::string text(const std::string& key) {
    return Language::shared().string(key);
}

std::string modeText(int32_t mode) {
    static const char* const kKeys[] = {"primary",  "medium",    "senior",     "super",
                                        "eg_basic", "eg_senior", "qxjh",       "qyxl",
                                        "ymct",     "qldx",      "two_players"};
    if (mode >= 0 && mode < static_cast<int32_t>(std::size(kKeys))) return text(kKeys[mode]);
    return text("library_imported");
}

std::string sideText(PlayerSide side) {
    switch (side) {
        case PlayerSide::Red:
            return text("library_side_red");
        case PlayerSide::Black:
            return text("library_side_black");
        case PlayerSide::Both:
            break;
    }
    return text("library_side_both");
}

std::string resultText(const std::string& result) {
    if (result == "1-0") return text("library_result_red");
    if (result == "0-1") return text("library_result_black");
    if (result == "1/2-1/2") return text("library_result_draw");
    return text("library_result_none");
}

std::string rulesText(const std::string& rules) {
    return text(rules == "asian" ? "rules_asian" : "rules_game");
}

std::string movesText(size_t count) {
    std::string line = text("library_moves");
    fillField(line, "{count}", std::to_string(count));
    return line;
}

void playClick() {
    AudioEngine::shared().playEffect2(sounds::kButton);
}

}  // namespace

std::string recordProblemText(const RecordProblem& problem) {
    if (problem.moveNumber <= 0) return text("library_bad_start");
    std::string line = text("library_bad_move");
    fillField(line, "{number}", std::to_string(problem.moveNumber));
    fillField(line, "{move}", problem.moveText);
    return line;
}

std::string LibraryGS::rowText(const LibraryGame& game) {
    // "2027-01-02 20:40", without the seconds.
    return game.date.substr(0, 16) + "   " + modeText(game.mode) + "\n" + sideText(game.side) +
           " · " + resultText(game.result) + " · " + rulesText(game.rules);
}

SmartScene* LibraryGS::scene() {
    IntrusivePtr<LibraryGS> layer(new LibraryGS);
    layer->init();
    SmartScene* scene = SmartScene::create(layer.get());
    scene->setName("library");
    return scene;
}

bool LibraryGS::init() {
    if (!LayerExt::init()) return false;
    setDisapparanceOnBackButton();
    load("ini/library", "librarylayer.xml");
    list_ = dynamic_cast<ScrollMenu*>(getNodeByPath(this, "list"));
    refresh();
    return true;
}

// Files dropped on the window come in while the library shows.
void LibraryGS::onEnter() {
    WithBlur<LayerExt>::onEnter();
    rt::setFileDropHandler([this](const std::string& path) { importFile(path); });
    // A game played from here may have changed the library.
    refresh();
}

void LibraryGS::onExit() {
    rt::setFileDropHandler({});
    WithBlur<LayerExt>::onExit();
}

// The rows are built again only when the games changed, so a list
// scrolled down stays where it is under a review or a question.
void LibraryGS::refresh() {
    std::vector<LibraryGame> fresh = libraryGames();
    const bool sameGames =
        std::equal(fresh.begin(), fresh.end(), games_.begin(), games_.end(),
                   [](const LibraryGame& a, const LibraryGame& b) { return a.id == b.id; });
    games_ = std::move(fresh);
    if (!selectedGame()) selected_.reset();
    if (sameGames && !games_.empty())
        markSelectedRow();
    else
        showRows();
    showDetail();
}

void LibraryGS::showRows() {
    if (auto* empty = getNodeByPath(this, "empty")) empty->setVisible(games_.empty());
    rowTexts_.clear();
    if (!list_) return;
    list_->removeAllItems();
    for (const LibraryGame& game : games_) {
        const int32_t id = game.id;
        mlMenuItem* row = list_->push(kRowImage, [this, id](rt::Ref*) { select(id); });
        row->setName("game" + std::to_string(id));
        row->setSound("");
        row->setScaleX(kRowStretch);
        Text* line = Text::create();
        line->setTTFFontName("fonts/sans.ttf");
        line->setFontSize(kRowFontSize);
        line->setString(rowText(game));
        line->setScaleX(1 / kRowStretch);
        line->setAnchorPoint({0, 0.5f});
        line->setPosition(kRowMargin, row->contentSize().height * 0.5f);
        row->addChild(line);
        rowTexts_.emplace_back(id, line);
    }
    list_->align(1);
    markSelectedRow();
}

// Only the colour changes, so a list scrolled down stays where it is.
void LibraryGS::markSelectedRow() {
    for (const auto& [id, line] : rowTexts_)
        line->setTextColor(selected_ == id ? kSelectedInk : kRowInk);
}

const LibraryGame* LibraryGS::selectedGame() const {
    if (!selected_) return nullptr;
    for (const LibraryGame& game : games_)
        if (game.id == *selected_) return &game;
    return nullptr;
}

void LibraryGS::showDetail() {
    const LibraryGame* game = selectedGame();
    std::string detail;
    if (game)
        detail = rowText(*game) + " · " + movesText(game->moves.size());
    else if (!games_.empty())
        detail = text("library_pick");
    if (auto* label = dynamic_cast<Text*>(getNodeByPath(this, "detail")))
        label->setString(detail.empty() ? " " : detail);
    for (const char* name : kGameButtons)
        if (auto* button =
                dynamic_cast<mlMenuItem*>(getNodeByPath(this, std::string("menu/") + name)))
            button->setEnabled(game != nullptr);
}

void LibraryGS::select(int32_t id) {
    playClick();
    selected_ = id;
    say(" ");
    markSelectedRow();
    showDetail();
}

void LibraryGS::say(const std::string& line) {
    if (auto* label = dynamic_cast<Text*>(getNodeByPath(this, "message")))
        label->setString(line.empty() ? " " : line);
}

// A game kept is opened at once; a refused record keeps the selection.
void LibraryGS::importText(const std::string& record) {
    const RecordImport imported = importRecord(record);
    if (!imported.id) {
        say(recordProblemText(imported.problem));
        return;
    }
    selected_ = imported.id;
    refresh();
    say(text("library_import_done"));
}

void LibraryGS::importFile(const std::string& path) {
    const std::optional<std::string> record = readRecordFile(path);
    if (!record) {
        say(text("library_open_failed"));
        return;
    }
    importText(*record);
}

// The browser may ask the player before it answers, so the text comes
// later there; the screen is kept until it does.
void LibraryGS::paste() {
    playClick();
    IntrusivePtr<LibraryGS> keep(this);
    rt::readClipboard([keep](rt::ClipboardRead read) { keep->importPasted(read); });
}

void LibraryGS::importPasted(const rt::ClipboardRead& read) {
    if (read.refused) {
        say(text("library_paste_refused"));
        return;
    }
    if (!read.text || read.text->find_first_not_of(" \t\r\n") == std::string::npos) {
        say(text("library_paste_empty"));
        return;
    }
    importText(*read.text);
}

// A system with a file picker of its own opens it; elsewhere files are
// dropped on the window, and the player is told so.
void LibraryGS::openFile() {
    playClick();
    if (!rt::chooseFile()) say(text("library_open_hint"));
}

// The engine plays the level the game was played at, else the level
// chosen last (the first after an endgame).
void LibraryGS::playOn() {
    const LibraryGame* game = selectedGame();
    if (!game) return;
    playClick();
    const ChessGameMode level = game->mode >= kModePrimary && game->mode <= kModeSuper
                                    ? static_cast<ChessGameMode>(game->mode)
                                    : lastChosenLevel();
    GameStart start{level, game->side, game->fen, game->moves};
    askBeforeAbandoning([start = std::move(start)] {
        chooseGameStart(start);
        navigation::intoGame();
    });
}

void LibraryGS::review() {
    const LibraryGame* game = selectedGame();
    SmartScene* scene = getSmartScene();
    if (!game || !scene) return;
    playClick();
    if (IntrusivePtr<ReviewLayer> layer =
            ReviewLayer::create(game->fen, game->moves, game->side == PlayerSide::Black))
        scene->pushLayer(layer.get(), true);
}

void LibraryGS::askToDelete() {
    const LibraryGame* game = selectedGame();
    if (!game) return;
    playClick();
    const int32_t id = game->id;
    IntrusivePtr<LibraryGS> keep(this);
    ConfirmLayer::ask(kDeleteQuestion, [keep, id] {
        deleteFromLibrary(id);
        keep->selected_.reset();
        keep->refresh();
        keep->say(" ");
    });
}

// As the game record does: on the clipboard and as a file of its own.
void LibraryGS::exportGame() {
    const LibraryGame* game = selectedGame();
    if (!game) return;
    playClick();
    RecordTags tags;
    tags.event = game->mode == kImportedGameMode ? text("library_imported") : modeText(game->mode);
    // The record's names are the player's and the engine's; an imported
    // game's players are not known.
    const std::string player = text("record_red_player"), engine = text("record_black_player");
    const bool imported = game->mode == kImportedGameMode;
    tags.red = imported ? "?" : game->side == PlayerSide::Black ? engine : player;
    tags.black = imported ? "?" : game->side == PlayerSide::Red ? engine : player;
    tags.rules = game->rules == "asian" ? RuleSet::Asian : RuleSet::Game;
    const std::string pgn = libraryPgn(*game, tags);
    rt::copyToClipboard(pgn);
    const std::filesystem::path file = savePgn(recordFolder(), pgn);
    if (!file.empty()) rt::log("game record saved as %s", file.string().c_str());
    say(file.empty() ? std::string(" ") : text("record_copied") + " " + file.filename().string());
}

ButtonCallback LibraryGS::get_callback_by_description(const std::string& description) {
    return callbackFromActions(description, {
                                                {"cb_paste", [this] { paste(); }},
                                                {"cb_open", [this] { openFile(); }},
                                                {"cb_analyse",
                                                 [this] {
                                                     if (const LibraryGame* game = selectedGame()) {
                                                         playClick();
                                                         openAnalysisBoard(
                                                             game->fen, game->moves, 0,
                                                             game->side == PlayerSide::Black);
                                                     }
                                                 }},
                                                {"cb_play_on", [this] { playOn(); }},
                                                {"cb_review", [this] { review(); }},
                                                {"cb_delete", [this] { askToDelete(); }},
                                                {"cb_export", [this] { exportGame(); }},
                                                {"cb_back",
                                                 [this] {
                                                     playClick();
                                                     disappearance();
                                                 }},
                                            });
}

void LibraryGS::disappearance() {
    navigation::toMainMenu();
}
