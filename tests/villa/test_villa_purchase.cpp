// Buying villa pieces through the villa view: the build panel, the price check and
// the not-enough bubble, the star flight and the purchase chain, the reveal and
// the robot placement, and the completion of a house.
#include <gtest/gtest.h>

#include <ostream>

#include "core/TallScreen.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "tests/villa/VillaTest.h"

using namespace engine;

namespace {

// Shared by the purchase suites. They buy through the robot's panel with buyThroughPanel and let
// the star flight, the reveal and the robot's placement run out with finishPurchase. What is
// checked between the two calls is therefore the state in the middle of a purchase.
class VillaPurchase : public VillaTest {
protected:
    // Star sprites of the villa's flight that are showing.
    int flyingStars() const {
        // The flight's stars are plain children of the villa, told apart by their picture. Those
        // waiting or already landed are hidden and do not count.
        int n = 0;
        for (Node* child : villa->getChildren())
            if (auto* s = dynamic_cast<Sprite*>(child))
                if (s->getRequestedFrameName() == "enclosing/film/fiel_probably.png" && s->isVisible()) ++n;
        return n;
    }
};

TEST_F(VillaPurchase, TooFewStarsShowTheBubbleAndSpendNothing) {
    setStars(2);
    ASSERT_NE(openVilla(), nullptr);
    ASSERT_TRUE(buyThroughPanel());
    EXPECT_EQ(stars(), 2);
    EXPECT_EQ(intKey("furnitureIndex_0"), 0);
    Node* bubble = scene()->getChildByName(getEncEnterBothId(2619));
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getPosition(), Vec2(360, 640));
    EXPECT_FALSE(calls.shieldDown);
    // While the shield is up the villa takes no tap.
    EXPECT_TRUE(tapNode(villa->getRobotButton()));
    EXPECT_FALSE(villa->isPanelOpen());
    advance(2.0);
    EXPECT_TRUE(calls.shieldDown);
    EXPECT_EQ(stars(), 2);
}

struct FlightCase {
    int house;
    int stars;
};
class StarFlight : public VillaPurchase, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(StarFlight, FliesOneStarPerPriceUnitAndBuildsOnePiece) {
    const FlightCase& c = GetParam();
    setStars(c.stars);
    ASSERT_NE(openHouse(c.house, 0), nullptr);
    // Taken from the villa's own table, so the counts below follow the price of each house.
    const int price = villa::piecePrice(c.house);
    ASSERT_TRUE(buyThroughPanel());
    // The stars and the piece are booked at the tap, before the first star has flown.
    EXPECT_EQ(stars(), c.stars - price);
    EXPECT_EQ(intKey(GameVillaMatrix::furnitureKey(c.house)), 1);
    EXPECT_FALSE(calls.shieldDown);
    advance(0.5);
    // No star lands before 0.8 s, so all of them are in the air at 0.5 s.
    EXPECT_EQ(flyingStars(), price);
    advance(0.35);  // the first star landed at 0.8 s, the next lands at 0.92 s
    EXPECT_EQ(plays("aab_off_quickly"), 1);
    EXPECT_EQ(counter->getLabel()->getString(), std::to_string(c.stars - price));
    // Now 1.7 s after the tap. The stars land 0.12 s apart, so even an eighth would be down at 0.8
    // + 7 x 0.12 = 1.64 s. The robot stays hidden until the reveal is over.
    advance(0.85);
    EXPECT_TRUE(calls.shieldDown);
    EXPECT_EQ(plays("aab_off_quickly"), price);
    EXPECT_FALSE(villa->getRobotNode()->isVisible());
    finishPurchase();
    EXPECT_TRUE(villa->getPieceButton(0)->isVisible());
    EXPECT_TRUE(villa->getRobotNode()->isVisible());
    // The robot's place depends on the number of pieces built, which is now 1.
    EXPECT_EQ(villa->getRobotNode()->getPosition(), villa::builderPoint(c.house, 1));
    EXPECT_EQ(postsOf("check_show_layer"), 1);
    EXPECT_EQ(bar->getCountLabel()->getString(), "1/" + std::to_string(villa::house(c.house).pieces));
}

INSTANTIATE_TEST_SUITE_P(Villa, StarFlight, ::testing::Values(FlightCase{0, 3}, FlightCase{1, 6}, FlightCase{3, 8}));

