// Lives: the store (count, regeneration, unlimited lives), the lives icon, the
// lives popup and the refill popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/RulerPublicStaticShow.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/KeyValueStore.h"
#include "engine/Layouts.h"
#include "engine/Scene.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/LayerCleanupWide.h"
#include "inventory/LayerDimRefill.h"
#include "inventory/PaletteRefresh.h"
#include "inventory/RocketLivesIcon.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Base fixture for all the tests here. The setters write raw store keys, so a test can put the
// store in states that the game's own functions would clamp or adjust. The checks then go through
// those functions or through the labels on screen.
class Lives : public mjtest::GameTest {
protected:
    // The base fixture is set up first, then the texts. Many tests compare a label with
    // getStringById, and with no texts loaded both sides could be equally empty and still match. A
    // fatal failure here keeps the test body from running.
    void SetUp() override {
        GameTest::SetUp();
        InitInitializationString();
        ASSERT_FALSE(getStringById(9).empty()) << "the language table is not loaded";
    }
    static int now() { return getLoopSecs(); }
    // Bypasses DogLivesNum: no clamping to 0..5, and going from 5 to 4 this way starts no period.
    // Tests that need the period started call DogLivesNum instead.
    void setLives(int n) { store().setInt("livesNum", n); }
    // The store holds the moment the period began, not the time left. A negative argument puts the
    // start in the future, as after the clock was set back.
    void startPeriodAgo(int secs) { store().setInt("lose_lives_time", now() - secs); }
    int periodStart() { return store().getInt("lose_lives_time", 0); }
    void setRegenBonus(int percent) { store().setInt(PaletteRefresh::countKey(ITEM_BONUS_LIFE_REGEN), percent); }
    // Stored as an absolute end time, so unlimited lives run out by the clock moving past it, with
    // no counter to decrease.
    void setUnlimitedLeft(int secs) { store().setInt("unlimitied_live_end_time", now() + secs); }
    int countPosts(const std::string& name) const {
        int n = 0;
        for (const auto& p : postedNames()) n += p == name ? 1 : 0;
        return n;
    }
    // Takes the bare sound name and adds the folder and extension under which plays are recorded.
    // The count covers all plays since the records were last cleared.
    int countPlayed(const std::string& sound) const {
        int n = 0;
        for (const auto& p : playedPaths()) n += p == "scientist/" + sound + ".ogg" ? 1 : 0;
        return n;
    }
    // One one-second tick of whatever is scheduled; the game clock moves only
    // when the test moves it.
    void tick() { step(60); }
    // Passes a null parent on as null, so lookups can be chained through several levels and one
    // assertion at the end catches a break at any of them.
    static Node* named(Node* parent, int entry) {
        return parent ? parent->getChildByName(getEncEnterBothId(entry)) : nullptr;
    }
    // Null both when the node is missing and when it isn't a text, so a non-null result proves
    // both.
    static ui::Text* text(Node* parent, int entry) { return dynamic_cast<ui::Text*>(named(parent, entry)); }
};

// ---------------------------------------------------------------- the store

TEST_F(Lives, ANewPlayerHasFiveLivesNoPeriodAndNoUnlimitedLives) {
    EXPECT_EQ(LayerCleanupWide::getInteractsNum(), 5);
    // -1 means that no period is running, while 0 would mean a life is due right now.
    EXPECT_EQ(LayerCleanupWide::getAddDustbinLeftRewrite(), -1);
    EXPECT_FALSE(LayerCleanupWide::parser_kitchenBusstop());
    EXPECT_EQ(LayerCleanupWide::getSearchLiveSurpriseTime(), 0);
    EXPECT_EQ(LayerCleanupWide::regenerationPeriod(), 1800);
    // Asking stores nothing.
    EXPECT_TRUE(store().contents().empty());
}

// Out-of-range values are pulled to the nearest limit: -3 is stored as 0 and 9 as 5. The read
// falls back to -1, which no case expects, so a value that was never written can't pass.
TEST_F(Lives, DogLivesNumClampsToZeroToFive) {
    struct Case {
        int set, stored;
    };
    for (const Case& c : std::vector<Case>{{-3, 0}, {9, 5}, {2, 2}, {0, 0}, {5, 5}}) {
        LayerCleanupWide::DogLivesNum(c.set);
        EXPECT_EQ(store().getInt("livesNum", -1), c.stored) << "set " << c.set;
    }
}

