// The villa's popups: the build-select popup, the first-house guide and the
// not-enough-stars popup it opens.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "tests/villa/VillaTest.h"
#include "villa/GameVillaCompetition.h"
#include "villa/LayerUnderstandBearbornSelect.h"

using namespace engine;

namespace {

class VillaPopups : public VillaTest {
protected:
    // Gives the first child with this name, which is not enough when two popups are open, or null
    // once none is left.
    LayerUnderstandBearbornSelect* popup() const {
        return dynamic_cast<LayerUnderstandBearbornSelect*>(scene()->getChildByName("LayerVillaBuildSelect"));
    }
    // The villa answers the notification, so it must be open already. The wait lets the popup
    // finish opening before its buttons are tapped.
    LayerUnderstandBearbornSelect* openSelect() {
        NotificationCenter::instance().postNotification("show_villa_view");
        advance(0.4);
        return popup();
    }
    GameVillaCompetition* openGuide() {
        GameVillaCompetition* guide = GameVillaCompetition::create();
        scene()->addChild(guide);
        guide->show(1);
        return guide;
    }
    Node* guideButton(GameVillaCompetition* guide, int entry) {
        return guide->getGuideRoot()->getChildByName(getEncEnterBothId(entry));
    }
};

TEST_F(VillaPopups, SelectShowsHousePiecePriceAndProgress) {
    ASSERT_NE(openHouse(0, 2), nullptr);
    LayerUnderstandBearbornSelect* p = openSelect();
    ASSERT_NE(p, nullptr);
    Node* panel = popupPanel(p->getRoot());
    EXPECT_EQ(popupTitle(panel)->getString(), getStringById(292) + " 1");
    // Two pieces are built, so the popup offers the third. Pieces are counted from 1 in the text.
    EXPECT_EQ(textChild(childByEntry(childByEntry(panel, 2638), 1887))->getString(), getStringById(293) + " 3");
    EXPECT_EQ(p->getPriceText()->getString(), "3");
    // 2 of 24 is 8.33 percent; the bar takes the whole number.
    EXPECT_FLOAT_EQ(p->getProgressBar()->getPercent(), 8);
    EXPECT_EQ(p->getProgressText()->getString(), "2/24");
    EXPECT_EQ(p->getPicture()->getFrameName(), "canon/isolation/ever_default.png");
}

TEST_F(VillaPopups, AfterTheHouseGiftTheProgressShowsFull) {
    // With the gift collected once or more, the progress stays at 29/29 instead of starting a new
    // count.
    setInt("villaCollectTimes_1", 1);
    ASSERT_NE(openHouse(1, 29), nullptr);
    LayerUnderstandBearbornSelect* p = openSelect();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getProgressText()->getString(), "29/29");
    EXPECT_FLOAT_EQ(p->getProgressBar()->getPercent(), 100);
    setInt("villaCollectTimes_1", 2);
    p->DeskDisplay();
    EXPECT_EQ(p->getProgressText()->getString(), "29/29");
}

// Two notifications add two popups, each closing by itself; a piece is sold once,
// however many popups offer it.
TEST_F(VillaPopups, BuildingWithExactlyThePriceBuysOnePieceOnce) {
    setStars(3);
    ASSERT_NE(openVilla(), nullptr);
    NotificationCenter::instance().postNotification("show_villa_view");
    NotificationCenter::instance().postNotification("show_villa_view");
    advance(0.4);
    std::vector<LayerUnderstandBearbornSelect*> popups;
    // Both popups carry the same name, so they are gathered from the children. The one added later
    // lies on top and takes the taps.
    for (Node* child : scene()->getChildren())
        if (child->getName() == "LayerVillaBuildSelect")
            popups.push_back(dynamic_cast<LayerUnderstandBearbornSelect*>(child));
    ASSERT_EQ(popups.size(), 2u);
    LayerUnderstandBearbornSelect* lower = popups[0];
    LayerUnderstandBearbornSelect* top = popups[1];
    ASSERT_TRUE(tapNode(top->getBuildButton()));
    // A second tap on the same balance finds the button locked.
    EXPECT_FALSE(tapNode(top->getBuildButton()));
    EXPECT_EQ(stars(), 3);  // paid 1/6 s after the tap
    // Past the 1/6 s at which the price is paid. The stars, the stored piece and the villa's own
    // index must change together.
    advance(0.2);
    EXPECT_EQ(stars(), 0);
    EXPECT_EQ(intKey("furnitureIndex_0"), 1);
    EXPECT_EQ(villa->furnitureIndexValue(), 1);
    advance(0.2);
    EXPECT_EQ(popup(), lower) << "the top one has closed, the other stays";
    finishPurchase();
    EXPECT_TRUE(villa->getPieceButton(0)->isVisible());
    EXPECT_EQ(stars(), 0);

    // The other popup still offers the piece just built: its build sells nothing
    // again, even with stars for it, and closes.
    setStars(3);
    ASSERT_TRUE(tapNode(lower->getBuildButton()));
    advance(0.4);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(scene()->getChildByName("LayerBuildNotEnough"), nullptr);
    EXPECT_EQ(stars(), 3);
    EXPECT_EQ(intKey("furnitureIndex_0"), 1);
}

