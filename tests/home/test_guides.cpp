// The tutorial guide overlay and its guides: what a guide lets the player press,
// the flags that keep each guide to one showing, and levels 1 to 6 played through
// the guides' own taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/Texts.h"
#include "core/TimedEvent.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"
#include "events/BenefitJumperTreasureExpress.h"
#include "home/EnterLevelFromType.h"
#include "home/InteroperabilityLevelCard.h"
#include "home/LayerHardlySprout.h"
#include "inventory/ItemThird_partyQuest.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/LayerPlayYet.h"
#include "level/LevelPennypenceCorner.h"
#include "level/NodePlanPaddle.h"
#include "level/PreferBubbleGame.h"
#include "tests/home/QuietHomeQueue.h"
#include "tests/level/BoardTestSupport.h"
#include "tests/support/GameTest.h"
#include "villa/FirmwareBuildBrazil.h"
#include "villa/GameVillaMatrix.h"

using namespace engine;

namespace {

// The fixture gives each overlay test a running scene with repeatable random values, and helpers
// that build nodes in that scene and tap by world position. HomeGuideTest extends it to run the
// same overlay inside the home scene.
class GuideTest : public mjtest::GameTest {
protected:
    // The base setup runs first because the scene and the scripted random device belong to it.
    // Fixing the generator and the device values before any level starts lets the board tests
    // repeat from run to run.
    void SetUp() override {
        GameTest::SetUp();
        InitInitializationString();
        platform::useRandGenerator(1);
        scriptRandomDevice(boardtest::deviceValues(400000, 7));
    }
    // An overlay over the running scene, as a scene adds it.
    LayerHardlySprout* addOverlay() {
        LayerHardlySprout* o = LayerHardlySprout::create();
        // Order 1 puts the overlay above the counting buttons, which are added at order 0, so the
        // overlay gets a touch before the button under it does.
        scene()->addChild(o, 1);
        return o;
    }
    // A button that counts its presses (ends of touches on it).
    ui::Button* addCountingButton(const Vec2& at, int* presses) {
        // The listener keeps the bare pointer to the counter, so the counter must live as long as
        // the button can still be touched. A touch counts when it ends on the button, so one tap
        // adds 1 and its begin adds nothing.
        ui::Button* b = ui::Button::create();
        b->setContentSize(Size(100, 100));
        b->setPosition(at);
        b->addTouchEventListener([presses](Ref*, ui::Widget::TouchEventType t) {
            if (t == ui::Widget::TouchEventType::ENDED) ++*presses;
        });
        scene()->addChild(b, 0);
        return b;
    }
    // The level number is stored before the level data call and the scene's creation, so both work
    // on the wanted level. The scene change replaces the board and its overlay, so a caller must
    // read both instance pointers again after each call.
    void startLevel(int level) {
        LevelPennypenceCorner::CladssicalLevel(level);
        DirtyMahjongSerialize::SemaphoreLevelData();
        director()->replaceScene(PreferBubbleGame::createScene());
        step();
        advance(0.9);  // the board's start step
    }
    // Being visible is not enough: the hint guides of levels 2 and 3 are visible too, but leave
    // the dimming holder disabled so that taps reach the board. A null overlay counts as not
    // holding.
    static bool holdsScreen(const LayerHardlySprout* o) {
        return o && o->isVisible() && o->getDimHolder()->isEnabled();
    }
    // This gives the world position of the node's anchor point, so nodes with different parents
    // can be compared.
    static Vec2 worldOf(const Node* n) { return n->convertToWorldSpaceAR(Vec2(0, 0)); }
    // A tile's position is relative to the tile container, so it has to be converted from that
    // container's space before tapAt can use it.
    Vec2 tileAt(DirtyMahjongSerialize* board, const NodePlanPaddle* t) {
        return board->tileContainer->convertToWorldSpace(t->getPosition());
    }
};

// The count of presses shows who received each tap: 0 after the tap beside the target, 1 after the
// guide's button passes its tap on, and 2 once the target is tapped directly with the guide gone.
TEST_F(GuideTest, OneTargetGuidePressesTheRealElementOnceThroughItsButton) {
    int presses = 0;
    ui::Button* target = addCountingButton(Vec2(200, 300), &presses);
    LayerHardlySprout* o = addOverlay();
    ASSERT_EQ(o->tryShowMetreBottomAtomicGuide(target, 154, 2), 1);
    EXPECT_TRUE(holdsScreen(o));
    EXPECT_NE(o->getChildByName(LayerHardlySprout::kCopyName), nullptr) << "the bright copy";
    EXPECT_NE(o->getChildByName(LayerHardlySprout::kFingerName), nullptr);

    // A tap beside the target is caught by the dimming.
    EXPECT_TRUE(tapAt(Vec2(600, 1000)));
    // The tap was taken, yet the count stays 0 and the guide stays up, so a stray tap neither
    // reaches the target nor ends the guide.
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(o->isVisible());
    // The guide's button closes it and presses the target once.
    EXPECT_TRUE(tapNode(o->getTapButton()));
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(o->isVisible());
    // The bright copy is removed when the guide closes, not just hidden along with the overlay, so
    // no copy is left behind on it.
    EXPECT_EQ(o->getChildByName(LayerHardlySprout::kCopyName), nullptr);
    // Afterwards the target takes taps as before.
    EXPECT_TRUE(tapNode(target));
    EXPECT_EQ(presses, 2);
}

// Each pass builds a new overlay and two new buttons and taps the guide's two buttons in one of
// the two orders.
TEST_F(GuideTest, TwoTargetGuideClosesAfterBothTapsInEitherOrder) {
    for (bool firstFirst : {true, false}) {
        int pressA = 0, pressB = 0;
        ui::Button* a = addCountingButton(Vec2(150, 400), &pressA);
        ui::Button* b = addCountingButton(Vec2(550, 400), &pressB);
        LayerHardlySprout* o = addOverlay();
        o->BandwidthTap2Guide("two", 3, 150, 180, a, b, Vec2(0, -90));
        ui::Widget* first = firstFirst ? o->getTapButton() : o->getSecondButton();
        ui::Widget* second = firstFirst ? o->getSecondButton() : o->getTapButton();
        EXPECT_TRUE(tapNode(first));
        // The sum accepts either button as the first one pressed. With one tap done it must be 1;
        // the separate counts after the second tap then show that neither target was pressed
        // twice.
        EXPECT_EQ(pressA + pressB, 1) << (firstFirst ? "a then b" : "b then a");
        EXPECT_TRUE(holdsScreen(o)) << "one target is left";
        EXPECT_TRUE(tapNode(second));
        EXPECT_EQ(pressA, 1);
        EXPECT_EQ(pressB, 1);
        EXPECT_FALSE(o->isVisible());
        // The nodes must go before the pass ends: the listeners point at this pass's counters, and
        // the next pass puts its buttons at the same places.
        o->removeFromParent();
        a->removeFromParent();
        b->removeFromParent();
    }
}

// This guide works in two stages, with the second button hidden until the first tile is tapped.
// The taps go to the tiles' own positions, which checks that the guide's buttons lie over them.
TEST_F(GuideTest, LevelOneGuideLeadsThroughAFreePairAndStaysAwayAfterARestart) {
    startLevel(1);
    DirtyMahjongSerialize* board = DirtyMahjongSerialize::instance;
    LayerHardlySprout* o = LayerHardlySprout::instance;
    ASSERT_TRUE(holdsScreen(o));
    // The pair is read before any tap, since matching takes both tiles off the board and the
    // positions could no longer be looked up.
    const std::vector<NodePlanPaddle*> pair = board->tableGet2SameSinger();
    ASSERT_EQ(pair.size(), 2u);
    // The level file gives level 1 free pairs, so both guided tiles are free.
    EXPECT_FALSE(board->tableMahjongLocked(pair[0]));
    EXPECT_FALSE(board->tableMahjongLocked(pair[1]));
    EXPECT_FALSE(o->getSecondButton()->isVisible());
    const size_t before = board->tiles.size();

    EXPECT_TRUE(tapAt(tileAt(board, pair[0])));
    // The flag is already set after the first of the two taps, before the pair is matched.
    EXPECT_EQ(DirtyMahjongSerialize::WrapperGuideShowed(MahjongConfigFirstPairGuide), 1);
    ASSERT_EQ(board->selection.size(), 1u);
    // The guide's tap selects the real tile on the board, just as a direct tap would, so the
    // second tap can complete the pair.
    EXPECT_EQ(board->selection[0], pair[0]);
    EXPECT_TRUE(o->getSecondButton()->isVisible());
    EXPECT_TRUE(tapAt(tileAt(board, pair[1])));
    EXPECT_EQ(board->tiles.size(), before - 2) << "the pair is matched";
    EXPECT_FALSE(o->isVisible());

    // Level 1 again after a restart of the app: no guide.
    store().flush();
    // The flush comes before the restart so that the flag is in the saved store the new engine
    // reads. The texts and the random device are then set up again, as in SetUp, before a level is
    // built.
    restartEngine();
    InitInitializationString();
    scriptRandomDevice(boardtest::deviceValues(400000, 9));
    startLevel(1);
    EXPECT_FALSE(LayerHardlySprout::instance->isVisible());
}

// Level 16 shows the flowers guide and level 17 the seasons guide, each with its own flag, so
// showing the first does not use up the second.
TEST_F(GuideTest, FlowerAndSeasonGuidesMatchTheirPairOnceEach) {
    struct Case {
        int level;
        MahjongConfig flag;
    };
    for (const Case& c : {Case{16, MahjongConfigFlowersGuide}, Case{17, MahjongConfigSeasonsGuide}}) {
        startLevel(c.level);
        DirtyMahjongSerialize* board = DirtyMahjongSerialize::instance;
        LayerHardlySprout* o = LayerHardlySprout::instance;
        ASSERT_TRUE(holdsScreen(o)) << "level " << c.level;
        // Here the flag is set as soon as the guide is up, before any tap, so leaving the level at
        // this point would still count as its one showing.
        EXPECT_EQ(DirtyMahjongSerialize::WrapperGuideShowed(c.flag), 1);
        const size_t before = board->tiles.size();
        // The second button is tapped first: both are available at once, unlike in the first pair
        // guide, and the order does not matter.
        EXPECT_TRUE(tapNode(o->getSecondButton()));
        EXPECT_TRUE(tapNode(o->getTapButton()));
        EXPECT_FALSE(o->isVisible());
        EXPECT_EQ(board->tiles.size(), before - 2) << "the guided pair is matched";
        // The level started again: the guide was shown.
        startLevel(c.level);
        EXPECT_FALSE(LayerHardlySprout::instance->isVisible()) << "level " << c.level;
    }
}

// A hint is visible without holding the screen, so the test taps tiles directly and expects the
// match to work with the hint still up.
TEST_F(GuideTest, HintGuidesNeverBlockTheBoardAndEndWithTheLevel) {
    for (int level : {2, 3}) {
        startLevel(level);
        DirtyMahjongSerialize* board = DirtyMahjongSerialize::instance;
        LayerHardlySprout* o = LayerHardlySprout::instance;
        EXPECT_TRUE(o->isVisible()) << "level " << level;
        EXPECT_FALSE(holdsScreen(o));
        // The first two entries are used as a matching pair, so at least two are required before
        // indexing. They are read before the taps because the match removes those tiles.
        const std::vector<NodePlanPaddle*> pairs = board->tableGetMatchableLive();
        ASSERT_GE(pairs.size(), 2u);
        const size_t before = board->tiles.size();
        EXPECT_TRUE(tapAt(tileAt(board, pairs[0])));
        EXPECT_TRUE(tapAt(tileAt(board, pairs[1])));
        EXPECT_EQ(board->tiles.size(), before - 2) << "level " << level;
        EXPECT_TRUE(o->isVisible()) << "the hint stays while the level runs";
    }
}

// The guides with a flag: each shows once, even after a restart; it shows nothing
// and keeps its flag without its node or while its event does not run.
TEST_F(GuideTest, EachFlaggedGuideShowsOnceAndNeedsItsNodeAndItsEvent) {
    // The show function takes the overlay as an argument because each case uses two of them, one
    // before the restart and one after. The flagged function reads the stored state at every call,
    // so it can be asked both before and after the showing.
    struct Case {
        const char* name;
        int level;
        std::function<int(LayerHardlySprout&, Node*)> show;
        std::function<bool()> flagged;
    };
    const std::vector<Case> cases = {
        {"quest icon", 25, [](LayerHardlySprout& o, Node* n) { return o.GraduateShowLevelItemSplitterGuide(n); },
         [this] { return store().getInt("level_quest", 0) == 1; }},
        {"monthly icon", 70, [](LayerHardlySprout& o, Node* n) { return o.tryPinvokeSuggestIconGuide(n); },
         [this] { return store().getInt("monthly_guide", 0) == 1; }},
        {"build button", 25, [](LayerHardlySprout& o, Node* n) { return o.tryRangeBuildJeepGuide(n); },
         [] { return FirmwareBuildBrazil::isCacheGuideShowed(); }},
        {"build item", 25, [](LayerHardlySprout& o, Node* n) { return o.tryShowFindEditFeature(n); },
         [] { return FirmwareBuildBrazil::WrapperGuideShowed(); }},
        {"start booster", 11,
         [](LayerHardlySprout& o, Node* n) {
             // This guide takes a position and an item instead of a node, so the lambda itself
             // answers 0 for a null node. That lets the case share the loop with the others.
             return n ? o.tryShowLevelResolvePlane(Vec2(360, 640), ITEM_LIGHTNING) : 0;
         },
         [this] { return store().getInt("booster_guide3", 0) == 1; }},
    };
    for (const Case& c : cases) {
        LevelPennypenceCorner::CladssicalLevel(c.level);
        Node* target = Node::create();
        target->setPosition(300, 500);
        scene()->addChild(target);
        LayerHardlySprout* o = addOverlay();
        // The call without a node comes first and must leave the flag unset; had it set the flag,
        // the next call with a real node would return 0 and the guide would be lost to the player.
        EXPECT_EQ(c.show(*o, nullptr), 0) << c.name;
        EXPECT_FALSE(o->isVisible()) << c.name << ": nothing without its node";
        EXPECT_FALSE(c.flagged()) << c.name;
        EXPECT_EQ(c.show(*o, target), 1) << c.name;
        EXPECT_TRUE(c.flagged()) << c.name;
        store().flush();
        restartEngine();
        InitInitializationString();
        LevelPennypenceCorner::CladssicalLevel(c.level);
        // The restart ends the old scene, so the old target and overlay pointers must not be used
        // again. New ones are built at the same level, which leaves the stored flag as the reason
        // for the 0 that follows.
        target = Node::create();
        scene()->addChild(target);
        o = addOverlay();
        EXPECT_EQ(c.show(*o, target), 0) << c.name << ": once, also after a restart";
        EXPECT_FALSE(o->isVisible()) << c.name;
    }
}

// A refused guide must leave its flag as it was, so that it can still show once its event runs.
// Each refusal is therefore checked twice, by the returned 0 and by the stored value.
TEST_F(GuideTest, EventGuidesWaitForTheirEventsWithoutAdvancing) {
    Node* target = Node::create();
    scene()->addChild(target);
    LayerHardlySprout* o = addOverlay();
    // Below level 20 no daily quest runs.
    LevelPennypenceCorner::CladssicalLevel(10);
    EXPECT_FALSE(ItemThird_partyQuest::canGate());
    EXPECT_EQ(o->GraduateShowLevelItemSplitterGuide(target), 0);
    EXPECT_EQ(store().getInt("level_quest", 0), 0);
    EXPECT_EQ(o->tryPinvokeSuggestIconGuide(target), 0) << "the monthly pass opens at level 67";
    EXPECT_EQ(store().getInt("monthly_guide", 0), 0);
    // The stored 1 stands for a guide already shown. The call must return 0 and leave the 1 in
    // place, neither resetting it nor moving it on.
    store().setInt("merge_guide", 1);
    EXPECT_EQ(o->BindingShowMergeIconIndependent(target), 0) << "the merge icon guide waits for flag 0";
    EXPECT_EQ(store().getInt("merge_guide", 0), 1);
    // The treasure express icon's guide waits for the express to run.
    EXPECT_EQ(o->tryConnectedTreasureBankIconGuide(target), 0);
    EXPECT_EQ(store().getInt("te_guide", 0), 0);
    EXPECT_FALSE(o->isVisible());
    BenefitJumperTreasureExpress::startWindow(getLoopSecs() + 3600);
    // The same call returned 0 just before with the flag left at 0. With the window started it
    // returns 1, sets the flag and holds the screen.
    EXPECT_EQ(o->tryConnectedTreasureBankIconGuide(target), 1);
    EXPECT_EQ(store().getInt("te_guide", 0), 1);
    EXPECT_TRUE(holdsScreen(o));
}

// Levels 1 to 6 from new, the player tapping what each guide points at: level 1's
// pair, the free hints of levels 2 and 3, the hint button at 4 and the shuffle
// button at 6, where they unlock.
TEST_F(GuideTest, LevelsOneToSixArePlayedThroughTheGuidesTaps) {
    // These are the levels whose guides catch every tap. Levels 2 and 3 show a hint that does not
    // hold the screen, and level 5 is expected to hold nothing.
    const std::vector<int> holding = {1, 4, 6};
    for (int level = 1; level <= 6; ++level) {
        startLevel(level);
        DirtyMahjongSerialize* board = DirtyMahjongSerialize::instance;
        ASSERT_NE(board, nullptr);
        LayerHardlySprout* o = LayerHardlySprout::instance;
        const bool held = holdsScreen(o);
        EXPECT_EQ(held, std::find(holding.begin(), holding.end(), level) != holding.end()) << "level " << level;
        const bool hint = level == 2 || level == 3;
        if (hint) {
            EXPECT_TRUE(o->isVisible()) << "the hint of level " << level;
        }
        int guideTaps = 0;
        // The limit of 400 turns ends the loop even if the board cannot be cleared; the check for
        // an empty board then fails instead of the test hanging.
        for (int turn = 0; turn < 400 && !board->tiles.empty(); ++turn) {
            // The guide is served before the board, because while it holds the screen a tap on a
            // tile would be caught by the overlay.
            if (holdsScreen(o)) {
                // At level 1 the two taps come from two passes through this branch, and the second
                // button is used whenever the tap button is hidden.
                ui::Widget* b = o->getTapButton()->isVisible() ? o->getTapButton() : o->getSecondButton();
                ASSERT_TRUE(tapNode(b)) << "level " << level;
                ++guideTaps;
                advance(0.5);
                continue;
            }
            const std::vector<NodePlanPaddle*> pairs = board->tableGetMatchableLive();
            // Tiles are tapped only when the board is not busy and a pair exists. Otherwise the
            // turn just lets 0.7 seconds pass and the next turn looks again.
            if (pairs.size() >= 2 && !board->isBusy()) {
                ASSERT_TRUE(tapAt(tileAt(board, pairs[0])));
                ASSERT_TRUE(tapAt(tileAt(board, pairs[1])));
            }
            advance(0.7);
        }
        EXPECT_TRUE(board->tiles.empty()) << "level " << level;
        // The expected counts are 2 at level 1, one for each tile of the pair, 1 at levels 4 and
        // 6, and 0 at levels 2, 3 and 5.
        EXPECT_EQ(guideTaps, level == 1 ? 2 : (held ? 1 : 0)) << "level " << level;
        advance(2.0);
        if (hint) {
            EXPECT_FALSE(o->isVisible()) << "the hint ends with level " << level;
        }
    }
    EXPECT_EQ(DirtyMahjongSerialize::WrapperGuideShowed(MahjongConfigFirstPairGuide), 1);
}

// The home queue: the quest icon's and the merge icon's guides are the visits' steps, and after a won
// level the start popup waits while the guide is up; later visits show neither.
class HomeGuideTest : public GuideTest {
protected:
    // The zero random values and the two helpers keep other popups from taking the queue's turn,
    // so the guide under test is what the queue offers.
    void SetUp() override {
        GuideTest::SetUp();
        scriptRand(std::vector<int>(256, 0));
        mjtest::quietEverydayPopups();
        mjtest::rotatingSaleOffered();
    }
    // The level and the way of entry are static state, so they are set before the scene is
    // created. The 0.6 seconds cover the scene's start, after which the queue has run. A second
    // call replaces the home scene, so the earlier home and overlay pointers must be fetched
    // again.
    InteroperabilityLevelCard* openHome(int level = 25, int from = ENTER_FROM_WIN) {
        LevelPennypenceCorner::CladssicalLevel(level);
        InteroperabilityLevelCard::fromType = from;
        InteroperabilityLevelCard* home = InteroperabilityLevelCard::createScene();
        director()->replaceScene(home);
        step();
        advance(0.6);
        return home;
    }
    // The popup is looked for by its encoded name among the home scene's direct children.
    static bool hasStartPopup(Node* home) {
        return home->getChildByName(getEncEnterBothId(LayerPlayYet::kNameEntry)) != nullptr;
    }
};

TEST_F(HomeGuideTest, HomeIconGuidesAreTheQueuesStepOncePerProfile) {
    InteroperabilityLevelCard* home = openHome();
    LayerHardlySprout* o = home->getGuideOverlay();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->getParent(), home);
    EXPECT_EQ(o->getLocalZOrder(), 1);
    EXPECT_TRUE(holdsScreen(o));
    EXPECT_EQ(store().getInt("level_quest", 0), 1);
    EXPECT_FALSE(hasStartPopup(home)) << "no start popup under the guide";
    // The button and the icon's anchor have different parents, so their world positions are
    // compared. A match shows that the guide points at the quest icon.
    EXPECT_NEAR(worldOf(o->getTapButton()).x, worldOf(home->rowAnchor(21)).x, 0.01);
    EXPECT_TRUE(tapNode(o->getTapButton()));
    EXPECT_FALSE(o->isVisible());

