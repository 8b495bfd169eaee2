// The villa's start-up decision, the view built from the house layout, panning,
// the hand hint, and the placement data of every house.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/FileUtils.h"
#include "engine/Skeleton.h"
#include "engine/Touch.h"
#include "engine/UIText.h"
#include "tests/villa/VillaTest.h"
#include "villa/VillaHouses.h"

using namespace engine;

namespace {

// Checks the villa from its stored keys to what stands on the screen. Most tests write keys and
// stars first, open a house with a given number of built pieces, and then read visibility, text
// and positions. The start-up cases run the decision alone, without a view, and the placement test
// measures the house layouts directly against the camera and builder data. The last test opens the
// villa with its layout files absent and still buys a piece.
class VillaView : public VillaTest {};

TEST_F(VillaView, AFreshInstallShowsHouseZeroWithNothingBuilt) {
    ASSERT_NE(openVilla(), nullptr);
    EXPECT_EQ(GameVillaMatrix::m_petIndex, 0);
    EXPECT_EQ(GameVillaMatrix::instance, villa);
    EXPECT_EQ(villa->furnitureIndexValue(), 0);
    EXPECT_EQ(stars(), 0);
    EXPECT_EQ(villa->getRobotNode()->getPosition(), Vec2(800, 320));
    EXPECT_TRUE(villa->getPieceGuide(0)->isVisible());
    EXPECT_FALSE(villa->getPieceGuide(1)->isVisible());
    EXPECT_FALSE(villa->getHandHint()->isVisible());
    for (int i = 0; i < 24; ++i) EXPECT_FALSE(villa->getPieceButton(i)->isVisible()) << i;
    EXPECT_TRUE(villa->getOldPiece(0)->isVisible());
    EXPECT_EQ(villa->getPriceText()->getString(), "3");
    EXPECT_TRUE(boolKey("unlock_pet_0"));
    // The default -1 differs from the expected 0, so a key that opening the villa failed to write
    // shows up here.
    EXPECT_EQ(intKey("petIndex", -1), 0);
    EXPECT_EQ(villa->getContentNode()->getPosition(), Vec2(433, 792));
}

// One start-up situation and its outcome. A picked value of -1 means no pick; a real pick wins
// over both the highest house and the finished house 4, as in the last case, where pick 2 beats 4.
struct StartCase {
    const char* name;
    int maxPet;
    bool house4Complete;
    int picked;  // "villa2InIndex"
    bool shown;
    int house;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartUp : public VillaTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartUp, PicksTheHouseAndWhetherTheVillaShows) {
    const StartCase& c = GetParam();
    setInt("maxPetIndex", c.maxPet);
    setBool("complete_pet_4", c.house4Complete);
    setInt("villa2InIndex", c.picked);
    setBool("show_villa_red_dot", true);
    GameVillaMatrix::initFreezeData();
    EXPECT_EQ(GameVillaMatrix::isShow, c.shown);
    EXPECT_EQ(GameVillaMatrix::m_petIndex, c.house);
    // Reading with default 7 tells a stored -1 from a missing key: the pick has to be written back
    // as -1, not erased.
    EXPECT_EQ(intKey("villa2InIndex", 7), -1);
    EXPECT_FALSE(boolKey("show_villa_red_dot"));
    EXPECT_EQ(GameVillaMatrix::instance, nullptr);
    // The pick holds for one visit only.
    GameVillaMatrix::initFreezeData();
    // Only the picked case can tell the two calls apart: it gives house 2 first and then 4, while
    // in the others both values are equal.
    EXPECT_EQ(GameVillaMatrix::m_petIndex, c.maxPet);
}

INSTANTIATE_TEST_SUITE_P(Villa, StartUp,
                         ::testing::Values(StartCase{"FreshInstall", 0, false, -1, true, 0},
                                           StartCase{"HighestHouseReached", 2, false, -1, true, 2},
                                           StartCase{"AllHousesDoneShowsTheAreas", 4, true, -1, false, 4},
                                           StartCase{"APickedHouseShowsOnce", 4, true, 2, true, 2}),
                         [](const ::testing::TestParamInfo<StartCase>& p) { return std::string(p.param.name); });

struct PanCase {
    const char* name;
    int house;
    Vec2 drag;
    Vec2 expected;
};
void PrintTo(const PanCase& c, std::ostream* os) { *os << c.name; }

class Panning : public VillaTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(Panning, KeepsTheHouseOverTheScreen) {
    const PanCase& c = GetParam();
    ASSERT_NE(openHouse(c.house, 0), nullptr);
    // This start lies inside the limits of houses 0, 1 and 4, so an axis that is not dragged has
    // to keep its 600 or 700.
    villa->getContentNode()->setPosition(600, 700);
    Touch touch;
    touch.setTouchInfo(0, Vec2(10, 10));
    touch.setTouchInfo(0, Vec2(10, 10) + c.drag);
    villa->onMove(touch.getLocation(), &touch);
    EXPECT_EQ(villa->getContentNode()->getPosition(), c.expected);
}

// The limits follow from the content size on a 720 by 1280 screen: the upper one is half the size,
// the lower one the screen minus that half. House 0 spans x from 720 - 800 = -80 to 800, and house
// 4 spans y from 1280 - 742 = 538 to 742.
INSTANTIATE_TEST_SUITE_P(Villa, Panning,
                         ::testing::Values(PanCase{"WithinBounds", 0, Vec2(-100, 50), Vec2(500, 750)},
                                           PanCase{"House0Right", 0, Vec2(900, 0), Vec2(800, 700)},
                                           PanCase{"House0Left", 0, Vec2(-2000, 0), Vec2(-80, 700)},
                                           PanCase{"House0Down", 0, Vec2(0, -900), Vec2(600, 488)},
                                           PanCase{"House1Left", 1, Vec2(-3000, 0), Vec2(-480, 700)},
                                           PanCase{"House1Right", 1, Vec2(3000, 0), Vec2(1200, 700)},
                                           PanCase{"House4Up", 4, Vec2(0, 900), Vec2(600, 742)},
                                           PanCase{"House4Down", 4, Vec2(0, -900), Vec2(600, 538)}),
                         [](const ::testing::TestParamInfo<PanCase>& p) { return std::string(p.param.name); });

TEST_F(VillaView, HouseFourIsRaisedByItsOffset) {
    ASSERT_NE(openHouse(4, 0), nullptr);
    EXPECT_EQ(villa->getHouseRoot()->getPosition(), Vec2(0, 50));
}

TEST_F(VillaView, PanningWaitsWhileTheVillaIsNotShown) {
    ASSERT_NE(openVilla(), nullptr);
    GameVillaMatrix::isShow = false;
    Touch touch;
    touch.setTouchInfo(0, Vec2(10, 10));
    // A drag of 50 to the right would give x 483, well within house 0's limits, so an unmoved
    // position means the drag was ignored, not clamped.
    touch.setTouchInfo(0, Vec2(60, 10));
    villa->onMove(touch.getLocation(), &touch);
    EXPECT_EQ(villa->getContentNode()->getPosition(), Vec2(433, 792));
}

// The star counts sit on both sides of the limit. House 0 asks 3 for its first piece, so 6 stars
// are exactly two prices and hide the hint, while 7 show it; even 50 stars do not help before the
// guide is done.
struct HintCase {
    int house;
    bool guideShown;
    int stars;
    bool visible;
};
class HandHint : public VillaTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HandHint, ShowsWithMoreThanTwoPricesAfterTheGuide) {
    const HintCase& c = GetParam();
    setBool("firstClearHouse", c.guideShown);
    setStars(c.stars);
    ASSERT_NE(openHouse(c.house, 0), nullptr);
    EXPECT_EQ(villa->getHandHint()->isVisible(), c.visible);
}

