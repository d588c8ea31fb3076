#include "screens/MainGS.h"

#include "game/GameManager.h"
#include "game/GameMode.h"
#include "game/PuzzleProgress.h"
#include "game/SavedGame.h"
#include "platform/AdsPlugin.h"
#include "platform/JavaBind.h"
#include "runtime/ActionInstant.h"
#include "runtime/ActionInterval.h"
#include "runtime/Audio.h"
#include "runtime/Files.h"
#include "runtime/Log.h"
#include "runtime/Menu.h"
#include "runtime/SpriteFrameCache.h"
#include "runtime/SystemUi.h"
#include "screens/Interstitial.h"
#include "screens/Navigation.h"
#include "screens/ScreenLinks.h"
#include "ui/AboutLayer.h"
#include "ui/AudioEngine.h"
#include "ui/ButtonCallbacks.h"
#include "ui/NodePath.h"
#include "ui/SmartScene.h"
#include "ui/Sounds.h"

namespace {

constexpr const char* kGamePlistName = "games.plist";
constexpr const char* kMusic = "audio/sound/bg.mp3";
constexpr int kLoadingTag = 999;
// The configuration key of the report page's address.
constexpr const char* kReportUrlKey = "reportPageURL";

bool canPlayGame() {
    return JavaBind(platform::kHostActivityPackage, "AppActivity", "canPlayGame", "").call("%b");
}

}  // namespace

SmartScene* MainGS::scene() {
    IntrusivePtr<MainGS> layer(new MainGS);
    layer->init();
    SmartScene* scene = SmartScene::create(layer.get());
    scene->setName("maings");
    return scene;
}

bool MainGS::init() {
    if (!LayerExt::init()) return false;
    load("ini/maings", "mainlayer.xml");
    mainMenu = dynamic_cast<rt::Menu*>(getChildByName("mainmenu"));
    if (mainMenu) mainMenu->setEnabled(false);
    showResumeOffer();
    runEvent("oncreate");
    runEvent("showLogo");
    loadResources([this] { onResourcesDidLoaded(); });
    setDisapparanceOnBackButton();
    return true;
}

void MainGS::loadResources(const std::function<void()>& callback) {
    loadPlist(kGamePlistName);
    preloadMusic(kMusic);
    for (const char* effect : sounds::kAllEffects) preloadEffect(effect);
    runAction(rt::Sequence::create({rt::DelayTime::create(0), rt::CallFunc::create(callback)}));
}

void MainGS::loadPlist(const std::string& name) {
    rt::spriteFrameCache().addSpriteFramesWithFile(rt::files().fullPathFor(name));
}

// Music streams from its file when it plays: knowing that it is there is
// all there is to prepare.
void MainGS::preloadMusic(const std::string& name) {
    if (rt::files().fullPathFor(name).empty()) rt::log("music not found: %s", name.c_str());
}

void MainGS::preloadEffect(const std::string& name) {
    const std::string path = rt::files().fullPathFor(name);
    if (!path.empty()) rt::audio().preloadEffect(path);
}

void MainGS::onResourcesDidLoaded() {
    if (mainMenu) mainMenu->setEnabled(true);
    if (rt::Node* loading = getChildByTag(kLoadingTag)) removeChild(loading, true);
    if (!resourcesLoaded) runEvent("resourcesloaded");
    resourcesLoaded = true;
}

void MainGS::onEnter() {
    WithBlur<LayerExt>::onEnter();
    AudioEngine::shared().playMusic(kMusic, true);
    AdsPlugin::shared().showBanner();
}

void MainGS::playEffect() {
    AudioEngine::shared().playEffect2(sounds::kButton);
}

ButtonCallback MainGS::get_callback_by_description(const std::string& description) {
    return callbackFromActions(description,
                               {
                                   {"cb_full", [this] { startGame(kGameTypeFull); }},
                                   {"cb_end", [this] { startGame(kGameTypeEnd); }},
                                   {"cb_resume", [this] { resumeGame(); }},
                                   {"cb_editor", [this] { leaveMenu(navigation::toBoardEditor); }},
                                   {"cb_library", [this] { leaveMenu(navigation::toLibrary); }},
                                   {"cb_exit",
                                    [this] {
                                        playEffect();
                                        disappearance();
                                    }},
                                   {"cb_about", [this] { openAbout(); }},
                                   {"cb_more",
                                    [] {
                                        playEffect();
                                        AdsPlugin::shared().showMoreApp();
                                    }},
                                   {"cb_privacy", [] { AdsPlugin::shared().privacy(); }},
                                   {"cb_agreement", [] { AdsPlugin::shared().agreement(); }},
                                   {"cb_jindu", [] { AdsPlugin::shared().jindu(); }},
                                   {"cb_warnage", [] {}},
                                   {"cb_report", [] { openReportPage(); }},
                                   {"cb_watchvideo",
                                    [] {
                                        playEffect();
                                        AdsPlugin::shared().showVideo();
                                    }},
                                   {"cb_gift", [this] { openGifts(); }},
                               });
}

void MainGS::startGame(int gameType) {
    if (!canPlayGame()) {
        rt::log("游戏不能继续");
        return;
    }
    playEffect();
    runToMap(gameType);
}

void MainGS::showResumeOffer() {
    if (rt::Node* resume = getNodeByPath(this, "mainmenu/resume"))
        resume->setVisible(loadSavedGame().has_value());
}

void MainGS::resumeGame() {
    if (!canPlayGame()) {
        rt::log("游戏不能继续");
        return;
    }
    playEffect();
    const std::optional<SavedGame> saved = loadSavedGame();
    if (!saved || !mainMenu || !mainMenu->isEnabled()) return showResumeOffer();
    mainMenu->setEnabled(false);
    GameManager::shared().gameType = isPuzzleMode(saved->mode) ? kGameTypeEnd : kGameTypeFull;
    navigation::intoSavedGame(*saved);
}

void MainGS::leaveMenu(void (*to)()) {
    if (!mainMenu || !mainMenu->isEnabled()) return;
    playEffect();
    mainMenu->setEnabled(false);
    to();
}

void MainGS::runToMap(int gameType) {
    if (!mainMenu || !mainMenu->isEnabled()) return;
    mainMenu->setEnabled(false);
    GameManager::shared().gameType = gameType;
    runAction(rt::Sequence::create({
        rt::CallFunc::create([this] { runEvent("onexit"); }),
        rt::DelayTime::create(0.3f),
        rt::CallFunc::create([] { navigation::toMap(); }),
    }));
}

void MainGS::pushOnMenu(LayerExt* layer) {
    if (SmartScene* scene = getSmartScene(); scene && layer) scene->pushLayer(layer, true);
}

void MainGS::openAbout() {
    AboutLayer::Hooks hooks;
    hooks.entranceWait = interstitialWait;
    hooks.afterEntrance = checkInterstitial;
    hooks.openNotice = [] { AdsPlugin::shared().beian(); };
    pushOnMenu(AboutLayer::create(hooks).get());
}

void MainGS::openGifts() {
    playEffect();
    rt::log("---- click on gift");
    pushOnMenu(makeUserGifts().get());
}

// The address is a setting; a bundled page is given by its resource name.
void MainGS::openReportPage() {
    std::string url = configValue(kReportUrlKey);
    if (url.empty()) return;
    if (url.find("://") == std::string::npos) {
        const std::string path = rt::files().fullPathFor(url);
        if (path.empty()) return;
        url = "file://" + path;
    }
    rt::openUrl(url);
}

void MainGS::disappearance() {
    AdsPlugin::shared().exitGame();
}