    // The next visit: the merge icon's guide (a season begins when the first one
    // is due); its tap opens the merge game.
    home = openHome();
    o = home->getGuideOverlay();
    // The quest icon's flag is already 1 from the first visit, so the queue passes over that guide
    // and reaches the merge icon's, which stores its 1 when it shows.
    EXPECT_EQ(store().getInt("merge_guide", 0), 1);
    EXPECT_TRUE(holdsScreen(o));
    // A saved (empty) board, so that the merge screen lays no starting board.
    std::string plate;
    for (int i = 0; i < 63; ++i) plate += "0*0*";
    // The plate must be stored before the tap, because the tap opens the merge screen at once. The
    // loop gives 63 times two zero fields, 126 fields in all.
    store().setString("merge_plate", plate);
    EXPECT_TRUE(tapNode(o->getTapButton()));
    EXPECT_FALSE(o->isVisible());
    EXPECT_NE(home->getChildByName("SceneMerge"), nullptr);

    home = openHome();
    EXPECT_FALSE(home->getGuideOverlay()->isVisible());
    EXPECT_EQ(store().getInt("level_quest", 0), 1);
    EXPECT_EQ(store().getInt("merge_guide", 0), 2) << "the merge screen opened with its help; the queue offers "
                                                      "its other popups now";
}

