#include "app/GameApp.h"

#include <cstdlib>
#include <ctime>

#include "app/Config.h"
#include "app/ConfigDefaults.h"
#include "app/LaunchSettings.h"
#include "app/LaunchWiring.h"
#include "app/ProfileSaving.h"
#include "online/OnlineConnector.h"
#include "platform/Markets.h"
#include "runtime/Audio.h"
#include "runtime/Director.h"
#include "runtime/Files.h"
#include "runtime/Log.h"
#include "screens/Navigation.h"
#include "ui/Language.h"
#include "ui/SmartScene.h"
#include "ui/ValueText.h"

GameApp::GameApp(std::string forcedLanguage) : forcedLanguage_(std::move(forcedLanguage)) {
    wireDeviceAsTestDevice();
}

bool GameApp::applicationDidFinishLaunching() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    configureSearchPaths();
    applyConfigurationValues();
    Language::shared();
    wireHostFeatures();
    wireStorePurchases();
    setDesignResolution();
    loadSoundMacros(Config::shared());
    wireAdvertising(Config::shared());
    connectHostLogin();
    watchProfileSaving();
    runFirstScene();
    requestLaunchDetails(Config::shared());
    return true;
}

void GameApp::configureSearchPaths() {
    Language& language = Language::shared();
    if (!forcedLanguage_.empty()) language.set(forcedLanguage_);
    rt::files().setSearchPaths(launchSearchPaths(kGameFolder, language.currentCode()));
}

void GameApp::applyConfigurationValues() {
    Config& config = Config::shared();
    applyConfiguration(config, getMarketID());
    SmartScene::setOpacityBackLayer(strToInt(config.get("SmartSceneOpacityBackLayer")));
}

void GameApp::setDesignResolution() {
    rt::Director& director = rt::director();
    director.setDesignResolution(kDesignWidth, kDesignHeight);
    director.setClearColor(kLetterboxColor);
    director.setContentScaleFactor(contentScaleForFrame(director.frameSize()));
}

void GameApp::runFirstScene() {
    navigation::start();
}

void GameApp::applicationDidEnterBackground() {
    rt::director().pause();
    rt::audio().pauseAllEffects();
    rt::audio().pauseMusic();
}

void GameApp::applicationWillEnterForeground() {
    rt::director().resume();
    rt::audio().resumeAllEffects();
    rt::audio().resumeMusic();
}