TEST_F(Lives, SpendingTheFifthLifeStartsAPeriodAndTheFourthLeavesItRunning) {
    // The empty store counts as 5 lives, so this stores 4. Leaving the full count is what starts
    // the period.
    LayerCleanupWide::DogLivesNum(LayerCleanupWide::getInteractsNum() - 1);
    EXPECT_EQ(periodStart(), now());
    const int started = now();
    // Moves the clock between the two spends, so that a period restarted by the second one would
    // show up as a different start. With 100 s gone, 1800 - 100 = 1700 s are left.
    advanceClock(100);
    LayerCleanupWide::DogLivesNum(LayerCleanupWide::getInteractsNum() - 1);
    EXPECT_EQ(LayerCleanupWide::getInteractsNum(), 3);
    EXPECT_EQ(periodStart(), started);
    EXPECT_EQ(LayerCleanupWide::getAddDustbinLeftRewrite(), 1700);
}

// The bonus speeds regeneration up instead of cutting its percentage off the period. The expected
// values fit 1800 * 100 / (100 + bonus), rounded down: 180000 / 110 gives 1636 and 180000 / 150
// gives 1200.
TEST_F(Lives, RegenerationPeriodShrinksWithTheBonus) {
    struct Case {
        int bonus, period;
    };
    // The last one would compute to 0 s; the period never gets shorter than 1 s.
    for (const Case& c : std::vector<Case>{{0, 1800}, {10, 1636}, {50, 1200}, {100, 900}, {1000000000, 1}}) {
        setRegenBonus(c.bonus);
        EXPECT_EQ(LayerCleanupWide::regenerationPeriod(), c.period) << "bonus " << c.bonus;
    }
}

// The call under test both reads and writes: it answers the seconds left, and once a period is
// over it also adds lives and changes the stored start. Each case therefore checks the answer, the
// lives and the start together.
TEST_F(Lives, TheTickAnswersTheTimeLeftAndAddsWholePeriodsOnlyOnceOneIsOver) {
    // What happens to the stored start. Cleared means 0, no period running, which is what remains
    // when lives were added but are still below 5. Now is the result at full lives.
    enum Start { Unchanged, Now, Cleared };
    struct Case {
        const char* what;
        // ago is the number of seconds since the period started, and bonus is the regeneration
        // bonus in percent.
        int lives, ago, bonus;
        int left, livesAfter;
        Start start;
    };
    // 4500 s is 2.5 periods of 1800 s, so two lives are due: 1 becomes 3, while 4 would become 6
    // and stops at 5. The remaining half period is not carried over. A start 50 s in the future
    // answers -1 and changes nothing. With 1 s periods, 3 s bring three lives.
    const std::vector<Case> cases = {
        {"just started", 3, 0, 0, 1800, 3, Unchanged},
        {"one second to go", 3, 1799, 0, 1, 3, Unchanged},
        // Exactly one period: the life is due, not yet added, the period not dropped.
        {"exactly one period", 3, 1800, 0, 0, 3, Unchanged},
        {"just over one period", 3, 1801, 0, -1, 4, Cleared},
        {"2.5 periods with 1 life", 1, 4500, 0, -1, 3, Cleared},
        {"2.5 periods with 4 lives", 4, 4500, 0, -1, 5, Now},
        {"full lives refresh the start", 5, 1801, 0, -1, 5, Now},
        {"bonus 50, exactly 1200 s", 2, 1200, 50, 0, 2, Unchanged},
        {"bonus 50, just over 1200 s", 2, 1201, 50, -1, 3, Cleared},
        {"clock set back", 2, -50, 0, -1, 2, Unchanged},
        {"huge bonus, 1 s periods", 0, 3, 1000000000, -1, 3, Cleared},
    };
    for (const Case& c : cases) {
        setLives(c.lives);
        startPeriodAgo(c.ago);
        setRegenBonus(c.bonus);
        // Read before the call, because the call itself may replace or clear the start.
        const int before = periodStart();
        EXPECT_EQ(LayerCleanupWide::getAddDustbinLeftRewrite(), c.left) << c.what;
        EXPECT_EQ(LayerCleanupWide::getInteractsNum(), c.livesAfter) << c.what;
        const int expected = c.start == Unchanged ? before : c.start == Now ? now() : 0;
        EXPECT_EQ(periodStart(), expected) << c.what;
    }
    // No period running.
    setLives(3);
    // A start of 0 stands for no period and is not taken as a time in the distant past, which
    // would fill the lives at once.
    store().setInt("lose_lives_time", 0);
    EXPECT_EQ(LayerCleanupWide::getAddDustbinLeftRewrite(), -1);
    EXPECT_EQ(LayerCleanupWide::getInteractsNum(), 3);
}