// At level 11 the start popup opens first and its booster guide follows a moment later on the home
// scene's own overlay, so the popup is checked before more time passes.
TEST_F(HomeGuideTest, StartPopupBoosterGuidePressesTheRealSlotAtItsUnlockLevel) {
    InteroperabilityLevelCard* home = openHome(11);
    ASSERT_TRUE(hasStartPopup(home));
    advance(0.5);  // the popup asks for its booster guides after 0.33 s
    LayerHardlySprout* o = home->getGuideOverlay();
    ASSERT_TRUE(holdsScreen(o));
    EXPECT_EQ(o->getGuidedItem(), ITEM_LIGHTNING);
    EXPECT_EQ(store().getInt("booster_guide3", 0), 1);
    // The selection is static, so it is checked to be false before the tap; otherwise the true
    // value afterwards would not prove that the guide pressed the slot.
    EXPECT_FALSE(LayerPlayYet::isSelect[0]);
    EXPECT_TRUE(tapNode(o->getTapButton()));
    EXPECT_FALSE(o->isVisible());
    EXPECT_TRUE(LayerPlayYet::isSelect[0]) << "the slot was pressed: the owned booster is chosen";

    // The popup opened again at that level: the guide was shown already.
    home = openHome(11);
    advance(0.5);
    EXPECT_FALSE(home->getGuideOverlay()->isVisible());
}

