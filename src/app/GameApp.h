#pragma once

#include <string>

// The application: the launch sequence in its fixed order, and the pauses
// when the program leaves the foreground.
class GameApp {
public:
    // `forcedLanguage` replaces the device's language when not empty.
    explicit GameApp(std::string forcedLanguage = {});

    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

private:
    void configureSearchPaths();
    void applyConfigurationValues();
    void setDesignResolution();
    void runFirstScene();

    std::string forcedLanguage_;
};