TEST_F(VillaPurchase, ASecondPayOnTheOldBalanceIsRefused) {
    setStars(3);
    ASSERT_NE(openVilla(), nullptr);
    ASSERT_TRUE(buyThroughPanel());
    advance(1.7);  // the shield is down again, the chain still runs
    // The build-select popup pays on the balance of the moment it buys.
    engine::NotificationCenter::instance().postNotification("show_villa_view");
    Node* popup = scene()->getChildByName("LayerVillaBuildSelect");
    ASSERT_NE(popup, nullptr);
    advance(0.4);
    ASSERT_TRUE(tapNode("LayerVillaBuildSelect/VillaBuildSelect/content/panel/piece_panel/piece_buy_button"));
    advance(0.4);
    // The first purchase used up all 3 stars, so the popup finds 0 and sells nothing: still one
    // piece, still no debt.
    EXPECT_EQ(stars(), 0);
    EXPECT_EQ(intKey("furnitureIndex_0"), 1);
    // A direct call never takes the balance below zero.
    villa->GatekeeperStarAni(0);
    EXPECT_EQ(stars(), 0);
    finishPurchase();
}

struct RobotCase {
    int house;
    bool builds;
};
class SecondRobotTap : public VillaPurchase, public ::testing::WithParamInterface<RobotCase> {};

// The first tap opens the panel in every house. The second buys in houses 0, 1 and 3 and closes
// the panel; in houses 2 and 4 it changes nothing, although 20 stars are at hand.
TEST_P(SecondRobotTap, BuildsOnlyInHousesZeroOneAndThree) {
    const RobotCase& c = GetParam();
    setStars(20);
    ASSERT_NE(openHouse(c.house, 0), nullptr);
    ASSERT_TRUE(tapNode(villa->getRobotButton()));
    EXPECT_TRUE(villa->isPanelOpen());
    EXPECT_EQ(villa->getPanelTimeline()->getEndFrame(), 45);
    // One frame between the taps, so that the second is a tap of its own on a panel that is
    // already open.
    step();
    ASSERT_TRUE(tapNode(villa->getRobotButton()));
    EXPECT_EQ(intKey(GameVillaMatrix::furnitureKey(c.house)), c.builds ? 1 : 0);
    EXPECT_EQ(villa->isPanelOpen(), !c.builds);
    finishPurchase();
}

INSTANTIATE_TEST_SUITE_P(Villa, SecondRobotTap,
                         ::testing::Values(RobotCase{0, true}, RobotCase{1, true}, RobotCase{2, false},
                                           RobotCase{3, true}, RobotCase{4, false}));

TEST_F(VillaPurchase, TappingAPieceClosesTheOpenPanel) {
    setStars(0);
    ASSERT_NE(openHouse(0, 7), nullptr);
    ASSERT_TRUE(tapNode(villa->getPieceButton(6)));
    // Frame 150 is the closed panel at rest. Opening ends at frame 45, from where the open panel
    // loops, and closing plays 155 to 175, so the start frame tells which phase is running.
    EXPECT_EQ(villa->getPanelTimeline()->getCurrentFrame(), 150);
    ASSERT_TRUE(tapNode(villa->getRobotButton()));
    advance(1.0);
    EXPECT_EQ(villa->getPanelTimeline()->getStartFrame(), 45);
    EXPECT_TRUE(villa->getPanelTimeline()->isLoop());
    ASSERT_TRUE(tapNode(villa->getPieceButton(6)));
    EXPECT_FALSE(villa->isPanelOpen());
    EXPECT_EQ(villa->getPanelTimeline()->getStartFrame(), 155);
    EXPECT_EQ(villa->getPanelTimeline()->getEndFrame(), 175);
}

