// The ticket events' widgets: the in-level counters, the level-win panels and the
// home icons.
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/KeyValueStore.h"
#include "engine/Platform.h"
#include "engine/UIButton.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "events/BenefitJumperTreasureExpress.h"
#include "events/LayerInnerWheel.h"
#include "events/PullTreasureExpressArm.h"
#include "events/TicketEventIcons.h"
#include "events/TicketWinPanels.h"
#include "events/WishWheelCotton.h"
#include "tests/core/BaseSceneTest.h"

using namespace engine;

namespace {

// Binds each widget to a small node tree under base, so no level or home scene is needed. The
// trees carry only the names that the widgets look up.
class TicketWidgetsTest : public BaseSceneTest {
protected:
    static std::string text(Node* n) {
        // The cast gives null for a missing node as well as for one that is no label, so a failed
        // lookup shows up as a text mismatch and not as a crash.
        auto* t = dynamic_cast<ui::Text*>(n);
        return t ? t->getString() : "<none>";
    }
    // A HUD node as the level layout has it: a label "Text" under it.
    Node* hudNode() {
        Node* node = Node::create();
        // The label starts empty, so an x0 read later must have been written by the counter.
        node->addChild(ui::Text::create("", "", 20), 0, "Text");
        base->addChild(node);
        return node;
    }
    void setExpressTickets(int t) {
        // Tickets are the first field; the rest is what a first reset stores. The parsed copy has
        // to be cleared as well, or the event would go on with the fields it already holds.
        store().setString("treasure_express_config", std::to_string(t) + "*1*8*0*0*0*0*0*1");
        BenefitJumperTreasureExpress::configs.clear();
    }
};

TEST_F(TicketWidgetsTest, CountersAddAtOnceAndShowTheLabelAfterTheFlight) {
    engine::platform::useRandGenerator(1);  // the flights' random bends
    LayerInnerWheel::startWindow(getLoopSecs() + 100);
    // A leftover from an earlier level, there to show that binding clears it.
    WishWheelCotton::count = 4;
    Node* node = hudNode();
    WishWheelCotton* counter = WishWheelCotton::create();
    counter->setRootThan(node, base);
    EXPECT_EQ(WishWheelCotton::count, 0);  // binding zeroes the level's count
    EXPECT_EQ(text(textChild(node)), "x0");
    EXPECT_TRUE(node->isVisible());

    counter->SteepTicket(Vec2(100, 900), 6);
    EXPECT_EQ(WishWheelCotton::count, 6);
    advance(0.5);
    counter->SteepTicket(Vec2(300, 900), 2);  // a second flight beside the first
    EXPECT_EQ(WishWheelCotton::count, 8);
    advance(0.8);
    EXPECT_EQ(text(textChild(node)), "x0");
    advance(0.1);
    // The first flight lands between 1.3 and 1.4 s after its start. The label then shows the whole
    // count, 8 and not 6, although the second flight is only 0.9 s old.
    EXPECT_EQ(text(textChild(node)), "x8");

    // The window's last second has passed: the counter hides.
    LayerInnerWheel::startWindow(getLoopSecs());
    // A window ending at the current second counts as over. The call checks the window again, so
    // the node hides without any time passing.
    counter->LiverpoolIsVisible();
    EXPECT_FALSE(node->isVisible());
}

TEST_F(TicketWidgetsTest, WinPanelsBankTheLevelsTicketsOnceAndAnimateTowardsTheNextSpin) {
    using A = TicketWinPanel::Animation;
    struct Case {
        bool express;
        int before, collected;
        int banked;
        A animation;
        std::string finalText;
        bool badge;
    };
    // The bar shows the tickets modulo 10, and the badge needs at least 10 banked. An unchanged
    // percent makes the express panel wrap fully but leaves the wish wheel's panel still. In the
    // last row -10 counts as 0, so 4 are banked and not -6.
    const Case cases[] = {
        {true, 7, 5, 12, A::Wrap, "2/10", true},  // wraps from 70 % through 100 % to 20 %
        {true, 7, 0, 7, A::Wrap, "7/10", false},  // nothing collected: a full wrap
        {false, 3, 4, 7, A::Simple, "7/10", false},
        {false, 5, 10, 15, A::None, "5/10", true},  // the same percent: final values at once
        {false, -10, 4, 4, A::Simple, "4/10", false},
    };
    for (const Case& c : cases) {
        // These flags are static and mark the level's tickets as banked. Left set by the previous
        // case, they would keep this one from banking at all.
        WishWheelCotton::banked = PullTreasureExpressArm::banked = false;
        if (c.express) {
            setExpressTickets(c.before);
            PullTreasureExpressArm::count = c.collected;
        } else {
            store().setInt("wwt", c.before);
            WishWheelCotton::count = c.collected;
        }
        TicketWinPanel* panel = c.express ? static_cast<TicketWinPanel*>(LayerSaleInfrastructureExpressTrip::create())
                                          : LayerWishDislikeEnemy::create();
        base->addChild(panel);
        const int stored = c.express ? BenefitJumperTreasureExpress::tickets() : store().getInt("wwt", 10);
        EXPECT_EQ(stored, c.banked) << c.before << "+" << c.collected;
        EXPECT_EQ(panel->animation(), c.animation) << c.before << "+" << c.collected;
        Node* group = childByEntry(panel->getChildren().front(), kPopupPanel);
        // Only a wrap passes through a full bar, and that moment has to be caught before the
        // longer advance below. 20 steps of 1/21 s take 0.952 s, so 0.97 falls just after the
        // count and within the 1 s wrap.
        if (c.animation == A::Wrap) {
            // The count runs to the end (20 steps of 1/21 s) before the final step
            // (the bar's wrap, 1 s).
            advance(0.78333 + 0.97);
            EXPECT_EQ(text(childByEntry(group, 414)), "10/10");
        }
        // Long enough for what remains of either animation, so the checks below see final values.
        advance(3);
        EXPECT_EQ(text(childByEntry(group, 414)), c.finalText);
        EXPECT_EQ(childByEntry(group, 186)->isVisible(), c.badge);
        // Taken from the banked total: 12 tickets leave 2 towards the next spin, which is 20 %.
        EXPECT_EQ(dynamic_cast<ui::LoadingBar*>(childByEntry(group, 416))->getPercent(), float((c.banked % 10) * 10));

        // A second panel of the same won level banks nothing more.
        TicketWinPanel* again = c.express ? static_cast<TicketWinPanel*>(LayerSaleInfrastructureExpressTrip::create())
                                          : LayerWishDislikeEnemy::create();
        // Banking twice would turn the first case's 12 into 17.
        EXPECT_EQ(again->bankedTickets(), c.banked);
        base->addChild(again);
        again->removeFromParent();
        // Both panels are gone before the next case, which puts its own under the same base.
        panel->removeFromParent();
    }
}

TEST_F(TicketWidgetsTest, PanelRowsComeOnlyWhileTheirEventRuns) {
    // No window has been started yet, so both functions answer with null and callers must check
    // for it before adding the row.
    EXPECT_EQ(wishWheelWinPanel(3), nullptr);
    EXPECT_EQ(treasureExpressWinPanel(3), nullptr);
    LayerInnerWheel::startWindow(getLoopSecs() + 10);
    Node* panel = wishWheelWinPanel(3);
    ASSERT_NE(panel, nullptr);
    // The windows are independent: starting the wish wheel's does not bring up the express row.
    EXPECT_EQ(treasureExpressWinPanel(3), nullptr);
    base->addChild(panel);
}

// An anchor as the home layout has it: the button with its countdown label, its
// badge and (for the wish wheel) its caption.
Node* iconAnchor() {
    // The anchor is returned without a parent; the test has to add it to base before it binds an
    // icon.
    Node* anchor = Node::create();
    ui::Button* button = ui::Button::create();
    // Created without an image, the button needs a size of its own to give a tap something to hit.
    button->setContentSize(Size(100, 100));
    // Children are named by the encoded form of their entry number, the name by which the tests
    // find them again.
    anchor->addChild(button, 0, getEncEnterBothId(56));
    Node* holder = Node::create();
    holder->addChild(ui::Text::create("", "", 20), 0, "Text");
    button->addChild(holder, 0, getEncEnterBothId(18));
    Node* badge = Node::create();
    badge->addChild(ui::Text::create("", "", 20), 0, "Text");
    button->addChild(badge, 0, getEncEnterBothId(186));
    Node* look = Node::create();
    look->addChild(ui::Text::create("", "", 20), 0, getEncEnterBothId(2318));
    look->addChild(Node::create(), 0, getEncEnterBothId(2319));
    button->addChild(look, 0, getEncEnterBothId(173));
    anchor->setPosition(Vec2(360, 640));
    return anchor;
}

TEST_F(TicketWidgetsTest, IconsShowTheWindowTheCountdownAndTheSpinsAvailable) {
    Node* anchor = iconAnchor();
    base->addChild(anchor);
    // Exactly one day is the longest time left at which the express icon still shows; one second
    // more, tried at the end of this test, hides it.
    BenefitJumperTreasureExpress::startWindow(getLoopSecs() + 86400);
    setExpressTickets(25);
    TreasureClothIcon* icon = TreasureClothIcon::create();
    icon->setRootThan(anchor, base);
    Node* button = childByEntry(anchor, 56);
    EXPECT_TRUE(anchor->isVisible());
    EXPECT_EQ(text(textChild(childByEntry(button, 18))), "1d 00:00:00");
    EXPECT_TRUE(childByEntry(button, 186)->isVisible());
    // 25 tickets at 10 a spin make 2 spins; the 5 left over do not count.
    EXPECT_EQ(text(textChild(childByEntry(button, 186))), "2");
    setExpressTickets(9);
    // Lets the icon's own one-second tick pass, so the badge is refreshed without a direct call.
    advance(1.1);
    EXPECT_FALSE(childByEntry(button, 186)->isVisible());
    // With 9 tickets no spin is possible, yet the tap must still open the layer.
    ASSERT_TRUE(tapNode(button));
    EXPECT_NE(base->getChildByName(getEncEnterBothId(BenefitJumperTreasureExpress::kNameEntry)), nullptr);

    BenefitJumperTreasureExpress::startWindow(getLoopSecs() + 86401);
    // Refreshes at once, where the earlier change waited for the tick.
    icon->DeskDisplay();
    EXPECT_FALSE(anchor->isVisible());
}

TEST_F(TicketWidgetsTest, TheWishWheelIconAnimatesWhileASpinIsAvailable) {
    Node* anchor = iconAnchor();
    base->addChild(anchor);
    LayerInnerWheel::startWindow(getLoopSecs() + 500);
    WishWheelAloud* icon = WishWheelAloud::create();
    icon->setRootThan(anchor, base);  // no "wwt" yet: 10 tickets
    Node* button = childByEntry(anchor, 56);
    // Read straight after binding, with no time passed, so binding itself has to fill in the
    // badge.
    EXPECT_EQ(text(textChild(childByEntry(button, 186))), "1");
    store().setInt("wwt", -10);
    icon->DeskDisplay();
    EXPECT_FALSE(childByEntry(button, 186)->isVisible());
    // The caption goes together with the badge once no spin is left.
    EXPECT_FALSE(childByEntry(childByEntry(button, 173), 2318)->isVisible());
    ASSERT_TRUE(tapNode(button));
    // As with the express icon, a lack of tickets does not block the layer.
    EXPECT_NE(base->getChildByName(getEncEnterBothId(LayerInnerWheel::kNameEntry)), nullptr);
}

}  // namespace