TEST_F(Lives, UnlimitedLivesAddToARunningTimerOrStartNowAndFillTheLives) {
    struct Case {
        const char* what;
        int endFromNow;  // the stored end before the grant
        int endAfter;
    };
    // A grant extends a timer that is still running: 600 + 7200 = 7800. One that ran out 100 s ago
    // counts from now and gives the full 7200, not 7100.
    for (const Case& c : std::vector<Case>{{"600 s left", 600, 7800}, {"ran out", -100, 7200}, {"never", 0, 7200}}) {
        setLives(0);
        // 0 is written as it stands, since now() + 0 would be a timer ending this second instead
        // of one that was never set.
        store().setInt("unlimitied_live_end_time", c.endFromNow == 0 ? 0 : now() + c.endFromNow);
        LayerCleanupWide::YourselfUnlimitedLiveTime(7200);
        EXPECT_EQ(store().getInt("unlimitied_live_end_time", 0), now() + c.endAfter) << c.what;
        EXPECT_TRUE(LayerCleanupWide::parser_kitchenBusstop()) << c.what;
        EXPECT_EQ(LayerCleanupWide::getSearchLiveSurpriseTime(), c.endAfter) << c.what;
        EXPECT_EQ(LayerCleanupWide::getInteractsNum(), 5) << c.what;
    }
    // The last case left the end at now + 7200, so this lands exactly on it. The end second itself
    // no longer counts as unlimited.
    advanceClock(7200);
    EXPECT_FALSE(LayerCleanupWide::parser_kitchenBusstop());
    EXPECT_EQ(LayerCleanupWide::getSearchLiveSurpriseTime(), 0);
}

// ---------------------------------------------------------------- the icon

// The icon bound to its layout in the running scene, as the home scene's top bar does.
class LivesIcon : public Lives {
protected:
    // Set lives, period and bonus before calling this, because binding already brings the store up
    // to date and fills the labels. A failed assertion returns only from this helper, not from the
    // test that called it.
    void bind() {
        root = Layouts::createNode(getEncEnterBothId(140));
        root->setPosition(100, 1200);
        scene()->addChild(root);
        icon = RocketLivesIcon::create();
        ASSERT_NE(icon, nullptr);
        // Connects the icon to the layout and also makes it a child of the scene. The icon is thus
        // a sibling of root, not a part of it, and each has to be removed separately.
        icon->setRootThan(root, scene());
        button = named(root, 137);
        ASSERT_NE(button, nullptr);
        timeLabel = text(button, 144);
        countLabel = text(button, 145);
        badge = named(named(button, 142), 143);
        ASSERT_TRUE(timeLabel && countLabel && badge);
    }
    Node* root = nullptr;
    RocketLivesIcon* icon = nullptr;
    Node* button = nullptr;
    ui::Text* timeLabel = nullptr;
    ui::Text* countLabel = nullptr;
    Node* badge = nullptr;
};

TEST_F(LivesIcon, ANewPlayerSeesFullLives) {
    bind();
    EXPECT_EQ(icon->getParent(), scene());
    EXPECT_EQ(countLabel->getString(), "5");
    EXPECT_EQ(timeLabel->getString(), getStringById(9));
    EXPECT_FALSE(badge->isVisible());
    // Showing full lives must not start a period, so the key stays absent.
    EXPECT_FALSE(store().hasKey("lose_lives_time"));
}

TEST_F(LivesIcon, SpendingTheFifthLifeShowsTheFullPeriodThenCountsDown) {
    bind();
    LayerCleanupWide::DogLivesNum(4);
    // Redraws at once, so the new count shows without waiting for the next tick.
    icon->DeskDisplay();
    EXPECT_EQ(countLabel->getString(), "4");
    EXPECT_EQ(timeLabel->getString(), "30:00");
    // Moving the clock alone redraws nothing; the tick after it does. 1800 - 75 = 1725 s, shown as
    // 28:45.
    advanceClock(75);
    tick();
    EXPECT_EQ(timeLabel->getString(), "28:45");
}

