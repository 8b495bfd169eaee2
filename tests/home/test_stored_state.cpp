// Stored values outside every state the game writes (a hand-edited profile, an old
// backup, a clock once set far ahead): the app launches on them, the home scene
// shows, the feature's screen opens, and the feature starts again or reads the
// value clamped, with one log line naming the key. Coins and level stay as they
// were. Run under the sanitizer build, an overflow here aborts.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/TimedEvent.h"
#include "dice/monopoly/LayerAvenueBeginning.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/UIWidget.h"
#include "events/BenefitJumperTreasureExpress.h"
#include "events/LayerInnerWheel.h"
#include "events/LayerMonthlySuccess.h"
#include "events/PrintFarmPass.h"
#include "home/AppDelegate.h"
#include "home/InteroperabilityLevelCard.h"
#include "home/LayerTwo_phaseHarvest.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/ItemThird_partyQuest.h"
#include "journey/LayerAsiaPick.h"
#include "level/LevelPennypenceCorner.h"
#include "minigames/jigsaw/WouldJigsawPuntuation.h"
#include "minigames/magicpair/Built_inOverflowPairStart.h"
#include "sales/LayerFreeIme.h"
#include "sales/LayerThoseDeals.h"
#include "tests/level/BoardTestSupport.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

constexpr int kLevel = 1500;
constexpr int kCoins = 12345;

class StoredStateTest : public mjtest::GameTest {
protected:
    StoredStateTest() {
        setup.createView = false;
        setup.createScene = false;
    }
    void TearDown() override {
        app.reset();
        GameTest::TearDown();
    }

    // The app launched on the profile, its home scene settled.
    InteroperabilityLevelCard* launch() {
        scriptRand(std::vector<int>(4096, 0));
        scriptRandomDevice(boardtest::deviceValues(400));
        app = std::make_unique<AppDelegate>();
        EXPECT_TRUE(app->launch());
        advance(1.0);
        // Back from a level: the home queue runs its visit checks too.
        InteroperabilityLevelCard::fromType = ENTER_FROM_LEFT;
        InteroperabilityLevelCard* home = InteroperabilityLevelCard::createScene();
        director()->replaceScene(home);
        advance(1.0);
        return home;
    }

    // Taps the button of a home icon row, closing the popups the home queue put
    // over it first. False when the icon does not show or stays covered.
    bool openRow(InteroperabilityLevelCard* home, int row) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            ui::Widget* button = buttonBelow(home->rowAnchor(row));
            if (!button) return false;
            const ::testing::AssertionResult tap = tapNode(button);
            if (tap) {
                advance(2.0);
                return true;
            }
            bool closed = false;
            for (Node* child : home->getChildren()) {
                auto* popup = dynamic_cast<PopupLayer*>(child);
                if (popup && popup->close(CloseSound::Silent)) closed = true;
            }
            // A guide over the icon: the player taps the icon through it.
            if (!closed) {
                const bool tapped = tapAt(worldCentre(button));
                advance(2.0);
                return tapped;
            }
            advance(0.5);
        }
        return false;
    }

    // The log lines that flag a stored value.
    std::vector<std::string> flagged() const {
        std::vector<std::string> out;
        for (const std::string& line : logged())
            if (line.find("stored value out of range") != std::string::npos) out.push_back(line);
        return out;
    }

    std::unique_ptr<AppDelegate> app;

private:
    static ui::Widget* buttonBelow(Node* node) {
        if (!node || !node->isVisible()) return nullptr;
        if (auto* w = dynamic_cast<ui::Widget*>(node); w && w->isTouchEnabled() && w->isEnabled()) return w;
        for (Node* child : node->getChildren())
            if (ui::Widget* hit = buttonBelow(child)) return hit;
        return nullptr;
    }
};

KeyValueStore& kv() { return KeyValueStore::instance(); }
void runFor(const char* endKey) { timed_event::writeEndTime(endKey, timed_event::now() + 3600); }
double storedEnd(const char* key) { return kv().getDouble(key, -7); }
std::string repeated(int value, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? "*" : "") + std::to_string(value);
    return s;
}

struct BadValue {
    const char* key;
    const char* what;
    std::function<void()> write;  // the bad value, and what the feature needs to show
    int row;                      // the home icon whose screen opens, 0 for none
    std::function<void()> check;  // the feature started again, or the value clamped
};