INSTANTIATE_TEST_SUITE_P(Villa, HandHint,
                         ::testing::Values(HintCase{0, true, 7, true}, HintCase{0, true, 6, false},
                                           HintCase{0, false, 50, false}, HintCase{2, true, 13, true},
                                           HintCase{2, true, 12, false}));

TEST_F(VillaView, BuiltPiecesAndPartsFollowTheStoredCount) {
    // House 0 with 14 built: pieces 0..13 show except piece 12, which piece 13
    // replaced; the old objects of built pieces are gone.
    ASSERT_NE(openHouse(0, 14), nullptr);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(villa->getPieceButton(i)->isVisible(), i < 14 && i != 12) << i;
    // Piece 12 is hidden again but still counts as built, so its old object must not come back.
    EXPECT_FALSE(villa->getOldPiece(12)->isVisible());
    EXPECT_TRUE(villa->getOldPiece(14)->isVisible());
    EXPECT_EQ(villa->getRobotNode()->getPosition(), Vec2(760, 630));
}

TEST_F(VillaView, ExtraPartsShowFromTheirThreshold) {
    ASSERT_NE(openHouse(2, 7), nullptr);
    EXPECT_TRUE(villa->getExtraPart(2580)->isVisible());   // piece 6, shown from 7
    EXPECT_FALSE(villa->getExtraPart(2582)->isVisible());  // piece 7, shown from 8
    // The tag holds the piece index, one below the count from which the part shows.
    EXPECT_EQ(villa->getExtraPart(2580)->getTag(), 6);
}

