#pragma once

#include <functional>
#include <string>

#include "ui/IntrusivePtr.h"
#include "ui/LayerBlur.h"
#include "ui/LayerExt.h"

class SmartScene;
namespace rt {
class Menu;
}

// The main menu: loads the pieces, the music and the effects while its menu
// stays disabled, then lets the player choose full games or endgames (the
// mode map), set up a position, open the library of games, and reach the
// about, gift, video, privacy and report pages.
class MainGS : public WithBlur<LayerExt> {
public:
    static SmartScene* scene();

    bool init() override;
    ButtonCallback get_callback_by_description(const std::string& description) override;
    // Asks the host to end the application.
    void disappearance() override;
    void onEnter() override;

    void runToMap(int gameType);
    void loadResources(const std::function<void()>& callback);
    void onResourcesDidLoaded();
    bool isLoadedResources() const { return resourcesLoaded; }
    static void loadPlist(const std::string& name);
    static void preloadMusic(const std::string& name);
    static void preloadEffect(const std::string& name);
    static void playEffect();

protected:
    MainGS() = default;

private:
    void startGame(int gameType);
    // The unfinished game of the last run: the map, and the game over it.
    void resumeGame();
    void showResumeOffer();
    // To a screen of its own in the menu's place: the board editor, the library.
    void leaveMenu(void (*to)());
    void openAbout();
    void openGifts();
    static void openReportPage();
    void pushOnMenu(LayerExt* layer);

    IntrusivePtr<rt::Menu> mainMenu;
    bool resourcesLoaded = false;
};
