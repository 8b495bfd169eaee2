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
#include "sales/SalesMagicWsdl.h"
#include "tests/level/BoardTestSupport.h"
#include "tests/support/GameTest.h"
#include "villa/ItemContainerView.h"

namespace mjtest {

class DiceHubTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Expression_18_9(0);
        InitInitializationString();
        scriptRand(std::vector<int>(512, 0));
        scriptRandomDevice(boardtest::deviceValues(400));
        store().setBool("firstClearHouse", true);
        // Today's daily reward is claimed and the game is rated: the queue's other
        // checks are tested here.
        store().setInt("daily_time_day", LongYearDay());
        store().setInt("good_time", 2);
        ItemContainerView::selectHasShowed = true;
        timed_event::writeEndTime(SalesMagicWsdl::kEndKey, timed_event::now() + 600);
        store().setInt(SalesMagicWsdl::kShownKey, 1);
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
