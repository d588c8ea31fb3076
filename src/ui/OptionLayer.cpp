#include "ui/OptionLayer.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "runtime/ActionEase.h"
#include "runtime/ActionInstant.h"
#include "runtime/ActionInterval.h"
#include "runtime/Director.h"
#include "runtime/EventDispatcher.h"
#include "runtime/EventListener.h"
#include "runtime/Log.h"
#include "runtime/Settings.h"
#include "runtime/Sprite.h"
#include "ui/AudioEngine.h"
#include "ui/ButtonCallbacks.h"
#include "ui/DialogEntrance.h"
#include "ui/NodePath.h"
#include "ui/Sounds.h"
#include "ui/Text.h"
#include "ui/mlMenuItem.h"

namespace {

constexpr rt::Color3B kMusicOnColour{255, 255, 255};
constexpr rt::Color3B kMusicOffColour{166, 166, 166};
constexpr std::string_view kSwitchPrefix = "cb_switch:";
constexpr std::string_view kChoicePrefix = "cb_choice:";

rt::Color3B switchColour(bool on) {
    return on ? kMusicOnColour : kMusicOffColour;
}

const std::string& descriptionOf(const rt::Node* node) {
    static const std::string kNone;
    const auto* item = dynamic_cast<const mlMenuItem*>(node);
    return item ? item->callbackDescription() : kNone;
}

// The settings key of a switch button, or "" for any other node.
std::string switchKeyOf(const rt::Node* node) {
    const std::string& description = descriptionOf(node);
    if (description.rfind(kSwitchPrefix, 0) != 0) return {};
    return description.substr(kSwitchPrefix.size());
}

// "cb_choice:KEY:FIRST,SECOND": the key and its values, or no key for a
// description that names no choice.
struct Choice {
    std::string key;
    std::vector<std::string> values;

    static Choice of(const std::string& description) {
        if (description.rfind(kChoicePrefix, 0) != 0) return {};
        const std::string rest = description.substr(kChoicePrefix.size());
        const size_t colon = rest.find(':');
        if (colon == 0 || colon == std::string::npos) return {};
        Choice choice{rest.substr(0, colon), {}};
        std::istringstream list(rest.substr(colon + 1));
        for (std::string value; std::getline(list, value, ',');) {
            if (!value.empty()) choice.values.push_back(value);
        }
        if (choice.values.empty()) return {};
        return choice;
    }
    size_t current() const {
        const std::string stored = rt::settings().getString(key, values.front());
        const auto at = std::find(values.begin(), values.end(), stored);
        return at == values.end() ? 0 : static_cast<size_t>(at - values.begin());
    }
    std::string textKey(size_t index) const { return key + "_" + values[index]; }
};

void showChoice(rt::Node* node, const std::string& textKey) {
    auto* item = dynamic_cast<mlMenuItem*>(node);
    if (!item) return;
    for (Text* label :
         {item->getLabelNormal(), item->getLabelSelected(), item->getLabelDisabled()}) {
        if (!label) continue;
        label->setSourceString(textKey);
        label->setString(textKey);
    }
}

}  // namespace

IntrusivePtr<OptionLayer> OptionLayer::create(Hooks hooks) {
    IntrusivePtr<OptionLayer> layer(new OptionLayer);
    layer->hooks = std::move(hooks);
    if (!layer->init()) return {};
    return layer;
}

bool OptionLayer::init() {
    if (!LayerExt::init()) return false;
    load("ini/gamegs", "option.xml");
    runEvent("oncreate");
    runEvent("showitem");
    findPanelBounds();
    musicButton = getNodeByPath(this, getParamCollection().get("pathto_music", "valuemusic"));
    colourMusicButton(AudioEngine::shared().isMusicEnabled());
    colourSwitches();
    labelChoices();
    setDisapparanceOnBackButton();
    listenToTouches();
    fadeenter();
    return true;
}

void OptionLayer::findPanelBounds() {
    auto* panel = dynamic_cast<rt::Sprite*>(getNodeByPath(this, "bg"));
    if (!panel) return;
    const float half = panel->contentSize().height * 0.5f;
    upperBound = panel->position().y + half;
    lowerBound = panel->position().y - half;
}

void OptionLayer::colourMusicButton(bool musicOn) {
    if (musicButton) musicButton->setColor(musicOn ? kMusicOnColour : kMusicOffColour);
}

void OptionLayer::colourSwitches() {
    rt::Node* menu = getNodeByPath(this, "menu");
    if (!menu) return;
    for (rt::Node* child : menu->children()) {
        const std::string key = switchKeyOf(child);
        if (!key.empty()) child->setColor(switchColour(rt::settings().getBool(key, true)));
    }
}