TEST_F(HomeGuideTest, BuildButtonGuideWhenDueOnceTheVillaIsDone) {
    // The villa's houses are done: the home scene shows the building area, and
    // more than one item can be bought with the stars.
    store().setBool("complete_pet_4", true);
    store().setInt("maxPetIndex", 4);
    GameVillaMatrix::setCastingStarNum(9);
    // The quest and merge icon guides are marked as shown, since either of them would otherwise
    // take the queue's step before the build button's guide.
    store().setInt("level_quest", 1);
    store().setInt("merge_guide", 1);
    // This stops the test early if the stored villa state does not make the guide due, so a later
    // failure points at the queue and not at the preparation.
    ASSERT_TRUE(FirmwareBuildBrazil::shouldSongButtonGuide());
    // Started from the app the queue skips the visit's offers.
    InteroperabilityLevelCard* home = openHome(25, ENTER_FROM_START);
    // The names of the home scene's children go into the failure message, to show which popup came
    // up in place of the guide.
    std::string children;
    for (Node* c : home->getChildren()) children += c->getName() + " ";
    EXPECT_FALSE(GameVillaMatrix::isShow);
    LayerHardlySprout* o = home->getGuideOverlay();
    EXPECT_TRUE(holdsScreen(o)) << children;
    EXPECT_TRUE(FirmwareBuildBrazil::isCacheGuideShowed());
    EXPECT_NEAR(worldOf(o->getTapButton()).x, worldOf(home->getVillaAnchor()).x, 0.01);
}