TEST_F(StoredStateTest, ValuesNoFeatureWritesAreStartedAgainWithOneLine) {
    const auto questStartedAgain = [] {
        // The first quest of a first start: type 1, a target of 50, no progress.
        EXPECT_EQ(kv().getInt(ItemThird_partyQuest::kTypeKey, -9), 1);
        EXPECT_EQ(kv().getInt(ItemThird_partyQuest::kFinishKey, -9), 50);
        EXPECT_EQ(kv().getInt(ItemThird_partyQuest::kCurrentKey, -9), 0);
        EXPECT_GT(kv().getInt(ItemThird_partyQuest::kEndKey, 0), getLoopSecs());
    };
    const auto farmPassStartedAgain = [] {
        EXPECT_EQ(kv().getInt(PrintFarmPass::kSeasonKey, -9), 0);
        EXPECT_EQ(kv().getInt(PrintFarmPass::kCollectKey, -9), 0);
    };
    const std::vector<BadValue> cases = {
        // A bad end reads as an event never started (the scheduler may start it).
        {"asiajourney_endtime", "INT_MIN", [] { kv().setDouble(LayerAsiaPick::kEndKey, INT_MIN); }, 0,
         [] { EXPECT_GE(storedEnd(LayerAsiaPick::kEndKey), 0); }},
        {"treasure_express_endtime", "INT_MIN", [] { kv().setDouble(BenefitJumperTreasureExpress::kEndKey, INT_MIN); },
         0, [] { EXPECT_GE(storedEnd(BenefitJumperTreasureExpress::kEndKey), 0); }},
        {"wish_wheel_endtime", "-1e300", [] { kv().setDouble(LayerInnerWheel::kEndKey, -1e300); }, 0,
         [] { EXPECT_GE(storedEnd(LayerInnerWheel::kEndKey), 0); }},
        {"quest_end_time", "INT_MIN", [] { kv().setInt(ItemThird_partyQuest::kEndKey, INT_MIN); }, 21,
         questStartedAgain},
        {"quest_current_count", "INT_MIN",
         [] {
             kv().setInt(ItemThird_partyQuest::kCurrentKey, INT_MIN);
             kv().setInt(ItemThird_partyQuest::kFinishKey, 300);
             kv().setInt(ItemThird_partyQuest::kTypeKey, 2);
             kv().setInt(ItemThird_partyQuest::kEndKey, getLoopSecs() + 3600);
         },
         21, questStartedAgain},
        {"quest_type", "INT_MAX", [] { kv().setInt(ItemThird_partyQuest::kTypeKey, INT_MAX); }, 21, questStartedAgain},
        {"start_time", "INT_MIN", [] { kv().setInt("start_time", INT_MIN); }, 0,
         [] { EXPECT_EQ(kv().getInt("start_time", -9), 0); }},
        {"start_times", "INT_MAX", [] { kv().setInt("start_times", INT_MAX); }, 0,
         [] { EXPECT_EQ(kv().getInt("start_times", -9), 1); }},
        {"last_win_time", "INT_MIN", [] { kv().setInt("last_win_time", INT_MIN); }, 0,
         [] { EXPECT_EQ(kv().getInt("last_win_time", -9), 0); }},
        {"daily_time_day", "INT_MAX", [] { kv().setInt(LayerTwo_phaseHarvest::kDayKey, INT_MAX); }, 0,
         [] {
             // No claim yet: the chain starts at its first step.
             EXPECT_EQ(kv().getInt(LayerTwo_phaseHarvest::kDayKey, -9), -1);
             EXPECT_EQ(LayerTwo_phaseHarvest::getDailyExclusive(), 0);
         }},
        {"daily_time_index", "99",
         [] {
             kv().setInt(LayerTwo_phaseHarvest::kDayKey, LongYearDay() - 1);
             kv().setInt(LayerTwo_phaseHarvest::kIndexKey, 99);
         },
         0, [] { EXPECT_EQ(kv().getInt(LayerTwo_phaseHarvest::kDayKey, -9), -1); }},
        {"flower_show_index", "INT_MIN", [] { kv().setInt(PrintFarmPass::kSeasonKey, INT_MIN); }, 29,
         farmPassStartedAgain},
        {"flower_show_index", "INT_MAX", [] { kv().setInt(PrintFarmPass::kSeasonKey, INT_MAX); }, 29,
         farmPassStartedAgain},
        {"flower_show_index", "1e9", [] { kv().setInt(PrintFarmPass::kSeasonKey, 1000000000); }, 29,
         farmPassStartedAgain},
        {"flower_collect_index", "-5", [] { kv().setInt(PrintFarmPass::kCollectKey, -5); }, 29, farmPassStartedAgain},
        // The video count's own default (4) is what a bad count reads as.
        {"free_coins_w_times", "INT_MIN", [] { kv().setInt(LayerFreeIme::kLeftKey, INT_MIN); }, 22,
         [] { EXPECT_EQ(kv().getInt(LayerFreeIme::kLeftKey, -9), LayerFreeIme::kMaxVideos); }},
        {"free_coins_add_start_time", "INT_MIN",
         [] {
             kv().setInt(LayerFreeIme::kLeftKey, 0);
             kv().setInt(LayerFreeIme::kStartKey, INT_MIN);
         },
         22, [] { EXPECT_GE(kv().getInt(LayerFreeIme::kStartKey, -9), 0); }},
        {"jigsaw_config", "a list of INT_MAX",
         [] {
             runFor(WouldJigsawPuntuation::kEndKey);
             kv().setString(WouldJigsawPuntuation::kConfigKey, repeated(INT_MAX, 21));
         },
         17,
         [] {
             // A new cycle: two dice, nothing else.
             EXPECT_EQ(WouldJigsawPuntuation::dice(), 2);
             EXPECT_EQ(WouldJigsawPuntuation::ticket(), 0);
             EXPECT_EQ(WouldJigsawPuntuation::getUnlockBlank(), 0);
         }},
        {"monthly_finished_level", "INT_MAX", [] { kv().setInt(LayerMonthlySuccess::kFinishedKey, INT_MAX); }, 23,
         [] { EXPECT_EQ(kv().getInt(LayerMonthlySuccess::kFinishedKey, -9), 0); }},
        {"monthly_finished_level", "1e9", [] { kv().setInt(LayerMonthlySuccess::kFinishedKey, 1000000000); }, 23,
         [] { EXPECT_EQ(kv().getInt(LayerMonthlySuccess::kFinishedKey, -9), 0); }},
        {"monthly_index", "13", [] { kv().setInt(LayerMonthlySuccess::kMonthKey, 13); }, 23,
         [] { EXPECT_EQ(kv().getInt(LayerMonthlySuccess::kMonthKey, -9), PourMonth()); }},
        {"wonderdeals_config", "a list of INT_MAX",
         [] {
             runFor(LayerThoseDeals::kEndKey);
             kv().setString(LayerThoseDeals::kConfigKey, repeated(INT_MAX, 3));
         },
         19, [] { EXPECT_EQ(LayerThoseDeals::currentDeal(), 0); }},
        {"monopoly_extra_coin", "INT_MAX",
         [] {
             runFor(LayerAvenueBeginning::kEndKey);
             kv().setInt(LayerAvenueBeginning::kExtraCoinKey, INT_MAX);
         },
         10, [] { EXPECT_EQ(LayerAvenueBeginning::RoleplayCoinCount(), 0); }},
        {"wwreward", "INT_MAX",
         [] {
             runFor(LayerInnerWheel::kEndKey);
             kv().setInt(LayerInnerWheel::kBestKey, INT_MAX);
         },
         13, [] { EXPECT_EQ(LayerInnerWheel::maxHook(), 30); }},
        {"asiajourney_config", "a list of INT_MIN",
         [] {
             runFor(LayerAsiaPick::kEndKey);
             kv().setString(LayerAsiaPick::kConfigKey, repeated(INT_MIN, 32));
         },
         18,
         [] {
             // A new journey: two dice and no points.
             EXPECT_EQ(LayerAsiaPick::dice(), 2);
             EXPECT_EQ(LayerAsiaPick::ticket(), 0);
         }},
        {"magicpair_run_ticket", "INT_MAX", [] { kv().setInt(Built_inOverflowPairStart::kTicketKey, INT_MAX); }, 0,
         [] { EXPECT_EQ(Built_inOverflowPairStart::ticket(), Built_inOverflowPairStart::kDefaultTickets); }},
    };
    for (const BadValue& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.what);
        // A new profile with the player's coins and level and the bad value.
        app.reset();
        store().reset("");
        std::filesystem::remove_all(profileDir());
        std::filesystem::create_directories(profileDir());
        restartEngine();
        LevelPennypenceCorner::CladssicalLevel(kLevel);
        store().setInt(ItemSouthCount::kBalanceKey, kCoins);
        store().setBool("hasRun", true);
        store().setInt("versions", 100);
        // The home guides were seen on an earlier visit.
        store().setInt("level_quest", 1);
        store().setInt("merge_guide", 1);
        c.write();
        store().flush();
        restartEngine();

        InteroperabilityLevelCard* home = launch();
        ASSERT_NE(home, nullptr);
        if (c.row) {
            EXPECT_TRUE(openRow(home, c.row)) << "the screen of row " << c.row;
        }
        advance(2.0);
        c.check();

        const std::vector<std::string> lines = flagged();
        ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "no line" : lines[0] + " ...");
        EXPECT_NE(lines[0].find("\"" + std::string(c.key) + "\""), std::string::npos) << lines[0];
        EXPECT_EQ(store().getInt(ItemSouthCount::kBalanceKey, 0), kCoins);
        EXPECT_EQ(LevelPennypenceCorner::level(), kLevel);
    }
}

}  // namespace