void OptionLayer::labelChoices() {
    rt::Node* menu = getNodeByPath(this, "menu");
    if (!menu) return;
    for (rt::Node* child : menu->children()) {
        const Choice choice = Choice::of(descriptionOf(child));
        if (!choice.key.empty()) showChoice(child, choice.textKey(choice.current()));
    }
}

void OptionLayer::listenToTouches() {
    auto* listener = rt::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](rt::Touch& touch) { return onTouchBegan(touch); };
    listener->onTouchEnded = [this](rt::Touch& touch) { onTouchEnded(touch); };
    rt::director().eventDispatcher().addListenerWithSceneGraphPriority(listener, this);
}

bool OptionLayer::onTouchBegan(rt::Touch&) {
    return true;
}

void OptionLayer::onTouchEnded(rt::Touch& touch) {
    const float y = touch.location().y;
    if (y < lowerBound || y > upperBound) disappearance();
}

void OptionLayer::fadeenter() {
    if (runEvent("appearance")) return;
    dropIn(*this);
}

void OptionLayer::closeThen(std::function<void()> then) {
    std::vector<rt::FiniteTimeAction*> steps;
    IntrusivePtr<rt::Action> copy;
    if (IntrusivePtr<rt::Action> disappear = getAction("disappear")) copy = disappear->clone();
    if (auto* timed = dynamic_cast<rt::FiniteTimeAction*>(copy.get())) steps.push_back(timed);
    steps.push_back(rt::CallFunc::create([this, then = std::move(then)] {
        IntrusivePtr<OptionLayer> keep(this);
        removeFromParent();
        if (then) then();
    }));
    runAction(rt::Sequence::create(steps));
}

void OptionLayer::disappearance() {
    closeThen({});
}

void OptionLayer::playButtonEffect() {
    AudioEngine::shared().playEffect2(sounds::kButton);
}

ButtonCallback OptionLayer::get_callback_by_description(const std::string& description) {
    if (ButtonCallback callback =
            callbackFromMembers<OptionLayer>(this, description,
                                             {
                                                 {"cb_back", &OptionLayer::cb_exit},
                                                 {"cb_music", &OptionLayer::cb_music},
                                                 {"cb_share", &OptionLayer::cb_share},
                                                 {"cb_restart", &OptionLayer::cb_restart},
                                                 {"cb_resign", &OptionLayer::cb_resign},
                                                 {"cb_draw", &OptionLayer::cb_draw},
                                             }))
        return callback;
    if (!Choice::of(description).key.empty()) {
        return [this, description](rt::Ref* sender) { cb_choice(sender, description); };
    }
    if (description.rfind(kSwitchPrefix, 0) == 0 && description.size() > kSwitchPrefix.size()) {
        return [this, key = description.substr(kSwitchPrefix.size())](rt::Ref* sender) {
            cb_switch(sender, key);
        };
    }
    return {};
}

void OptionLayer::cb_music(rt::Ref*) {
    playButtonEffect();
    if (!musicButton) return;
    AudioEngine& audio = AudioEngine::shared();
    const bool wasOn = audio.isMusicEnabled();
    rt::log("enabled : %d", wasOn ? 1 : 0);
    audio.musicEnabled(!wasOn);
    colourMusicButton(!wasOn);
    if (wasOn) {
        audio.pauseMusic();
    } else {
        audio.resumeMusic();
    }
}

void OptionLayer::cb_restart(rt::Ref*) {
    playButtonEffect();
    closeThen(hooks.restartGame);
}

void OptionLayer::cb_exit(rt::Ref*) {
    playButtonEffect();
    closeThen(hooks.leaveGame);
}

void OptionLayer::cb_resign(rt::Ref*) {
    playButtonEffect();
    closeThen(hooks.resign);
}

void OptionLayer::cb_draw(rt::Ref*) {
    playButtonEffect();
    closeThen(hooks.offerDraw);
}

void OptionLayer::cb_share(rt::Ref*) {
    playButtonEffect();
}

void OptionLayer::cb_switch(rt::Ref* sender, const std::string& key) {
    playButtonEffect();
    const bool on = !rt::settings().getBool(key, true);
    rt::settings().setBool(key, on);
    if (auto* button = dynamic_cast<rt::Node*>(sender)) button->setColor(switchColour(on));
}

void OptionLayer::cb_choice(rt::Ref* sender, const std::string& description) {
    playButtonEffect();
    const Choice choice = Choice::of(description);
    const size_t next = (choice.current() + 1) % choice.values.size();
    rt::settings().setString(choice.key, choice.values[next]);
    showChoice(dynamic_cast<rt::Node*>(sender), choice.textKey(next));
}
