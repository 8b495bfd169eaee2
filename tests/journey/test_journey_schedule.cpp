/*
 * Checks what a journey reset leaves in the stored list, and when a new journey may be offered.
 * The tests write the list straight to the store; AbstractConfigs() must then load it before the
 * offer rule can see it.
 */
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/IntList.h"
#include "engine/KeyValueStore.h"
#include "journey/LayerAsiaPick.h"
#include "tests/support/GameTest.h"

namespace {

class JourneyScheduleTest : public mjtest::GameTest {};

TEST_F(JourneyScheduleTest, NewJourneyKeepsGuidesAndBoostsAndDrawsATask) {
    std::vector<int> old(33, 9);  // one extra slot beyond the 32
    writeIntList("asiajourney_config", old);
    scriptRand({7, 13});  // type 7 % 5 = 2 (die points), target 13 % 30 + 80
    LayerAsiaPick::reset();
    // Exactly 32 entries: the reset drops the extra slot of the old list.
    std::vector<int> expected(32, 0);
    expected[1] = 2;
    expected[2] = 7;
    for (int kept : {3, 5, 6, 29, 30}) expected[static_cast<size_t>(kept)] = 9;
    // The task ends 28 hours from now, 100800 s.
    expected[16] = getLoopSecs() + 100800;
    expected[17] = 2;
    expected[18] = 93;
    EXPECT_EQ(store().getString("asiajourney_config"), joinIntList(expected));
    EXPECT_EQ(postedNames(), std::vector<std::string>{"aisa_task_changed"});
    // A fresh journey may be offered at once.
    EXPECT_TRUE(LayerAsiaPick::canGate());
}

TEST_F(JourneyScheduleTest, OfferNeedsTwoDiceAvailableAndA1200SecondGap) {
    struct Case {
        int points, dice;
        bool gate;
    };
    // Twelve points count towards the two dice, so 12 with one die passes and 11 does not.
    const Case cases[] = {{12, 1, true}, {11, 1, false}, {0, 0, false}, {0, 2, true}};
    for (const Case& c : cases) {
        std::vector<int> configs(32, 0);
        configs[0] = c.points;
        configs[1] = c.dice;
        writeIntList("asiajourney_config", configs);
        LayerAsiaPick::AbstractConfigs();
        EXPECT_EQ(LayerAsiaPick::canGate(), c.gate) << c.points << " points, " << c.dice << " dice";
    }
    // It does not look at the window: no end stored, still offered, once per 1200 s.
    LayerAsiaPick::StickShowed();
    // Exactly 1200 s is still too soon; the gap must be exceeded.
    advanceClock(1200);
    EXPECT_FALSE(LayerAsiaPick::canGate());
    advanceClock(1);
    EXPECT_TRUE(LayerAsiaPick::canGate());
}

}  // namespace
