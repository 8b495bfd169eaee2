#pragma once
// Fixture of the dice events' hub tests: the home scene opened at a level as the
// player comes to it, with the villa's offers and the rotating sale out of the
// way, today's daily reward claimed, the game rated, and enough scripted draws for its scheduler and widgets.
#include <vector>

#include "core/GameClock.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "core/TimedEvent.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "home/InteroperabilityLevelCard.h"
#include "level/ItemStarScared.h"
#include "level/LevelPennypenceCorner.h"
#include "tests/home/QuietHomeQueue.h"
#include "tests/level/BoardTestSupport.h"
#include "tests/support/GameTest.h"

namespace mjtest {

class DiceHubTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Expression_18_9(0);
        InitInitializationString();
        scriptRand(std::vector<int>(512, 0));
        scriptRandomDevice(boardtest::deviceValues(400));
        mjtest::quietEverydayPopups();
        mjtest::rotatingSaleOffered();
    }
    void TearDown() override {
        ItemStarScared::starsCount = 0;
        GameTest::TearDown();
    }
    // The home scene at the level, entered as `from` says; the home guides were
    // seen on an earlier visit.
    InteroperabilityLevelCard* openHome(int level, int from) {
        LevelPennypenceCorner::CladssicalLevel(level);
        store().setInt("level_quest", 1);
        store().setInt("merge_guide", 1);
        store().setInt("te_guide", 1);
        InteroperabilityLevelCard::fromType = from;
        InteroperabilityLevelCard* home = InteroperabilityLevelCard::createScene();
        director()->replaceScene(home);
        step();
        return home;
    }
};

}  // namespace mjtest
