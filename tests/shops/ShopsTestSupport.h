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
#include "TestPaths.h"
#include "app/Config.h"
#include "app/ConfigDefaults.h"
#include "game/GameManager.h"
#include "platform/DesktopHost.h"
#include "platform/JavaHost.h"
#include "runtime/Audio.h"
#include "runtime/Director.h"
#include "runtime/Files.h"
#include "runtime/HeadlessBackend.h"
#include "runtime/Log.h"
#include "runtime/MenuItem.h"
#include "runtime/ResourcePath.h"
#include "runtime/Settings.h"
#include "shops/ChessItemShop.h"
#include "shops/ChessScoreShop.h"
#include "shops/ChessShopLayer.h"
#include "shops/GoldPackCatalogue.h"
#include "shops/ProductFile.h"
#include "ui/Language.h"
#include "ui/LayerExt.h"
#include "ui/Macros.h"
#include "ui/NodePath.h"
#include "ui/SmartScene.h"
#include "ui/Text.h"

// The shops on the headless runtime with the built resources, the launch
// configuration (published as layout macros), a fresh profile, recorded sound and the desktop host
// with its sandbox store answering as scripted.
class ShopsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        rt::testing::useBuiltResources();
        Language::shared().load();
        Language::shared().set("zh");
        applyConfiguration(Config::shared(), "desktop");
    }

    void SetUp() override {
        dir_ = scratch_.path();
        ASSERT_TRUE(rt::settings().open(dir_ / "profile.db"));
        rt::audio().useRecorder();
        rt::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
        host = startHost();
        backend = std::make_unique<rt::HeadlessBackend>(rt::Size{320, 480});
        rt::director().setDesignResolution(640, 960);
        main = IntrusivePtr<LayerExt>(LayerExt::create());
        rt::director().runWithScene(SmartScene::create(main.get()));
        backend->frame();
    }

    void TearDown() override {
        rt::director().reset();
        backend.reset();
        stopHost();
        inapp::setCallbackPurchase({});
        rt::setLogSink({});
        rt::settings().close();
    }

    // A desktop host as the game starts it: the gold shop's result function
    // is the purchase callback before the host reports anything.
    std::shared_ptr<platform::DesktopHost> startHost() {
        platform::DesktopHost::Options options;
        options.dataFolder = dir_ / "host";
        auto started = std::make_shared<platform::DesktopHost>(options);
        std::vector<platform::StoreProduct> catalogue;
        for (const std::string id : {"gold1", "gold2", "gold3", "gold4", "gold5", "gold6",
                                     "com.test.gold2", "com.test.gold3"}) {
            catalogue.push_back({id, 6.0f, "¥6", "500", "CNY"});
        }
        started->store().setCatalogue(catalogue);
        platform::setJavaHost(started);
        inapp::setCallbackPurchase(&ChessShopLayer::purchaseResult);
        started->start();
        started->waitIdle();
        return started;
    }
    void stopHost() {
        if (host) host->waitIdle();
        platform::setJavaHost(nullptr);
        host.reset();
    }

    // The host's and the store's threads finish, then one frame runs what
    // they posted to the main thread.
    void settle() {
        host->waitIdle();
        backend->frame();
        host->waitIdle();
    }

    template <class Shop>
    Shop* open() {
        IntrusivePtr<Shop> shop = Shop::create();
        if (!shop) return nullptr;
        scene()->pushLayer(shop.get(), true);
        backend->advance(0.6);  // the slide in
        return shop.get();
    }

    SmartScene* scene() const { return dynamic_cast<SmartScene*>(rt::director().runningScene()); }
    rt::Layer* topLayer() const { return scene()->layers().back().get(); }
    size_t layerCount() const { return scene()->layers().size(); }
    template <class T>
    T* top() const {
        return dynamic_cast<T*>(topLayer());
    }

    // Taps the button at `path` of the top layer at its centre on screen.
    void press(const std::string& path) {
        auto* button = dynamic_cast<rt::MenuItem*>(getNodeByPath(topLayer(), path));
        ASSERT_NE(button, nullptr) << path;
        const rt::Rect box = button->rect();
        const rt::Vec2 centre{box.origin.x + box.size.width / 2,
                              box.origin.y + box.size.height / 2};
        backend->tap(button->parent()->convertToWorldSpace(centre));
        backend->frame();
    }
    std::string labelText(rt::Node* from, const std::string& path) const {
        auto* label = dynamic_cast<Text*>(getNodeByPath(from, path));
        return label ? label->string() : "<no label " + path + ">";
    }

    // The effects played since the last call, by resource name.
    std::vector<std::string> effects() {
        std::vector<std::string> played;
        const std::string root = rt::files().fullPathFor("audio/sound/button.mp3");
        const std::string folder = root.substr(0, root.size() - std::string("button.mp3").size());
        for (const auto& event : rt::audio().takeRecordedEvents()) {
            if (event.kind != rt::AudioEvent::Kind::EffectPlay) continue;
            played.push_back(event.file.starts_with(folder)
                                 ? "audio/sound/" + event.file.substr(folder.size())
                                 : event.file);
        }
        return played;
    }
    bool logged(const std::string& piece) const {
        for (const auto& line : logLines)
            if (line.find(piece) != std::string::npos) return true;
        return false;
    }

    GameManager& profile = GameManager::shared();
    std::shared_ptr<platform::DesktopHost> host;
    std::unique_ptr<rt::HeadlessBackend> backend;
    IntrusivePtr<LayerExt> main;
    std::vector<std::string> logLines;
    rt::testing::ScratchFolder scratch_;
    std::filesystem::path dir_;
};

// Puts the shipped product tables back after a test that loaded others.
struct ShippedTables {
    ~ShippedTables() {
        const std::string prefix = xmlLoader::macros::get("inappPackage");
        ChessItemShop::Dispatcher::shared().load(kProductFile, prefix);
        ChessScoreShop::Dispatcher::shared().load(kProductFile);
        ChessShopLayer::Dispatcher::shared().load(kProductFile, prefix);
    }
};

inline std::string fixture(const std::string& name);

// The store prefix "com.test." for the life of the guard: in the
// configuration ("inappGold2" carries it, "inappGold3" does not) and in the
// item and gold tables.
struct PrefixedStore {
    PrefixedStore();
    ~PrefixedStore();
    ShippedTables restore;
};

inline std::string fixture(const std::string& name) {
    return std::string(testPaths::shopsFixtures()) + "/" + name;
}

inline PrefixedStore::PrefixedStore() {
    xmlLoader::macros::set("inappPackage", "com.test.");
    xmlLoader::macros::set("inappGold2", "com.test.gold2");
    ChessItemShop::Dispatcher::shared().load(kProductFile, "com.test.");
    ChessShopLayer::Dispatcher::shared().load(kProductFile, "com.test.");
}

inline PrefixedStore::~PrefixedStore() {
    xmlLoader::macros::set("inappPackage", Config::shared().get("inappPackage"));
    xmlLoader::macros::set("inappGold2", Config::shared().get("inappGold2"));
}