TEST_F(VillaPurchase, APressedPieceHopsAndGreysByItsHouseTable) {
    ASSERT_NE(openHouse(3, 8), nullptr);
    Node* piece = villa->getPieceButton(5);
    // The touch is split by hand because a tap would release at once and hide the pressed state.
    // The house's table ties part 2591 to piece 5, so both turn grey and both must be white again
    // on release.
    villa->onChampionFurnitureTouch(piece, ui::Widget::TouchEventType::BEGAN);
    EXPECT_EQ(piece->getColor(), Color3B(213, 213, 213));
    EXPECT_EQ(villa->getExtraPart(2591)->getColor(), Color3B(213, 213, 213));
    advance(0.5);
    EXPECT_FLOAT_EQ(piece->getScaleX(), 1.428f);
    villa->onChampionFurnitureTouch(piece, ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(piece->getColor(), Color3B::WHITE);
    EXPECT_EQ(villa->getExtraPart(2591)->getColor(), Color3B::WHITE);
    // Piece 1 of every house has no press feedback.
    Node* first = villa->getPieceButton(1);
    villa->onChampionFurnitureTouch(first, ui::Widget::TouchEventType::BEGAN);
    step();
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
}

struct CompletionCase {
    const char* name;
    int house;
    int maxPet;
    bool completes;
    int maxAfter;
    bool redDot;
};
void PrintTo(const CompletionCase& c, std::ostream* os) { *os << c.name; }
class Completion : public VillaPurchase, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(Completion, WritesTheKeysOfTheHighestHouse) {
    const CompletionCase& c = GetParam();
    const int n = villa::house(c.house).pieces;
    // The highest house decides what a completion may write, so it is set apart from the house
    // being played. The house starts one piece short, and a single purchase finishes it.
    setInt("maxPetIndex", c.maxPet);
    setInt("villa2InIndex", c.house);
    setInt(GameVillaMatrix::furnitureKey(c.house), n - 1);
    setStars(6);
    ASSERT_NE(openVilla(), nullptr);
    ASSERT_TRUE(buyThroughPanel());
    finishPurchase();
    EXPECT_EQ(intKey(GameVillaMatrix::furnitureKey(c.house)), n);
    EXPECT_EQ(boolKey(GameVillaMatrix::completeKey(c.house)), c.completes);
    EXPECT_EQ(intKey("maxPetIndex"), c.maxAfter);
    EXPECT_EQ(boolKey("show_villa_red_dot"), c.redDot);
    if (c.completes) {
        // Completing the highest house unlocks the next one. House 4 has none after it, so its own
        // key is the one checked.
        EXPECT_TRUE(boolKey(GameVillaMatrix::unlockKey(c.maxAfter)));
    }
    EXPECT_FALSE(villa->getRobotNode()->isVisible());
    EXPECT_FALSE(villa->getPieceGuide(n - 1)->isVisible() && villa->getRobotNode()->isVisible());
}

// House 0 moves the highest index to 1 and sets the red dot. House 4 is the last, so the index
// stays at 4 without a dot. House 1 lies below the highest house 3: its piece is stored, but the
// completion keys are left alone.
INSTANTIATE_TEST_SUITE_P(Villa, Completion,
                         ::testing::Values(CompletionCase{"HouseZero", 0, 0, true, 1, true},
                                           CompletionCase{"HouseFourKeepsTheLastAndNoRedDot", 4, 4, true, 4, false},
                                           CompletionCase{"AnEarlierHouseWritesNothing", 1, 3, false, 3, false}),
                         [](const ::testing::TestParamInfo<CompletionCase>& p) { return std::string(p.param.name); });

TEST_F(VillaPurchase, PieceThirteenFadesPieceTwelveOut) {
    setStars(3);
    // Thirteen pieces are built, 0 to 12, so the next purchase is piece 13, which takes the place
    // of piece 12.
    ASSERT_NE(openHouse(0, 13), nullptr);
    Node* twelve = villa->getPieceButton(12);
    ASSERT_TRUE(twelve->isVisible());
    ASSERT_TRUE(buyThroughPanel());
    // 1.8 s for the stars to land, then half a second into the fade: piece 12 is still visible,
    // but no longer opaque.
    advance(1.8 + 0.5);
    EXPECT_TRUE(twelve->isVisible());
    EXPECT_LT(twelve->getOpacity(), 255);
    advance(1.0);
    EXPECT_FALSE(twelve->isVisible());
    EXPECT_TRUE(villa->getPieceButton(13)->isVisible());
}

TEST_F(VillaPurchase, OldObjectsWaitOrFadeByHouse) {
    // House 0 piece 1: its old object waits one second and hides without a fade.
    setStars(20);
    ASSERT_NE(openHouse(0, 1), nullptr);
    Node* old = villa->getOldPiece(1);
    ASSERT_TRUE(buyThroughPanel());
    advance(1.8 + 0.5);
    EXPECT_TRUE(old->isVisible());
    // Still fully opaque at the moment when a fade would already show, which tells the wait apart
    // from a fade.
    EXPECT_EQ(old->getOpacity(), 255);
    advance(0.6);
    EXPECT_FALSE(old->isVisible());
    finishPurchase();
}

TEST_F(VillaPurchase, HouseThreePieceOneFadesItsOldObject) {
    setStars(20);
    ASSERT_NE(openHouse(3, 1), nullptr);
    Node* old = villa->getOldPiece(1);
    ASSERT_TRUE(buyThroughPanel());
    advance(1.8 + 0.5);
    // The same moment as in the house 0 case, but here the opacity has already dropped.
    EXPECT_LT(old->getOpacity(), 255);
    finishPurchase();
    EXPECT_FALSE(old->isVisible());
}

struct PanelCase {
    int house;
    int built;
    float robotX;
    float panelX;
};
class PanelClamp : public VillaPurchase, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelClamp, KeepsThePanelInsideTheHouse) {
    const PanelCase& c = GetParam();
    ASSERT_NE(openHouse(c.house, c.built), nullptr);
    EXPECT_FLOAT_EQ(villa->getRobotNode()->getPositionX(), c.robotX);
    EXPECT_FLOAT_EQ(villa->getBuildPanel()->getPositionX(), c.panelX);
}

