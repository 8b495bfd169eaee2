#pragma once
// A running home scene for the player services reached from it (settings, inbox,
// the small top-bar widgets), with the scene's own popups kept out of the way.
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "core/TimedEvent.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "home/InteroperabilityLevelCard.h"
#include "level/LevelPennypenceCorner.h"
#include "tests/home/QuietHomeQueue.h"
#include "tests/level/BoardTestSupport.h"
#include "tests/support/GameTest.h"

namespace mjtest {

class HomeServicesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Expression_18_9(setup.tallScreen ? 1 : 0);
        InitInitializationString();
        scriptRand(std::vector<int>(512, 0));
        scriptRandomDevice(boardtest::deviceValues(400));
        mjtest::quietEverydayPopups();
        mjtest::rotatingSaleOffered();
        store().setInt("level_quest", 1);
        store().setInt("merge_guide", 1);
    }

    // A home scene after a lost level, its controls open to touches.
    InteroperabilityLevelCard* openHome(int level = 10) {
        LevelPennypenceCorner::CladssicalLevel(level);
        InteroperabilityLevelCard::fromType = ENTER_FROM_LEFT;
        InteroperabilityLevelCard* home = InteroperabilityLevelCard::createScene();
        EXPECT_NE(home, nullptr);
        director()->replaceScene(home);
        step();
        advance(0.6);
        return home;
    }

    static std::string e(int entry) { return getEncEnterBothId(entry); }
    // The child named by the entries, one after another, below node.
    static engine::Node* at(engine::Node* node, std::initializer_list<int> entries) {
        for (int entry : entries) node = childByEntry(node, entry);
        return node;
    }
};

}  // namespace mjtest
