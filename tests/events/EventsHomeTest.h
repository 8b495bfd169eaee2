#pragma once
// Event tests that run through the home scene: a home scene entered a given way,
// its queue run, with the other features' own offers kept out of the queue.
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "core/TimedEvent.h"
#include "dice/monopoly/LayerAvenueBeginning.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/UIText.h"
#include "home/InteroperabilityLevelCard.h"
#include "level/ItemStarScared.h"
#include "minigames/magicpair/Built_inOverflowPairStart.h"
#include "minigames/magicpair/SockTurningGameStart.h"
#include "minigames/shell/SubroutineShellMethod.h"
#include "sales/HandlerPiggyBank.h"
#include "sales/LayerSaleSurferImplicit.h"
#include "sales/LayerThoseDeals.h"
#include "tests/home/QuietHomeQueue.h"
#include "tests/support/GameTest.h"

class EventsHomeTest : public mjtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitInitializationString();
        Expression_18_9(0);
        followDirector(false);  // the game clock moves only when a test moves it
        scriptRand(std::vector<int>(256, 0));
        mjtest::quietEverydayPopups();
        mjtest::rotatingSaleOffered();
        timed_event::writeEndTime(HandlerPiggyBank::kEndTimeKey, timed_event::now() - 100);  // in its pause
        // The home guides were seen on an earlier visit.
        for (const char* key : {"level_quest", "merge_guide", "monthly_guide", "te_guide"}) store().setInt(key, 1);
    }
    void TearDown() override {
        ItemStarScared::starsCount = 0;
        GameTest::TearDown();
    }

    // A new home scene entered the given way, half a second on: its queue has run.
    // The events its scheduler may have started were offered already.
    InteroperabilityLevelCard* openHome(int from) {
        InteroperabilityLevelCard::fromType = from;
        InteroperabilityLevelCard* home = InteroperabilityLevelCard::createScene();
        EXPECT_NE(home, nullptr);
        LayerSaleSurferImplicit::StickShowed();
        LayerThoseDeals::StickShowed();
        SubroutineShellMethod::StickShowed();
        LayerAvenueBeginning::StickShowed();
        Built_inOverflowPairStart::StickShowed();
        store().setInt(SockTurningGameStart::kShowTimeKey, timed_event::now());
        director()->replaceScene(home);
        step();
        advance(0.6);
        return home;
    }
};

// The text of a label, "<none>" when there is no such label.
inline std::string textOf(engine::Node* node) {
    auto* label = dynamic_cast<engine::ui::Text*>(node);
    return label ? label->getString() : "<none>";
}
