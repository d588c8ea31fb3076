#include "screens/Navigation.h"

#include "runtime/Director.h"
#include "runtime/Files.h"
#include "screens/BoardEditorGS.h"
#include "screens/GameGS.h"
#include "screens/LibraryGS.h"
#include "screens/MainGS.h"
#include "screens/MapGS.h"
#include "screens/SplashScene.h"
#include "ui/SmartScene.h"

namespace navigation {

void start() {
    if (rt::files().exists("splash/splash.xml")) {
        if (IntrusivePtr<SplashScene> splash = SplashScene::create()) {
            rt::director().runWithScene(splash.get());
            return;
        }
    }
    rt::director().runWithScene(MainGS::scene());
}

void toMainMenu() {
    rt::director().replaceScene(MainGS::scene());
}

void toMap() {
    rt::director().replaceScene(MapGS::scene());
}

void toBoardEditor() {
    rt::director().replaceScene(BoardEditorGS::scene());
}

void toLibrary() {
    rt::director().replaceScene(LibraryGS::scene());
}

void intoGame() {
    // A game handed over that cannot be played has been logged already; the
    // screen that handed it over stays.
    if (SmartScene* game = GameGS::scene()) rt::director().pushScene(game);
}

void intoSavedGame(const SavedGame& saved) {
    toMap();
    rt::director().pushScene(GameGS::resumeScene(saved));
}

void outOfGame() {
    rt::director().popScene();
}

}  // namespace navigation
