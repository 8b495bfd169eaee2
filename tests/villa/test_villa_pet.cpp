// The villa pet: grabbing it, dragging it within its bounds, its stored position,
// its reactions and its speech.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/Skeleton.h"
#include "engine/Timeline.h"
#include "engine/Touch.h"
#include "engine/UIText.h"
#include "tests/villa/VillaTest.h"

using namespace engine;

namespace {

class VillaPet : public VillaTest {
protected:
    // The pet's position is relative to the content node, which moves with the camera, so it is
    // converted afresh for each touch.
    Vec2 petWorld() const { return villa->getContentNode()->convertToWorldSpace(villa->getPetNode()->getPosition()); }
    // A drag forwarded by the home scene: began at from, one move by delta, ended.
    void dragBy(Vec2 from, Vec2 delta) {
        // The touch point is set twice so that the touch holds both a previous and a current
        // point; their difference is the delta that onMove can read. Ending the drag is what
        // stores the pet's position.
        villa->InterestedBegan(from);
        Touch touch;
        touch.setTouchInfo(0, from);
        touch.setTouchInfo(0, from + delta);
        villa->onMove(touch.getLocation(), &touch);
        villa->TeamEnded(touch.getLocation());
    }
};

struct GrabCase {
    const char* name;
    Vec2 offset;
    bool grabs;
};
// Makes a failing case print its name instead of the raw bytes of the struct.
void PrintTo(const GrabCase& c, std::ostream* os) { *os << c.name; }
class PetGrab : public VillaPet, public ::testing::WithParamInterface<GrabCase> {};

TEST_P(PetGrab, TheHitBoxReaches65SidewaysAnd100UpOrDown) {
    const GrabCase& c = GetParam();
    ASSERT_NE(openVilla(), nullptr);
    const Vec2 pet = villa->getPetNode()->getPosition();
    const Vec2 content = villa->getContentNode()->getPosition();
    // A grab draws one random number for the reaction, and 1 selects the dance. A miss draws none,
    // so nothing is scripted for it.
    if (c.grabs) scriptRand({1});
    dragBy(petWorld() + c.offset, Vec2(20, 10));
    if (c.grabs) {
        EXPECT_EQ(villa->getPetNode()->getPosition(), pet + Vec2(20, 10));
        EXPECT_EQ(villa->getContentNode()->getPosition(), content);
        EXPECT_EQ(villa->getPetSkeleton()->getCurrentAnimationName(), "dance");
    } else {
        // A touch outside the box moves the content instead of the pet, so exactly one of the two
        // changes.
        EXPECT_EQ(villa->getPetNode()->getPosition(), pet);
        EXPECT_EQ(villa->getContentNode()->getPosition(), content + Vec2(20, 0));  // y is at its upper bound
    }
}

INSTANTIATE_TEST_SUITE_P(Villa, PetGrab,
                         ::testing::Values(GrabCase{"SixtyRight", Vec2(60, 0), true},
                                           GrabCase{"SeventyRight", Vec2(70, 0), false},
                                           GrabCase{"NinetyFiveAbove", Vec2(0, 95), true},
                                           GrabCase{"HundredFiftyAbove", Vec2(0, 150), false}),
                         [](const ::testing::TestParamInfo<GrabCase>& p) { return std::string(p.param.name); });

struct BoundCase {
    int house;
    Vec2 target;
    Vec2 expected;
};
class PetBounds : public VillaPet, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(PetBounds, ADragStopsAtTheHouseBounds) {
    const BoundCase& c = GetParam();
    ASSERT_NE(openHouse(c.house, 0), nullptr);
    // The difference to the current position makes the target the point the pet would reach if
    // nothing stopped it.
    dragBy(petWorld(), c.target - villa->getPetNode()->getPosition());
    EXPECT_EQ(villa->getPetNode()->getPosition(), c.expected);
    EXPECT_EQ(intKey(GameVillaMatrix::petXKey(c.house)), static_cast<int>(c.expected.x));
    EXPECT_EQ(intKey(GameVillaMatrix::petYKey(c.house)), static_cast<int>(c.expected.y));
}

// Each case passes one or two limits and must keep the coordinate that is in range. The left limit
// depends on the house: -450 in house 1, but -50 in house 0. In the last case x stops at 1550 and
// y at 30.
INSTANTIATE_TEST_SUITE_P(Villa, PetBounds,
                         ::testing::Values(BoundCase{1, Vec2(-600, 500), Vec2(-450, 500)},
                                           BoundCase{0, Vec2(-600, 500), Vec2(-50, 500)},
                                           BoundCase{2, Vec2(300, 2000), Vec2(300, 1610)},
                                           BoundCase{0, Vec2(2000, 10), Vec2(1550, 30)}));

TEST_F(VillaPet, AStoredPositionIsTruncatedAndKeptAfterAPurchase) {
    setStars(3);
    ASSERT_NE(openVilla(), nullptr);
    // 120.7 and 300.2 are stored as 120 and 300. The purchase places the pet from the stored
    // values, so the fractions are gone afterwards.
    dragBy(petWorld(), Vec2(120.7f, 300.2f) - villa->getPetNode()->getPosition());
    EXPECT_EQ(intKey("villa_game_cat_pos_x_0"), 120);
    EXPECT_EQ(intKey("villa_game_cat_pos_y_0"), 300);
    ASSERT_TRUE(buyThroughPanel());
    finishPurchase();
    EXPECT_EQ(villa->getPetNode()->getPosition(), Vec2(120, 300));
    // The next home start puts it on the design's point for the count.
    scene()->removeAllChildren();
    ASSERT_NE(openVilla(), nullptr);
    EXPECT_EQ(villa->getPetNode()->getPosition(), Vec2(1086, 520));
    EXPECT_EQ(intKey("villa_game_cat_pos_x_0"), 1086);
}

TEST_F(VillaPet, AGrabDuringADanceDragsWithoutRestartingIt) {
    ASSERT_NE(openVilla(), nullptr);
    // Enough for the first grab alone. The dance is still running 1.0 s later, and at 1.6 s it has
    // given way to idle1 with the rest of the cycle queued again.
    scriptRand({1});
    villa->InterestedBegan(petWorld());
    villa->TeamEnded(petWorld());
    advance(1.0);
    dragBy(petWorld(), Vec2(30, 0));  // no second draw: the dance goes on
    EXPECT_TRUE(villa->getPetSkeleton()->getCurrentAnimationName() == "dance");
    advance(0.6);
    EXPECT_EQ(villa->getPetSkeleton()->getCurrentAnimationName(), "idle1");
    EXPECT_EQ(villa->getPetSkeleton()->getQueuedAnimations(0).size(), 4u);
}

TEST_F(VillaPet, TheIdleCycleRestartsEvery16Point8Seconds) {
    ASSERT_NE(openVilla(), nullptr);
    Skeleton* pet = villa->getPetSkeleton();
    advance(10);
    EXPECT_NE(pet->getQueuedAnimations(0).size(), 4u);
    // At 17 s the new cycle is about 0.2 s old, hence the track time below half a second.
    advance(7);
    EXPECT_EQ(pet->getCurrentAnimationName(), "idle1");
    EXPECT_LT(pet->getTrackTime(0), 0.5);
}

TEST_F(VillaPet, TappingTwiceWithin383SecondsSaysOneLine) {
    ASSERT_NE(openVilla(), nullptr);
    scriptRand({3});
    ASSERT_TRUE(tapNode(villa->getPetNode()));
    EXPECT_EQ(villa->getSpeechText()->getString(), DifficultLongStringToMainland(getStringById(216), 2));
    advance(3.0);
    ASSERT_TRUE(tapNode(villa->getPetNode()));  // no draw: still speaking
    // 3.9 s after the first tap. The second tap did not restart the 3.83 s, or the pet would still
    // be speaking here.
    advance(0.9);
    EXPECT_FALSE(villa->isSpeaking());
    // The draw picks the line counted from string 213: 0 gives 213, and the 3 above gave 216.
    scriptRand({0});
    ASSERT_TRUE(tapNode(villa->getPetNode()));
    EXPECT_EQ(villa->getSpeechText()->getString(), getStringById(213));
}

}  // namespace