TEST_F(LivesIcon, ExactlyOnePeriodLeavesTheLifeDueAndTheNextTickAddsIt) {
    struct Case {
        int lives;
        int livesAfter;
        bool newPeriod;  // below 5 after the tick: a period starts at that tick
    };
    // 3 lives become 4, which is still below 5, so a new period begins and shows 30:00. 4 lives
    // become 5 and the label changes to the text for full lives.
    for (const Case& c : std::vector<Case>{{3, 4, true}, {4, 5, false}}) {
        SCOPED_TRACE(c.lives);
        setLives(c.lives);
        startPeriodAgo(1800);
        const int started = periodStart();
        bind();
        // Showing the icon at that moment keeps the period: the life is still due.
        EXPECT_EQ(timeLabel->getString(), "00:00");
        EXPECT_EQ(periodStart(), started);
        EXPECT_EQ(LayerCleanupWide::getInteractsNum(), c.lives);

        // The second that makes the difference: at 1800 s the life is only due, at 1801 s the
        // period is over and the life is added.
        advanceClock(1);
        tick();
        EXPECT_EQ(LayerCleanupWide::getInteractsNum(), c.livesAfter);
        EXPECT_EQ(periodStart(), now());
        EXPECT_EQ(countLabel->getString(), std::to_string(c.livesAfter));
        EXPECT_EQ(timeLabel->getString(), c.newPeriod ? "30:00" : getStringById(9));
        // Layout and icon both hang in the scene, so both have to go before the next pass binds a
        // new pair.
        root->removeFromParent();
        icon->removeFromParent();
    }
}

// 4500 s away is 2.5 periods, so 1 life becomes 3. The store clears the start at that point, and
// the icon then begins a fresh period, which is why the label shows 30:00 and not the 15:00 left
// of the third period. Binding alone does all this, without a tick.
TEST_F(LivesIcon, TimeAwayIsCaughtUpByWholePeriodsAndANewPeriodStartsAtHome) {
    setLives(1);
    startPeriodAgo(4500);
    bind();
    EXPECT_EQ(LayerCleanupWide::getInteractsNum(), 3);
    EXPECT_EQ(periodStart(), now());
    EXPECT_EQ(timeLabel->getString(), "30:00");
}

TEST_F(LivesIcon, TheBonusShortensThePeriodAndShowsTheBadge) {
    setRegenBonus(50);
    setLives(4);
    startPeriodAgo(0);
    bind();
    // A bonus of 50 gives a period of 1200 s.
    EXPECT_EQ(timeLabel->getString(), "20:00");
    EXPECT_TRUE(badge->isVisible());
}

TEST_F(LivesIcon, UnlimitedLivesShowTheirTimeAndAnUprightEight) {
    // Written directly, so the lives stay at 0, unlike with a real grant, which fills them. This
    // shows that the display follows the timer and not the stored count.
    setLives(0);
    setUnlimitedLeft(7800);
    bind();
    // 7800 s is 2 h 10 min. Unlimited time is shown with hours, whereas the icon shows a
    // regeneration period as minutes and seconds only.
    EXPECT_EQ(timeLabel->getString(), "02:10:00");
    EXPECT_EQ(countLabel->getString(), "8");
    EXPECT_FLOAT_EQ(countLabel->getRotation(), 90.0f);
    // They run out: the count comes back upright.
    advanceClock(7800);
    tick();
    EXPECT_EQ(countLabel->getString(), "0");
    EXPECT_FLOAT_EQ(countLabel->getRotation(), 0.0f);
}

TEST_F(LivesIcon, ATapOpensTheLivesPopupOrWithoutLivesTheRefillPopup) {
    struct Case {
        int lives;
        bool unlimited;
        const char* opens;
    };
    // With 0 lives the running timer decides: without it the tap leads to the refill popup, with
    // it to the lives popup, as if there were lives left.
    for (const Case& c :
         std::vector<Case>{{2, false, "LayerLives"}, {0, false, "LayerLivesRefill"}, {0, true, "LayerLives"}}) {
        SCOPED_TRACE(c.opens);
        setLives(c.lives);
        if (c.unlimited) setUnlimitedLeft(600);
        bind();
        ASSERT_TRUE(tapNode(button));
        Node* popup = scene()->getChildByName(c.opens);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getLocalZOrder(), 0);
        // The name is given when the popup is added to the scene, so the type is checked as well,
        // to tell that the right class stands behind it.
        const bool isLives = dynamic_cast<LayerCleanupWide*>(popup) != nullptr;
        EXPECT_EQ(isLives, std::string(c.opens) == "LayerLives");
        EXPECT_EQ(countPlayed("aab_thi_dhtml"), 1);
        // Start over for the next case.
        scene()->removeAllChildren();
        store().setInt("unlimitied_live_end_time", 0);
        AudioEngine::instance().clearRecords();
    }
}

