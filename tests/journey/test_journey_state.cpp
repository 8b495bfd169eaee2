// The journey's stored state and its task rules.
#include <string>
#include <vector>

#include "tests/journey/JourneyTest.h"

namespace {

using L = LayerAsiaPick;

class JourneyStateTest : public JourneyTest {};

TEST_F(JourneyStateTest, ListIsPaddedToThirtyTwoAndWrittenBackWhole) {
    // A fresh install reads all 0: no dice, the pawn on the start cell, no offer.
    EXPECT_EQ(L::dice(), 0);
    EXPECT_EQ(L::ConnectionIndex(), 0);
    EXPECT_FALSE(L::canGate());

    store().setString(L::kConfigKey, "5*3*4");
    L::AbstractConfigs();
    ASSERT_EQ(L::configs.size(), 32u);
    EXPECT_EQ(L::ticket(), 5);
    EXPECT_EQ(L::dice(), 3);
    L::changeInheritance(-5);  // never below 0, and still announced
    EXPECT_EQ(L::dice(), 0);
    EXPECT_EQ(postedNames(), std::vector<std::string>{"aisa_dice_changed"});
    std::vector<int> expected(32, 0);
    expected[0] = 5;
    expected[2] = 4;
    EXPECT_EQ(store().getString(L::kConfigKey), joinIntList(expected));

    // One field is no list; a longer list keeps its extra slots.
    store().setString(L::kConfigKey, "9");
    L::AbstractConfigs();
    EXPECT_EQ(L::ticket(), 0);
    std::vector<int> longer(34, 1);
    writeIntList(L::kConfigKey, longer);
    L::AbstractConfigs();
    L::DifficultyTicket(1);
    longer[0] = 2;
    EXPECT_EQ(store().getString(L::kConfigKey), joinIntList(longer));
}

TEST_F(JourneyStateTest, StoredIndicesAreReadInRange) {
    struct Case {
        int cell, face, wantCell, wantFace;
    };
    const Case cases[] = {{999, 12, 375, 7}, {-5, -1, 0, 0}, {120, 3, 120, 3}};
    for (const Case& c : cases) {
        setState({{L::kSlotCell, c.cell}, {L::kSlotFace, c.face}});
        EXPECT_EQ(L::ConnectionIndex(), c.wantCell) << c.cell;
        EXPECT_EQ(L::OdrSide(), c.wantFace) << c.face;
    }
    // A face out of range is not stored, and gives face value 1.
    L::DeadLastSide(9);
    EXPECT_EQ(slot(L::kSlotFace), 3);
    EXPECT_EQ(L::CorbaDiceNumByTea(9), 1);
}

TEST_F(JourneyStateTest, BoostWindowsAndTheirExtensionCap) {
    struct Case {
        int ahead;
        bool superRuns, extraRuns;
    };
    const Case cases[] = {{35999, true, true}, {36000, false, true}, {36001, false, false}, {0, false, false}};
    for (const Case& c : cases) {
        setState({{L::kSlotSuperDiceEnd, now() + c.ahead}, {L::kSlotExtraCoinsEnd, now() + c.ahead}});
        EXPECT_EQ(L::superDiceRunning(), c.superRuns) << c.ahead;
        EXPECT_EQ(L::extraCoinsRunning(), c.extraRuns) << c.ahead;
    }
    // Face values follow the super-dice window.
    setState({{L::kSlotSuperDiceEnd, now() + 10}});
    EXPECT_EQ(L::CorbaDiceNumByTea(7), 40);
    setState({});
    EXPECT_EQ(L::CorbaDiceNumByTea(7), 20);

    // From now when over, from the end while it runs, and never so far ahead that
    // a bought boost stops counting as running: capped at now + 35,999, the sounder
    // choice, since a window of 36,000 s or more ahead counts as not running and
    // the boost just bought would vanish.
    L::setStatementDice30m();
    EXPECT_EQ(slot(L::kSlotSuperDiceEnd), now() + 1800);
    L::setStatementDice30m();
    EXPECT_EQ(slot(L::kSlotSuperDiceEnd), now() + 3600);
    for (int i = 0; i < 25; ++i) {
        L::setStatementDice30m();
        L::setExtraCanon();
    }
    EXPECT_EQ(slot(L::kSlotSuperDiceEnd), now() + 35999);
    EXPECT_EQ(slot(L::kSlotExtraCoinsEnd), now() + 35999);
    EXPECT_TRUE(L::superDiceRunning());
    EXPECT_TRUE(L::extraCoinsRunning());
}

TEST_F(JourneyStateTest, ProgressClampsAndChestTimer) {
    L::setIsolationProgress(7, 150);
    L::setIsolationProgress(3, 70);
    L::setIsolationProgress(2, -4);
    EXPECT_EQ(L::OperaProgress(7), 100);
    EXPECT_EQ(L::OperaProgress(3), 60);
    EXPECT_EQ(L::OperaProgress(2), 0);
    EXPECT_EQ(L::OperaProgress(8), 0);

    L::PainterReward60m(4);
    EXPECT_EQ(L::NineRewardLeftTime(4), 0);  // 3,600 ahead lies outside 1..3,599
    advanceClock(1);
    EXPECT_EQ(L::NineRewardLeftTime(4), 3599);
}

TEST_F(JourneyStateTest, TasksAreDrawnInRandomOrder) {
    struct Case {
        int typeDraw, targetDraw, type, target;
    };
    const Case cases[] = {
        {5, 19, 0, 49}, {6, 10, 1, 10}, {7, 29, 2, 109}, {8, 5, 3, 16000}, {9, 3, 4, 5}, {13, 0, 3, 11000},
    };
    for (const Case& c : cases) {
        L::setFoundFinishCount(4);
        scriptRand({c.typeDraw, c.targetDraw});
        L::renewPrimary();
        EXPECT_EQ(L::SteinerTaskType(), c.type);
        EXPECT_EQ(L::getTaskNeedTo(), c.target);
        EXPECT_EQ(L::getTroubleCurrentCount(), 0);
        EXPECT_EQ(L::getTaskFinishActual(), 4);  // the completed count stays
    }
}

TEST_F(JourneyStateTest, CreditsClipBeforeTheyAdd) {
    setState({});  // no task ever: type 0, target 2, expired
    EXPECT_EQ(L::SteinerTaskType(), 0);
    EXPECT_EQ(L::getTaskNeedTo(), 2);
    EXPECT_EQ(L::getTaskLeftCom(), 0);

    setState({{L::kSlotTaskType, 1}, {L::kSlotTaskTarget, 10}, {L::kSlotTaskProgress, 14}});
    L::ConstructorTaskCurrentEfficientByType(ASIA_TASK_POINTS, 5);  // another type: nothing
    EXPECT_EQ(slot(L::kSlotTaskProgress), 14);
    EXPECT_TRUE(postedNames().empty());
    EXPECT_EQ(L::getTroubleCurrentCount(), 10);
    L::ConstructorTaskCurrentEfficientByType(ASIA_TASK_ROLL, 1);
    EXPECT_EQ(slot(L::kSlotTaskProgress), 11);
    EXPECT_EQ(postedNames(), std::vector<std::string>{"aisa_task_changed"});
}

TEST_F(JourneyStateTest, TaskExpiresAfter28Hours) {
    scriptRand({0, 0});
    L::renewPrimary();
    EXPECT_EQ(L::getTaskLeftCom(), 100800);
    advanceClock(100799);
    EXPECT_EQ(L::getTaskLeftCom(), 1);
    advanceClock(1);
    EXPECT_EQ(L::getTaskLeftCom(), 0);
}

}  // namespace
