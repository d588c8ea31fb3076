#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BuiltResources.h"
#include "ScratchFolder.h"
#include "engine/GameReplay.h"
#include "game/GameManager.h"
#include "game/GameMode.h"
#include "platform/JavaHost.h"
#include "platform/RegisteredHost.h"
#include "runtime/Audio.h"
#include "runtime/Director.h"
#include "runtime/Files.h"
#include "runtime/HeadlessBackend.h"
#include "runtime/Log.h"
#include "runtime/MenuItem.h"
#include "runtime/ResourcePath.h"
#include "runtime/Scene.h"
#include "runtime/Settings.h"
#include "runtime/SpriteFrameCache.h"
#include "screens/BoardView.h"
#include "screens/GameGS.h"
#include "ui/Language.h"
#include "ui/LayerExt.h"
#include "ui/Macros.h"
#include "ui/NodePath.h"
#include "ui/SmartScene.h"
#include "ui/Text.h"

// A host that answers play permission as told and records every other call.
// The game scene on the stage, if one is.
inline GameGS* runningGameScreen() {
    auto* scene = dynamic_cast<SmartScene*>(rt::director().runningScene());
    return scene ? dynamic_cast<GameGS*>(scene->mainLayer()) : nullptr;
}

// The first legal move of the side to move, 0 when it has none.
inline uint16_t anyLegalMove(const Match& match) {
    const auto& history = match.history();
    for (int cell = 0; cell < BoardPoint::kCells; ++cell) {
        const std::vector<uint16_t> moves =
            legalMovesFrom(match.startFen().c_str(), history.data(),
                           static_cast<int>(history.size()), BoardPoint::ofCell(cell)->square());
        if (!moves.empty()) return moves.front();
    }
    return 0;
}

inline int plies(const BoardView& board) {
    return static_cast<int>(board.match().history().size());
}

class RecordingHost : public platform::RegisteredHost {
public:
    RecordingHost() {
        const std::string activity = platform::hostActivityClassPath();
        registerMethod(activity, "canPlayGame", "()Z", [this](auto) {
            calls.push_back("canPlayGame");
            return canPlay;
        });
        for (const char* name : {"showBanner", "hideBanner", "showInstl", "isTimeOut",
                                 "showMoreApp", "exitGame", "privacy", "agreement", "jindu",
                                 "beian", "showVideo", "openUserPrivacy", "openUserAgreement"}) {
            registerMethod(activity, name, "()V", [this, name](auto) {
                calls.push_back(name);
                return true;
            });
        }
    }
    bool called(const std::string& name) const {
        return std::find(calls.begin(), calls.end(), name) != calls.end();
    }

    bool canPlay = true;
    std::vector<std::string> calls;
};

// The real screens on the headless runtime with the built resources, a
// fresh profile, recorded sound and a recording host.
class ScreensTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        rt::testing::useBuiltResources();
        Language::shared().load();
        Language::shared().set("zh");
        xmlLoader::macros::set("sound_button", "audio/sound/button.mp3");
        ASSERT_TRUE(rt::spriteFrameCache().addSpriteFramesWithFile("games.plist"));
    }

    void SetUp() override {
        dir_ = scratch_.path();
        ASSERT_TRUE(rt::settings().open(dir_ / "profile.db"));
        xmlLoader::macros::set("useAds", "yes");
        rt::audio().useRecorder();
        host = std::make_shared<RecordingHost>();
        platform::setJavaHost(host);
        // A small frame keeps the drawing of each frame cheap.
        backend = std::make_unique<rt::HeadlessBackend>(rt::Size{320, 480});
        rt::director().setDesignResolution(640, 960);
        rt::director().setContentScaleFactor(1.3867f);
        rt::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    }

    void TearDown() override {
        rt::director().reset();
        rt::setLogSink({});
        backend.reset();
        platform::setJavaHost(nullptr);
        rt::settings().close();
    }

    void run(rt::Scene* scene) {
        rt::director().runWithScene(scene);
        backend->frame();
    }
    void wait(double seconds) { backend->advance(seconds); }

    SmartScene* smartScene() const {
        return dynamic_cast<SmartScene*>(rt::director().runningScene());
    }
    rt::Layer* topLayer() const {
        SmartScene* scene = smartScene();
        return scene && !scene->layers().empty() ? scene->layers().back().get() : nullptr;
    }
    template <class T>
    T* top() const {
        return dynamic_cast<T*>(topLayer());
    }
    size_t layerCount() const { return smartScene() ? smartScene()->layers().size() : 0; }

    // The item at `path` of the top layer (of the running scene when it has
    // no layer stack), tapped at its centre on screen.
    rt::MenuItem* item(const std::string& path) const {
        rt::Node* from =
            topLayer() ? static_cast<rt::Node*>(topLayer()) : rt::director().runningScene();
        return dynamic_cast<rt::MenuItem*>(getNodeByPath(from, path));
    }
    void press(const std::string& path) {
        rt::MenuItem* button = item(path);
        ASSERT_NE(button, nullptr) << path;
        const rt::Rect box = button->rect();
        const rt::Vec2 local{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
        backend->tap(button->parent()->convertToWorldSpace(local));
        backend->frame();
    }
    std::string labelText(const std::string& path) const {
        auto* label = dynamic_cast<Text*>(getNodeByPath(topLayer(), path));
        return label ? label->string() : "<no label " + path + ">";
    }

    bool logged(const std::string& piece) const {
        for (const auto& line : logLines)
            if (line.find(piece) != std::string::npos) return true;
        return false;
    }
    std::vector<rt::AudioEvent> effects() {
        std::vector<rt::AudioEvent> played;
        for (auto& event : rt::audio().takeRecordedEvents())
            if (event.kind == rt::AudioEvent::Kind::EffectPlay) played.push_back(event);
        return played;
    }

    GameManager& profile = GameManager::shared();
    std::shared_ptr<RecordingHost> host;
    std::unique_ptr<rt::HeadlessBackend> backend;
    std::vector<std::string> logLines;

private:
    rt::testing::ScratchFolder scratch_;
    std::filesystem::path dir_;
};