TEST_F(VillaView, ACompletedHouseHidesRobotAndPanel) {
    ASSERT_NE(openHouse(3, 26), nullptr);
    EXPECT_FALSE(villa->getRobotNode()->isVisible());
    EXPECT_FALSE(villa->getBuildPanel()->isVisible());
}

// Every piece of every house, at the count where it is next, stands on the screen
// with the robot and its panel beside it, so it is bought and revealed in view.
TEST_F(VillaView, EveryPieceIsPlacedAndRevealedInView) {
    for (int h = 0; h < villa::kHouseCount; ++h) {
        const villa::House& house = villa::house(h);
        Node* root = Layouts::createNode(house.layoutFile);
        scene()->addChild(root);
        // House 4 is raised by 50 through this offset, so the world positions below would be wrong
        // without it.
        root->setPosition(house.layoutOffset);
        Node* content = root->getChildByName(getEncEnterBothId(597));
        ASSERT_NE(content, nullptr) << h;
        for (bool tall : {false, true}) {
            const float screenH = tall ? 1440.0f : 1280.0f;
            const Size& size = house.contentSize;
            // Runs one past the last piece, because a finished house still needs a valid camera
            // place.
            for (int k = 0; k <= house.pieces; ++k) {
                const villa::CameraPlace place = villa::cameraPlace(h, k);
                const Vec2 camera(place.camera.x, tall ? place.cameraTallY : place.camera.y);
                // These are the limits of the panning cases again, now for both screen heights. A
                // tall screen raises the lower y limit by 160, so a camera place that fits 1280
                // may fail at 1440.
                EXPECT_TRUE(camera.x <= size.width / 2 && camera.x >= 720 - size.width / 2 &&
                            camera.y <= size.height / 2 && camera.y >= screenH - size.height / 2)
                    << "house " << h << " count " << k << " camera outside the panning bounds";
                if (k == house.pieces) continue;
                content->setPosition(camera);
                Node* piece = content->getChildByName("furniture_" + std::to_string(k));
                ASSERT_NE(piece, nullptr) << h << "/" << k;
                const Vec2 p = content->convertToWorldSpace(piece->getPosition());
                const Vec2 robot = content->convertToWorldSpace(villa::builderPoint(h, k));
                EXPECT_TRUE(p.x >= 60 && p.x <= 660 && p.y >= 60 && p.y <= screenH - 60)
                    << "house " << h << " piece " << k << " at " << p.x << "," << p.y;
                // The robot may stand at the bottom edge, but 300 units above its point have to
                // stay on the screen: y is at most 980 at height 1280 and 1140 at 1440.
                EXPECT_TRUE(robot.x >= 60 && robot.x <= 660 && robot.y >= 0 && robot.y + 300 <= screenH)
                    << "house " << h << " robot " << k << " at " << robot.x << "," << robot.y;
            }
        }
        root->removeFromParent();
    }
}

}  // namespace

namespace {

TEST_F(VillaView, MissingLayoutsGiveEmptyScreensThatStillWork) {
    for (const char* file : {"ccd_unea_vector.json", "villa/pet_speech.json", "forward_only/yipp_playground.json",
                             "villa/house_points.txt"})
        FileUtils::instance().markMissing(file);
    // Exactly the price of the first piece, so the balance reads 0 after the purchase, even though
    // the piece has no button node.
    setStars(3);
    ASSERT_NE(openVilla(), nullptr);
    EXPECT_EQ(villa->getPieceButton(0), nullptr);
    EXPECT_EQ(villa->buyNextPiece(), GameVillaMatrix::BuyResult::Bought);
    villa->LongestGuide5Des(2);
    advance(4);
    EXPECT_EQ(stars(), 0);
    EXPECT_EQ(villa::builderPoint(2, 5), Vec2(780, 370));
}

}  // namespace
