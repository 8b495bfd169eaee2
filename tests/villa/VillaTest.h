#pragma once
// Tests of the villa and the building areas. The home scene is not part of these
// folders: the harness's running scene stands where the home scene puts the villa,
// the build view, the star counter and the villa bar, and the home link records
// what the villa asks of the home scene (its touch shield, the level, the reloads).
#include <algorithm>
#include <string>

#include "core/Texts.h"
#include "engine/KeyValueStore.h"
#include "engine/Layouts.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "tests/support/GameTest.h"
#include "villa/GameVillaMatrix.h"
#include "villa/ItemMatchBar.h"
#include "villa/ItemShelfStar.h"
#include "villa/VillaHomeLink.h"
#include "villa/VillaHouses.h"

class VillaTest : public mjtest::GameTest {
protected:
    struct HomeCalls {
        bool shieldDown = true;
        int shieldRaised = 0;
        int levelsOpened = 0;
        int homeControlsBack = 0;
        int buildControlsIn = 0;
        int scenesMade = 0;
        int itemGuides = 0;
    };
    HomeCalls calls;

    void SetUp() override {
        GameTest::SetUp();
        InitInitializationString();
        // The house gifts and the pet draw from rand(); tests that check draws script them.
        engine::platform::useRandGenerator(7);
        VillaHomeLink link;
        link.setFor = [this](bool touchable) {
            if (!touchable) ++calls.shieldRaised;
            calls.shieldDown = touchable;
        };
        link.SilentlyTouchable = [this] { return calls.shieldDown; };
        link.showPlayLevelIde = [this] { ++calls.levelsOpened; };
        link.showWrongUI = [this] { ++calls.homeControlsBack; };
        link.ConcurrencyBuildUI = [this] { ++calls.buildControlsIn; };
        link.createScene = [this]() -> engine::Scene* {
            ++calls.scenesMade;
            return engine::Scene::create();
        };
        link.tryShowFindEditFeature = [this](engine::Node*) {
            ++calls.itemGuides;
            return true;
        };
        VillaHomeLink::connect(link);
    }

    void setStars(int n) { GameVillaMatrix::setCastingStarNum(n); }
    int stars() const { return GameVillaMatrix::getTopStarFlight(); }
    int intKey(const std::string& key, int def = 0) { return store().getInt(key, def); }
    bool boolKey(const std::string& key) { return store().getBool(key, false); }
    void setInt(const std::string& key, int v) { store().setInt(key, v); }
    void setBool(const std::string& key, bool v) { store().setBool(key, v); }
    int plays(const std::string& sound) const {
        const auto paths = playedPaths();
        return static_cast<int>(std::count(paths.begin(), paths.end(), "scientist/" + sound + ".ogg"));
    }
    int postsOf(const std::string& name) const {
        const auto names = postedNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    // What the home scene does at its start for the villa: the start-up decision,
    // then the star counter, the villa view at z -2 and the villa bar.
    GameVillaMatrix* openVilla() {
        GameVillaMatrix::initFreezeData();
        engine::Node* counterRoot = engine::Layouts::createNode(getEncEnterBothId(245));
        counterRoot->setPosition(520, 1200);
        scene()->addChild(counterRoot, 5);
        counter = ItemShelfStar::create();
        counter->setRootThan(counterRoot, scene());
        if (!GameVillaMatrix::isShow) return nullptr;
        villa = GameVillaMatrix::create();
        scene()->addChild(villa, -2, getEncEnterBothId(2832));
        engine::Node* barRoot = engine::Layouts::createNode(getEncEnterBothId(248));
        barRoot->setPosition(210, 20);
        scene()->addChild(barRoot, 5);
        bar = ItemMatchBar::create();
        bar->setRootThan(barRoot, GameVillaMatrix::m_petIndex, scene());
        return villa;
    }
    // Opens the villa on house h with `built` pieces built.
    GameVillaMatrix* openHouse(int h, int built) {
        setInt("maxPetIndex", h);
        setInt(GameVillaMatrix::furnitureKey(h), built);
        return openVilla();
    }

    // Opens the build panel with a tap on the robot and pays with the pay button.
    ::testing::AssertionResult buyThroughPanel() {
        auto opened = tapNode(villa->getRobotButton());
        if (!opened) return opened;
        step();
        return tapNode(villa->getPanelPayButton());
    }
    // The purchase chain runs 3.15 s (3.85 s for house 0's long reveals).
    void finishPurchase() { advance(4.0); }

    GameVillaMatrix* villa = nullptr;
    ItemShelfStar* counter = nullptr;
    ItemMatchBar* bar = nullptr;
};