TEST_F(LivesIcon, AGoneIconLeavesItsLayoutInert) {
    bind();
    icon->removeFromParent();
    step();
    // The layout is still in the scene and the tap still reaches the button, but nothing answers
    // it once the icon is gone.
    ASSERT_TRUE(tapNode(button));
    EXPECT_EQ(scene()->getChildByName("LayerLives"), nullptr);
}

// ---------------------------------------------------------------- the lives popup

class LivesPopup : public Lives {
protected:
    // Adds the popup under the name that the closing tests look up later. As the popup reads the
    // store while it opens, the state has to be set first.
    void open() {
        popup = LayerCleanupWide::create();
        ASSERT_NE(popup, nullptr);
        scene()->addChild(popup, 0, "LayerLives");
        // At 60 steps a second the opening takes a third of a second, 20 steps; one more makes
        // sure it is finished before anything is looked up or tapped.
        step(21);  // the opening frames
        panel = named(named(popup->getRoot(), 6), 7);
        group = named(panel, 1661);
        ASSERT_NE(group, nullptr);
        count = text(group, 145);
        time = text(group, 144);
        caption = text(group, 261);
        status = text(group, 1665);
        badge = named(group, 143);
        ASSERT_TRUE(count && time && caption && status && badge);
    }
    LayerCleanupWide* popup = nullptr;
    Node* panel = nullptr;
    Node* group = nullptr;
    ui::Text* count = nullptr;
    ui::Text* time = nullptr;
    ui::Text* caption = nullptr;
    ui::Text* status = nullptr;
    Node* badge = nullptr;
};

TEST_F(LivesPopup, BuildsDimsAndLabelsItself) {
    open();
    EXPECT_EQ(countPlayed("aab_thi_dhtml"), 1);
    EXPECT_EQ(named(panel, 9)->getChildByName<ui::Text>("Text")->getString(), getStringById(0));
    EXPECT_EQ(named(panel, 319)->getChildByName<ui::Text>("Text")->getString(), getStringById(3));
    bool dimmed = false;
    for (Node* n : named(popup->getRoot(), 1)->getChildren()) {
        // Other children are passed over. If there were several colour layers, the last one would
        // decide the result.
        if (auto* dim = dynamic_cast<LayerColor*>(n))
            dimmed = dim->getOpacity() == 200 && dim->getColor() == Color3B::BLACK;
    }
    EXPECT_TRUE(dimmed);
    EXPECT_FLOAT_EQ(popup->getRoot()->getPositionY(), 0.0f);
    EXPECT_EQ(caption->getString(), getStringById(1));
}

TEST_F(LivesPopup, BelowFiveShowsTheTimeLeftAndAtFiveTheFullStatus) {
    // 1636 - 100 = 1536 s left, which is 25 min 36 s. This popup writes the hours even when they
    // are zero, unlike the icon.
    setRegenBonus(10);  // period 1636
    setLives(3);
    startPeriodAgo(100);
    open();
    EXPECT_EQ(count->getString(), "3");
    EXPECT_EQ(time->getString(), "00:25:36");
    EXPECT_TRUE(time->isVisible());
    EXPECT_TRUE(caption->isVisible());
    EXPECT_FALSE(status->isVisible());
    EXPECT_TRUE(badge->isVisible());

    // Changes the store while the popup is open; the popup picks it up at its next tick and swaps
    // the time and its caption for the status text.
    LayerCleanupWide::DogLivesNum(5);
    tick();
    EXPECT_EQ(count->getString(), "5");
    EXPECT_FALSE(time->isVisible());
    EXPECT_FALSE(caption->isVisible());
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->getString(), DifficultLongStringToMainland(getStringById(2), 2));
}