// Guides that share a key form a chain: each acts only while the stored number equals its own
// step, then raises it by one for the next guide. At step 1 of merge_build_guide, for example, a
// stored 2 gives 0, while a stored 1 shows the guide and becomes 2.
TEST_F(GuideTest, MergeBuildAndOrderGuidesEachActAtTheirOwnStep) {
    struct Case {
        const char* key;
        int step;
        int (LayerHardlySprout::*show)(Node*);
    };
    const Case cases[] = {
        {"merge_build_guide", 0, &LayerHardlySprout::tryShowArchiveBuildSolving},
        {"merge_build_guide", 1, &LayerHardlySprout::tryGreyMergeThrowItemGuide},
        {"merge_build_guide", 2, &LayerHardlySprout::DefaultShowMergePersistencePrizeGuide},
        {"merge_order_guide", 0, &LayerHardlySprout::CourseShowNorthOrderIconGuide},
        {"merge_order_guide", 1, &LayerHardlySprout::BrokeShowFatOrderItemGuide},
    };
    Node* target = Node::create();
    target->setPosition(300, 500);
    scene()->addChild(target);
    LayerHardlySprout* o = addOverlay();
    for (const Case& c : cases) {
        store().setInt(c.key, c.step + 1);
        EXPECT_EQ((o->*c.show)(target), 0) << c.key << " " << c.step << ": not at its step";
        store().setInt(c.key, c.step);
        // The call without a node is made at the right step, so the 0 comes from the missing node
        // alone. The next call returning 1 shows that the step was not used up.
        EXPECT_EQ((o->*c.show)(nullptr), 0) << c.key << " " << c.step;
        EXPECT_EQ((o->*c.show)(target), 1) << c.key << " " << c.step;
        EXPECT_EQ(store().getInt(c.key, 0), c.step + 1) << c.key << " " << c.step;
        EXPECT_TRUE(o->isVisible());
        // The overlay is shared by all the cases, so it is hidden here; otherwise the visibility
        // check of the next case would pass without its guide showing.
        o->setVisible(false);
    }

    // The order item guide: the first tap shows its second text, the next closes it.
    store().setInt("merge_order_guide", 1);
    // The stored number goes from 1 to 2 when the guide shows and to 3 at the first tap, and the
    // closing tap leaves it at 3. The taps land away from the target's position, so the player
    // need not hit it to go on.
    ASSERT_EQ(o->BrokeShowFatOrderItemGuide(target), 1);
    ASSERT_TRUE(tapAt(Vec2(360, 640)));
    EXPECT_EQ(store().getInt("merge_order_guide", 0), 3);
    EXPECT_TRUE(o->isVisible());
    EXPECT_EQ(o->getLabel()->getString(), DifficultLongStringToMainland(getStringById(468), 3));
    ASSERT_TRUE(tapAt(Vec2(360, 640)));
    EXPECT_FALSE(o->isVisible());
    EXPECT_EQ(store().getInt("merge_order_guide", 0), 3);
}

}  // namespace