TEST_F(VillaPopups, TooFewStarsOpenTheNotEnoughPopup) {
    // House 1 asks 6 stars for a piece, so 5 are one short and both the balance and the piece
    // count stay.
    setStars(5);
    ASSERT_NE(openHouse(1, 3), nullptr);
    LayerUnderstandBearbornSelect* p = openSelect();
    ASSERT_TRUE(tapNode(p->getBuildButton()));
    EXPECT_NE(scene()->getChildByName("LayerBuildNotEnough"), nullptr);
    advance(0.4);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(stars(), 5);
    EXPECT_EQ(intKey("furnitureIndex_1"), 3);
}

TEST_F(VillaPopups, NotEnoughPopupCloseOrPlay) {
    setStars(0);
    ASSERT_NE(openVilla(), nullptr);
    // Entry 8 closes the popup and entry 319 plays. The select popup is opened anew in each pass
    // because the tap on build closes it.
    for (int entry : {8, 319}) {
        ASSERT_TRUE(tapNode(openSelect()->getBuildButton()));
        advance(0.4);
        Node* notEnough = scene()->getChildByName("LayerBuildNotEnough");
        ASSERT_NE(notEnough, nullptr);
        ASSERT_TRUE(tapNode(childByEntry(popupPanel(notEnough->getChildren().at(0)), entry)));
        advance(0.3);
        // The level opens between 0.3 and 0.4 s, once the popup has closed, not at the tap. The
        // close button runs first, so the count is still 0 when play is tried.
        EXPECT_EQ(calls.levelsOpened, 0);
        advance(0.1);
        EXPECT_EQ(calls.levelsOpened, entry == 8 ? 0 : 1);
        EXPECT_EQ(scene()->getChildByName("LayerBuildNotEnough"), nullptr);
    }
}

TEST_F(VillaPopups, TheGuideBuysThePieceWithThreeStars) {
    setStars(3);
    ASSERT_NE(openVilla(), nullptr);
    EXPECT_TRUE(GameVillaMatrix::checkShowVillage());
    GameVillaCompetition* guide = openGuide();
    // Showing the guide stores this flag at once, which keeps checkShowVillage from asking for the
    // guide a second time.
    EXPECT_TRUE(boolKey("firstClearHouse"));
    EXPECT_FALSE(GameVillaMatrix::checkShowVillage());
    EXPECT_EQ(guide->getGuideText()->getString(), getStringById(237));
    ASSERT_TRUE(tapNode(guideButton(guide, 44)));  // next
    EXPECT_TRUE(villa->isPanelOpen());
    EXPECT_EQ(guide->getGuideText()->getString(), getStringById(238));
    EXPECT_FALSE(calls.shieldDown);
    // The shield stays up while the panel opens; the build button can be tapped after that.
    advance(0.8);
    EXPECT_TRUE(calls.shieldDown);
    ASSERT_TRUE(tapNode(guideButton(guide, 45)));  // build
    EXPECT_EQ(stars(), 0);
    EXPECT_EQ(intKey("furnitureIndex_0"), 1);
    EXPECT_FALSE(villa->isPanelOpen());
    // The guide removes itself from the scene, which would free it. The extra reference keeps it
    // alive so that its parent can still be read, and release gives it back.
    guide->retain();
    // The guide leaves at 1/3 + 3.7 = 4.03 s, so it is still there at 4.0 s and gone at 4.1 s.
    advance(4.0);
    EXPECT_EQ(guide->getParent(), scene());
    advance(0.1);  // 1/3 + 3.7 s after it closed
    EXPECT_EQ(guide->getParent(), nullptr);
    guide->release();
}

TEST_F(VillaPopups, TheGuideStaysOpenWhenStarsFallShort) {
    setStars(3);
    ASSERT_NE(openVilla(), nullptr);
    GameVillaCompetition* guide = openGuide();
    // The balance drops after the guide has opened, so the shortage is met at the build tap. The
    // panel closes, but the guide stays, since no purchase starts its removal.
    setStars(2);
    villa->openBuildPanel();
    ASSERT_TRUE(tapNode(guideButton(guide, 45)));
    EXPECT_FALSE(villa->isPanelOpen());
    EXPECT_EQ(stars(), 2);
    advance(5);
    EXPECT_EQ(guide->getParent(), scene());
}

TEST_F(VillaPopups, NextWithAPieceBuiltKeepsThePanelText) {
    ASSERT_NE(openHouse(0, 1), nullptr);
    // A marker text: it survives because next rewrites the panel's text only while no piece is
    // built.
    villa->getPanelText()->setString("kept");
    GameVillaCompetition* guide = openGuide();
    ASSERT_TRUE(tapNode(guideButton(guide, 44)));
    EXPECT_TRUE(villa->isPanelOpen());
    EXPECT_EQ(villa->getPanelText()->getString(), "kept");
}

}  // namespace