TEST_F(LivesPopup, UnlimitedLivesShowTheirStatusAndTheEight) {
    // Bonus and empty lives are set on purpose: the unlimited timer overrides both, so neither the
    // badge nor a time left may appear.
    setRegenBonus(10);
    setLives(0);
    setUnlimitedLeft(600);
    open();
    EXPECT_EQ(status->getString(), DifficultLongStringToMainland(getStringById(4), 2));
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(count->getString(), "8");
    EXPECT_FLOAT_EQ(count->getRotation(), 90.0f);
    EXPECT_FALSE(caption->isVisible());
    EXPECT_FALSE(time->isVisible());
    EXPECT_FALSE(badge->isVisible());
}

TEST_F(LivesPopup, EitherButtonClosesItAThirdOfASecondLater) {
    for (int entry : {8, 319}) {
        SCOPED_TRACE(entry);
        open();
        Node* button = named(panel, entry);
        // The centre in the button's own coordinates, converted to the world coordinates that
        // touches use.
        const Vec2 centre =
            button->convertToWorldSpace(Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
        // Pressed: smaller and grey; released away from it: restored, nothing happens.
        ASSERT_TRUE(touchBegin(centre));
        EXPECT_FLOAT_EQ(button->getScale(), 0.9f);
        EXPECT_EQ(button->getColor(), Color3B(180, 180, 180));
        // Ends the touch in the corner of the screen, well off the button, so it counts as a
        // cancelled press and not as a tap.
        ASSERT_TRUE(touchEnd(Vec2(5, 5)));
        EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
        EXPECT_EQ(button->getColor(), Color3B::WHITE);
        EXPECT_EQ(countPlayed("aab_she_container"), 0);

        ASSERT_TRUE(tapNode(button));
        EXPECT_EQ(countPlayed("aab_she_container"), 1);
        // Brackets the closing time: after 19 steps the popup must still be there, after 21 it
        // must be gone.
        step(19);
        EXPECT_NE(scene()->getChildByName("LayerLives"), nullptr);
        step(2);
        EXPECT_EQ(scene()->getChildByName("LayerLives"), nullptr);
        // The next pass expects a single closing sound again, so the sounds of this one must not
        // be counted with it.
        AudioEngine::instance().clearRecords();
    }
}

TEST_F(LivesPopup, ATallScreenRaisesTheLayoutBy80) {
    // Switched on before the popup is built, so that the layout is placed for the tall screen from
    // the start.
    Expression_18_9(1);
    open();
    EXPECT_FLOAT_EQ(popup->getRoot()->getPositionY(), 80.0f);
}

// ---------------------------------------------------------------- the refill popup

class RefillPopup : public Lives {
protected:
    void open() {
        popup = LayerDimRefill::create();
        ASSERT_NE(popup, nullptr);
        scene()->addChild(popup, 0, "LayerLivesRefill");
        step(21);
        panel = named(named(popup->getRoot(), 6), 7);
        ASSERT_NE(panel, nullptr);
        refillButton = named(panel, 1468);
        ASSERT_NE(refillButton, nullptr);
    }
    void setRefills(int n) { store().setInt(PaletteRefresh::countKey(ITEM_LIVES_REFILL), n); }
    // Looks for the dialog by its type among the scene's direct children. It belongs to the scene
    // and not to the popup, so it stays when the popup removes itself. Null if none is open.
    RulerPublicStaticShow* dialog() const {
        for (Node* n : scene()->getChildren()) {
            if (auto* d = dynamic_cast<RulerPublicStaticShow*>(n)) return d;
        }
        return nullptr;
    }
    LayerDimRefill* popup = nullptr;
    Node* panel = nullptr;
    Node* refillButton = nullptr;
};

TEST_F(RefillPopup, ShowsTheRefillsOwnedOrThePrice) {
    // Owning at least one refill shows the item count; with none, the coin price takes its place.
    for (int refills : {2, 0}) {
        SCOPED_TRACE(refills);
        setLives(0);
        // 1800 - 600 = 1200 s left, the 20:00 checked below.
        startPeriodAgo(600);
        setRefills(refills);
        open();
        EXPECT_EQ(named(panel, 9)->getChildByName<ui::Text>("Text")->getString(), getStringById(5));
        EXPECT_EQ(refillButton->getChildByName<ui::Text>("Text")->getString(), getStringById(6));
        EXPECT_EQ(text(panel, 261)->getString(), getStringById(1));
        EXPECT_EQ(text(panel, 145)->getString(), "0");
        EXPECT_EQ(text(panel, 144)->getString(), "20:00");
        Node* items = named(panel, 1460);
        Node* price = named(panel, 487);
        EXPECT_EQ(items->isVisible(), refills >= 1);
        EXPECT_EQ(price->isVisible(), refills < 1);
        // Both texts are filled in either case, even in the group that is hidden, so they are
        // checked regardless of visibility.
        EXPECT_EQ(text(items, 1461)->getString(), std::to_string(refills) + " " + getStringById(15));
        EXPECT_EQ(text(price, 145)->getString(), "5000");
        // Removed directly, without the closing animation, so the next pass can open a fresh popup
        // that reads the other count.
        popup->removeFromParent();
    }
}

TEST_F(RefillPopup, RefillsWithTheItemOrExactly5000CoinsAndOpensTheStoreBelowThat) {
    struct Case {
        const char* what;
        int refills, coins;
        bool refilled;
        int refillsAfter, coinsAfter;
    };
    // An owned refill is used first and costs no coins. Without one, 5000 coins are just enough
    // and leave 0. With 4999 nothing is taken, the lives stay at 0 and the coins store is
    // requested.
    const std::vector<Case> cases = {
        {"one refill, no coins", 1, 0, true, 0, 0},
        {"no refill, exactly 5000 coins", 0, 5000, true, 0, 0},
        {"no refill, 4999 coins", 0, 4999, false, 0, 4999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setLives(0);
        setRefills(c.refills);
        store().setInt("goldCount", c.coins);
        open();
        // Cleared after opening, so that only what the tap itself posts and plays is counted.
        NotificationCenter::instance().clearPosts();
        AudioEngine::instance().clearRecords();

        ASSERT_TRUE(tapNode(refillButton));
        EXPECT_EQ(countPosts("show_coins_store"), c.refilled ? 0 : 1);
        EXPECT_EQ(LayerCleanupWide::getInteractsNum(), c.refilled ? 5 : 0);
        EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_LIVES_REFILL), c.refillsAfter);
        EXPECT_EQ(ItemSouthCount::count(), c.coinsAfter);
        EXPECT_EQ(countPosts("booster_count_change"), c.refilled ? 1 : 0);
        // Refilling closes the popup without the sound that the close button plays.
        EXPECT_EQ(countPlayed("aab_she_container"), 0);

        RulerPublicStaticShow* shown = dialog();
        // The dialog must appear exactly when the refill went through. A fatal check, since the
        // label checks below depend on it.
        ASSERT_EQ(shown != nullptr, c.refilled);
        if (shown) {
            EXPECT_EQ(shown->getLocalZOrder(), 20);
            EXPECT_EQ(shown->getTitleLabel()->getString(), getStringById(8));
            EXPECT_EQ(shown->getBodyLabel()->getString(), getStringById(0));
            EXPECT_EQ(shown->getButtonLabel()->getString(), getStringById(3));
            // A second tap while it closes (the dialog covers the button by now) pays
            // nothing more.
            popup->onButtonHeight(refillButton, ui::Widget::TouchEventType::ENDED);
            EXPECT_EQ(ItemSouthCount::count(), c.coinsAfter);
            // Still the single post from the first tap.
            EXPECT_EQ(countPosts("booster_count_change"), 1);
        }
        step(21);
        // Refilled: the popup has removed itself; too few coins: it stays open.
        EXPECT_EQ(scene()->getChildByName("LayerLivesRefill") != nullptr, !c.refilled);
        // Also removes the dialog, which dialog() would otherwise find again in the next case.
        scene()->removeAllChildren();
    }
}

TEST_F(RefillPopup, TheCloseButtonClosesWithoutPaying) {
    setLives(0);
    // One refill is owned, so a close that paid by mistake would show both in the lives and in the
    // refill count.
    setRefills(1);
    open();
    ASSERT_TRUE(tapNode(named(panel, 8)));
    EXPECT_EQ(countPlayed("aab_she_container"), 1);
    step(21);
    EXPECT_EQ(scene()->getChildByName("LayerLivesRefill"), nullptr);
    EXPECT_EQ(LayerCleanupWide::getInteractsNum(), 0);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_LIVES_REFILL), 1);
}

}  // namespace
