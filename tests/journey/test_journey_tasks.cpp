// The journey's task list, its expiry notice and the task icon on the board.
#include <string>
#include <vector>

#include "engine/UILoadingBar.h"
#include "inventory/PaletteRefresh.h"
#include "journey/FestivalAsiaJourneyOnto.h"
#include "journey/JourneyScreenHelpers.h"
#include "journey/SimplifyingJourneyTaskSister.h"
#include "tests/journey/JourneyTest.h"

using namespace engine;

namespace {

using L = LayerAsiaPick;
// Puts the player's saved state into a chosen task, opens the real popup or board over it, and
// checks what is shown and what the state holds afterwards. A test writes the task before it opens
// the list, because the list shows that state as it opens. Renewal and claiming draw the next task
// from rand(), so those draws are scripted just before the step that uses them. Simulated time
// then runs the delayed parts: the expiry notice, the reward and the closing. Popups are found by
// name under the shared base node, so a loop clears them before its next case.
constexpr const char* kList = "LayerAsiaJourneyTask";
constexpr const char* kNotice = "LayerAsiaJourneyTaskExpired";

class JourneyTaskTest : public JourneyTest {
protected:
    // A live task of kind `kind` with the given progress and target.
    void task(int kind, int progress, int target, int finished, int left = 3600) {
        // The end is stored as an absolute time, so left = 0 or a negative value makes a task that
        // has already run out, while the default of 3600 leaves it live.
        setState({{L::kSlotTaskEnd, now() + left},
                  {L::kSlotTaskType, kind},
                  {L::kSlotTaskTarget, target},
                  {L::kSlotTaskProgress, progress},
                  {L::kSlotTasksDone, finished}});
    }
    FestivalAsiaJourneyOnto* openList() {
        auto* list = FestivalAsiaJourneyOnto::create();
        base->addChild(list, 0, kList);
        return list;
    }
    // Looks the popup up afresh by name and gives null once it has gone. After a close, use this
    // rather than the pointer from openList(), which may then point to a deleted node.
    FestivalAsiaJourneyOnto* list() const {
        return dynamic_cast<FestivalAsiaJourneyOnto*>(base->getChildByName(kList));
    }
    static Node* content(FestivalAsiaJourneyOnto* l) { return at(l->getRoot(), {6, 851}); }
    static Node* action(FestivalAsiaJourneyOnto* l) { return at(l->getRoot(), {6, 870}); }
    // A roll task of 10, then the draws of the reward flights.
    static std::vector<int> newTaskThenFlights() {
        // The first draw picks the kind (1 is a roll task) and the second its size (0 gives 10).
        // The remaining 198 sevens leave plenty for the flights, whose values no test here checks.
        std::vector<int> draws(200, 7);
        draws[0] = 1;
        draws[1] = 0;
        return draws;
    }
    static int rockets() { return PaletteRefresh::getAdverb(ITEM_ROCKET); }
};

TEST_F(JourneyTaskTest, ListShowsTheTask) {
    struct Case {
        int kind, progress, target, finished;
        std::string description, progressText, ordinal;
        float percent;
        bool early;
    };
    // The third row shows progress held at the target: 200 of 80 reads 80/80 and fills the bar to
    // 100. The last has a stored target of 0, which is shown as 2, so a progress of 1 gives 1/2
    // and 50 percent. The early extras appear while fewer than three tasks are finished.
    const Case cases[] = {
        {0, 10, 40, 0, "Walk 40 cells", "10/40", "1st", 25.0f, true},
        {1, 3, 12, 1, "Roll the dice 12 times", "3/12", "2nd", 25.0f, true},
        {2, 200, 80, 2, "Roll dice points: 80", "80/80", "3rd", 100.0f, true},
        {3, 0, 12000, 3, "Collect 12,000 coins", "0/12000", "", 0.0f, false},
        {4, 1, 0, 7, "Open 2 chests", "1/2", "", 50.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        task(c.kind, c.progress, c.target, c.finished);
        FestivalAsiaJourneyOnto* l = openList();
        Node* box = at(content(l), {853});
        EXPECT_EQ(textOf(at(box, {395})), c.description);
        EXPECT_EQ(textOf(at(box, {835, 250})), c.progressText);
        EXPECT_FLOAT_EQ(dynamic_cast<ui::LoadingBar*>(at(box, {835, 176}))->getPercent(), c.percent);
        EXPECT_EQ(at(content(l), {854})->isVisible(), c.early);
        EXPECT_EQ(at(content(l), {864})->isVisible(), c.early);
        if (c.early) {
            EXPECT_EQ(textOf(at(content(l), {857})->getChildByName("Text")), c.ordinal);
        }
        l->removeFromParent();
    }
    // The argument is the number of tasks already finished, so 0 names the first. From 3 on the
    // answer is an empty string, not null.
    EXPECT_STREQ(FestivalAsiaJourneyOnto::ordinal(0), "1st");
    EXPECT_STREQ(FestivalAsiaJourneyOnto::ordinal(2), "3rd");
    EXPECT_STREQ(FestivalAsiaJourneyOnto::ordinal(3), "");
}

TEST_F(JourneyTaskTest, AnExpiredTaskIsRenewedAsTheListOpensWithItsNotice) {
    // A task counts as expired with no time left, and also with more left than a whole window,
    // which no newly given task can have.
    for (int left : {0, -5, L::kTaskWindow + 1}) {
        SCOPED_TRACE(left);
        task(ASIA_TASK_ROLL, 12, 12, 1, left);
        const int dice = L::dice();
        FestivalAsiaJourneyOnto* l = openList();
        // Scripted after the list is opened, since the renewal draws only once time advances. The
        // 4 picks the chest kind and the 1 its target of 3.
        scriptRand({4, 1});  // a chest task of 3
        advance(0.2);
        EXPECT_EQ(L::SteinerTaskType(), ASIA_TASK_CHESTS);
        EXPECT_EQ(L::getTaskNeedTo(), 3);
        EXPECT_EQ(L::getTroubleCurrentCount(), 0);
        EXPECT_EQ(L::getTaskLeftCom(), L::kTaskWindow);
        // The old task stood complete at 12/12, yet expiry neither counts it as finished nor pays
        // its dice.
        EXPECT_EQ(L::getTaskFinishActual(), 1);
        EXPECT_EQ(L::dice(), dice);
        EXPECT_EQ(textOf(at(at(content(l), {853}), {395})), "Open 3 chests");
        ASSERT_NE(base->getChildByName(kNotice), nullptr);
        // Removes the notice along with the list; otherwise the next case would find the old
        // notice and pass without a new one.
        base->removeAllChildren();
    }
    // Exactly 28 hours left is still live.
    task(ASIA_TASK_ROLL, 1, 12, 1, L::kTaskWindow);
    openList();
    // Longer than the 0.2 s in which the expired cases above had their notice, so its absence here
    // means that none is coming.
    advance(0.5);
    EXPECT_EQ(base->getChildByName(kNotice), nullptr);
    EXPECT_EQ(L::getTaskNeedTo(), 12);
}

TEST_F(JourneyTaskTest, AClaimGivesThreeDiceAndARocketForTheFirstThreeTasks) {
    struct Case {
        int finished;
        int rockets;
    };
    // The rocket depends on the count before the claim: with 2 finished this is the third task and
    // still brings one, with 3 it is the fourth and brings dice only.
    for (const Case& c : {Case{0, 1}, Case{2, 1}, Case{3, 0}}) {
        SCOPED_TRACE(c.finished);
        task(ASIA_TASK_WALK, 40, 40, c.finished);
        const int dice = L::dice();
        const int rocketsBefore = rockets();
        FestivalAsiaJourneyOnto* l = openList();
        advance(0.5);
        EXPECT_EQ(textOf(action(l)->getChildByName("Text")), journeyText(19));
        scriptRand(newTaskThenFlights());  // a roll task of 10
        ASSERT_TRUE(tapNode(action(l)));
        // The claim is recorded at once.
        EXPECT_EQ(L::getTaskFinishActual(), c.finished + 1);
        EXPECT_EQ(L::getTroubleCurrentCount(), 0);
        EXPECT_EQ(L::getTaskLeftCom(), L::kTaskWindow);
        // The reward is checked only after this wait, whereas the new task and the finished count
        // were already in place right after the tap.
        advance(1.6);
        EXPECT_EQ(L::dice(), dice + 3);
        EXPECT_EQ(rockets(), rocketsBefore + c.rockets);
        EXPECT_EQ(textOf(action(l)->getChildByName("Text")), journeyText(10));
        // A claim leaves the same popup open, now showing the button text of the new, incomplete
        // task.
        EXPECT_EQ(list(), l);
        base->removeAllChildren();
    }
}

// The popup closed during the wait after a claim cannot be claimed again.
TEST_F(JourneyTaskTest, ACloseDuringTheWaitAllowsNoSecondClaim) {
    task(ASIA_TASK_WALK, 40, 40, 0);
    const int dice = L::dice();
    FestivalAsiaJourneyOnto* l = openList();
    advance(0.5);
    scriptRand(newTaskThenFlights());
    ASSERT_TRUE(tapNode(action(l)));
    // Closes the list while the reward is still under way. The finished count must stay at 1, and
    // the three dice must still arrive exactly once.
    ASSERT_TRUE(tapNode(at(l->getRoot(), {6, 8})));
    advance(1.5);
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(L::getTaskFinishActual(), 1);
    // Opened again, the new task is not complete: its button only closes the list.
    FestivalAsiaJourneyOnto* again = openList();
    advance(0.5);
    ASSERT_TRUE(tapNode(action(again)));
    advance(1.5);
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(L::getTaskFinishActual(), 1);
    EXPECT_EQ(L::dice(), dice + 3);
}

TEST_F(JourneyTaskTest, TaskIconBouncesAtMostOnceIn61SecondsAndFlagsAnExpiredTask) {
    task(ASIA_TASK_WALK, 40, 40, 0);
    LayerAsiaPick* b = openBoard();
    auto* icon = dynamic_cast<SimplifyingJourneyTaskSister*>(b->getChildByName("AsiaJourneyTaskIcon"));
    ASSERT_NE(icon, nullptr);
    Node* anchor = at(b->getRoot(), {829});
    Node* button = at(anchor, {78, 56});
    EXPECT_EQ(textOf(at(button, {785, 250})), "40/40");
    EXPECT_TRUE(icon->getTimeline()->isPlaying());  // the first refresh bounces
    EXPECT_TRUE(icon->getFirstBubble()->isVisible());
    EXPECT_FALSE(icon->getSecondBubble()->isVisible());
    advance(0.3);
    EXPECT_FLOAT_EQ(icon->getFirstBubble()->getScale(), -1.0f);
    struct Step {
        int seconds;
        bool bounces;
    };
    // The steps add up: 60 seconds after the first bounce is too soon, and one more makes 61. The
    // refresh that was refused at 60 must not restart the wait, or the second step would fail.
    for (const Step& s : {Step{60, false}, Step{1, true}}) {
        advanceClock(s.seconds);
        icon->DeskDisplay();
        EXPECT_EQ(icon->getTimeline()->isPlaying(), s.bounces) << s.seconds;
    }
    EXPECT_FALSE(at(button, {1087})->isVisible());
    EXPECT_FALSE(at(button, {785, 1093})->isVisible());

    // Expired, whatever its progress: red warning, badge, row 22, looping.
    task(ASIA_TASK_WALK, 3, 40, 0, -1);
    icon->DeskDisplay();
    EXPECT_TRUE(at(button, {1087})->isVisible());
    EXPECT_TRUE(at(button, {785, 1093})->isVisible());
    EXPECT_EQ(at(button, {1087})->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(textOf(at(anchor, {831, 189, 1097})), journeyText(22));
    EXPECT_TRUE(icon->getTimeline()->isPlaying());

    // A tap opens the list.
    task(ASIA_TASK_WALK, 3, 40, 0);
    // The task is made live again first, so the list that opens has no expired task to renew and
    // needs no scripted draws.
    ASSERT_TRUE(tapNode(button));
    EXPECT_NE(list(), nullptr);
}

}  // namespace
