#include "screens/RecordLayer.h"

#include <ctime>

#include "game/GameRecord.h"
#include "game/Match.h"
#include "game/RuleChoice.h"
#include "runtime/ActionInstant.h"
#include "runtime/Files.h"
#include "runtime/Log.h"
#include "runtime/Settings.h"
#include "runtime/SystemUi.h"
#include "screens/AnalysisEntry.h"
#include "ui/AboutLayer.h"
#include "ui/AudioEngine.h"
#include "ui/ButtonCallbacks.h"
#include "ui/DialogEntrance.h"
#include "ui/Language.h"
#include "ui/NodePath.h"
#include "ui/Sounds.h"
#include "ui/Text.h"

namespace {

// Two columns of this many move pairs make a page.
constexpr int kLinesPerColumn = 11;
constexpr int kLinesPerPage = 2 * kLinesPerColumn;

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y.%m.%d", &local);
    return text;
}

std::string joined(const std::vector<std::string>& lines, size_t from, size_t to) {
    std::string text;
    for (size_t i = from; i < to && i < lines.size(); ++i)
        text += (i > from ? "\n" : "") + lines[i];
    return text;
}

}  // namespace

IntrusivePtr<RecordLayer> RecordLayer::create(const Match& game, const std::string& eventName) {
    IntrusivePtr<RecordLayer> layer(new RecordLayer);
    if (!layer->init(game, eventName)) return {};
    return layer;
}

bool RecordLayer::init(const Match& game, const std::string& eventName) {
    if (!LayerExt::init()) return false;
    holdInputFor(*this);
    setDisapparanceOnBackButton();
    load("ini/gamegs", "record.xml");
    fen = game.startFen();
    moves = game.history();
    fromBlack = game.human() == PlayerSide::Black;
    const Language& language = Language::shared();
    lines = recordLines(game, language.currentCode() == "en");
    // The player's name goes to the side the player took, both with two.
    const std::string player = language.string("record_red_player");
    const std::string engine = language.string("record_black_player");
    const PlayerSide human = game.human();
    pgn = pgnText({eventName, today(), human == PlayerSide::Black ? engine : player,
                   human == PlayerSide::Red ? engine : player, chosenRules()},
                  game);
    showPage(pageCount() - 1);
    if (!runEvent("appearance")) dropIn(*this);
    return true;
}

int RecordLayer::pageCount() const {
    return lines.empty() ? 1 : static_cast<int>((lines.size() + kLinesPerPage - 1) / kLinesPerPage);
}

void RecordLayer::setText(const char* path, const std::string& text) {
    if (auto* label = dynamic_cast<Text*>(getNodeByPath(this, path))) label->setString(text);
}

void RecordLayer::showPage(int index) {
    page = std::max(0, std::min(index, pageCount() - 1));
    const size_t first = static_cast<size_t>(page) * kLinesPerPage;
    setText("left", lines.empty() ? Language::shared().string("record_empty")
                                  : joined(lines, first, first + kLinesPerColumn));
    setText("right", joined(lines, first + kLinesPerColumn, first + kLinesPerPage));
    setText("page", std::to_string(page + 1) + " / " + std::to_string(pageCount()));
}

ButtonCallback RecordLayer::get_callback_by_description(const std::string& description) {
    return callbackFromMembers<RecordLayer>(this, description,
                                            {
                                                {"cb_copy", &RecordLayer::cb_copy},
                                                {"cb_close", &RecordLayer::cb_close},
                                                {"cb_analysis", &RecordLayer::cb_analysis},
                                                {"cb_prev", &RecordLayer::cb_prev},
                                                {"cb_next", &RecordLayer::cb_next},
                                            });
}

void RecordLayer::cb_copy(rt::Ref*) {
    AudioEngine::shared().playEffect2(sounds::kButton);
    rt::copyToClipboard(pgn);
    const std::filesystem::path file = savePgn(recordFolder(), pgn);
    if (!file.empty()) rt::log("game record saved as %s", file.string().c_str());
    setText("status", file.empty() ? std::string()
                                   : Language::shared().string("record_copied") + " " +
                                         file.filename().string());
}

void RecordLayer::cb_close(rt::Ref*) {
    AudioEngine::shared().playEffect2(sounds::kButton);
    disappearance();
}

void RecordLayer::cb_analysis(rt::Ref*) {
    AudioEngine::shared().playEffect2(sounds::kButton);
    openAnalysisBoard(fen, moves, static_cast<int>(moves.size()), fromBlack);
}

void RecordLayer::disappearance() {
    // Leaving on the next frame keeps the back key that closed the record
    // from also reaching the game scene as it resumes.
    runAction(rt::CallFunc::create([this] {
        IntrusivePtr<RecordLayer> keep(this);
        removeFromParent();
    }));
}

void RecordLayer::cb_prev(rt::Ref*) {
    AudioEngine::shared().playEffect2(sounds::kButton);
    showPage(page - 1);
}

void RecordLayer::cb_next(rt::Ref*) {
    AudioEngine::shared().playEffect2(sounds::kButton);
    showPage(page + 1);
}