// The panel follows the robot's x up to a limit for each house: 1382 is held at 1360 in house 0
// and 2210 at 1632 in house 1, while 85 is within range and stays.
INSTANTIATE_TEST_SUITE_P(Villa, PanelClamp,
                         ::testing::Values(PanelCase{0, 16, 1382, 1360}, PanelCase{0, 10, 85, 85},
                                           PanelCase{1, 8, 2210, 1632}));

TEST_F(VillaPurchase, BuildEveryHouseToItsEndThroughTaps) {
    for (int h = 0; h < villa::kHouseCount; ++h) {
        const int n = villa::house(h).pieces;
        // With no house chosen in the store, the highest index decides which one openVilla shows,
        // so it is raised by one in each round.
        setInt("maxPetIndex", h);
        // Exactly enough for the whole house, so the balance must be 0 after its last piece.
        setStars(villa::piecePrice(h) * n);
        scene()->removeAllChildren();
        ASSERT_NE(openVilla(), nullptr) << h;
        // The play count runs on over all houses, so each house measures from its own start.
        const int hoorays = plays("aab_lit_hooray");
        for (int k = 0; k < n; ++k) {
            ASSERT_FALSE(villa->getPieceButton(k)->isVisible()) << h << "/" << k;
            ASSERT_TRUE(buyThroughPanel()) << h << "/" << k;
            finishPurchase();
            ASSERT_TRUE(villa->getPieceButton(k)->isVisible() || (h == 0 && k == 12)) << h << "/" << k;
            ASSERT_EQ(plays("aab_lit_hooray") - hoorays, k + 1) << h << "/" << k;
        }
        EXPECT_EQ(stars(), 0) << h;
        EXPECT_EQ(intKey(GameVillaMatrix::furnitureKey(h)), n);
        EXPECT_TRUE(boolKey(GameVillaMatrix::completeKey(h)));
        EXPECT_FALSE(villa->getRobotNode()->isVisible());
        // A completed house buys nothing more.
        setStars(10);
        // Called directly because the robot is hidden and there is no panel left to tap. The ten
        // stars make sure that the refusal comes from the finished house, not from the balance.
        EXPECT_EQ(villa->buyNextPiece(), GameVillaMatrix::BuyResult::HouseComplete);
        EXPECT_EQ(stars(), 10);
        advance(12);  // the bar's house gift and its reload
    }
    EXPECT_EQ(intKey("maxPetIndex"), 4);
    GameVillaMatrix::initFreezeData();
    EXPECT_FALSE(GameVillaMatrix::isShow);
}

}  // namespace

namespace {

class TallVilla : public VillaTest {
protected:
    // gtest runs the constructor before SetUp, so the flag is in place when the base SetUp runs.
    TallVilla() { setup.tallScreen = true; }
    void SetUp() override {
        VillaTest::SetUp();
        Expression_18_9(1);
    }
};

TEST_F(TallVilla, TheBubbleAndTheCameraMoveForTheTallScreen) {
    setStars(2);
    ASSERT_NE(openHouse(0, 1), nullptr);
    EXPECT_EQ(villa->getContentNode()->getPosition(), Vec2(220, 720));
    ASSERT_TRUE(buyThroughPanel());
    // 80 higher than the 640 of the normal screen; the content node's y of 720 shows the tall
    // screen as well.
    EXPECT_EQ(scene()->getChildByName(getEncEnterBothId(2619))->getPosition(), Vec2(360, 720));
    // A purchase's stars start 160 above the counter's star point.
    setStars(3);
    // Long enough for the bubble to go and the shield to come down; until then the villa would
    // ignore the next purchase.
    advance(2.1);
    ASSERT_TRUE(buyThroughPanel());
    step();
    // The stars that do not fly (3 to 14) wait where the flight starts.
    Sprite* waiting = nullptr;
    // Takes the first hidden sprite among the villa's children. One frame after the purchase the
    // spare stars are already placed, and their height gives the flight's start without catching a
    // star in motion.
    for (Node* child : villa->getChildren())
        if (auto* star = dynamic_cast<Sprite*>(child); star && !waiting && !star->isVisible()) waiting = star;
    ASSERT_NE(waiting, nullptr);
    EXPECT_FLOAT_EQ(waiting->getPositionY(), counter->getStarPoint().y + 160);
    finishPurchase();
}

}  // namespace
