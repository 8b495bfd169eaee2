// The combo meter and the combo coins of every match; the board's two effect
// layers (the lightning's strikes and the flying icons of a conversion).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "level/BlackboardBubbleAdd3Travel.h"
#include "level/MuseumBubbleUI.h"
#include "level/PeBubbleLightning.h"
#include "level/heightBig.h"
#include "tests/level/BoosterTest.h"

using namespace engine;

namespace {

// The meter's step, its timer's fill once the 0.2-s fill has run, and the drain
// time set by a match.
struct Raise {
    int step;
    float drain;
};

Raise raise(heightBig* meter) {
    const int step = meter->tryAddDaughter();
    return {step, meter->drainTime};
}

}  // namespace

// The meter finds its step labels and pictures by exact name, the first child
// of each name, as a look-up by name would: look-alike names are passed over.
TEST_F(BoosterTest, TheMeterTakesTheFirstChildOfEachStepName) {
    playable(spacedRow(2), {1, 1}, 12);
    const std::string& prefix = getEncEnterBothId(heightBig::kStepPictureEntry);
    Node* root = Node::create();
    auto add = [root](const std::string& name) {
        Node* n = Node::create();
        root->addChild(n, 0, name);
        return n;
    };
    for (const std::string name : {"Text01", "Text", "Text11", "Text0", "Text1x", "text1"}) add(name);
    add(prefix + "00");
    add(prefix + "10");
    Node* firstLabel = add("Text1");
    add("Text1");
    Node* lastLabel = add("Text10");
    Node* firstPicture = add(prefix + "0");
    Node* lastPicture = add(prefix + "9");
    heightBig* meter = heightBig::create();
    meter->setRootThan(root, nullptr);
    EXPECT_EQ(meter->labels[0], firstLabel);
    EXPECT_EQ(meter->labels[9], lastLabel);
    EXPECT_EQ(meter->pictures[0], firstPicture);
    EXPECT_EQ(meter->pictures[9], lastPicture);
    for (int i = 1; i < 9; ++i) {
        EXPECT_EQ(meter->labels[size_t(i)], nullptr) << i;
        EXPECT_EQ(meter->pictures[size_t(i)], nullptr) << i;
    }
    // Step 1 is shown, the others hidden.
    EXPECT_TRUE(firstLabel->isVisible());
    EXPECT_FALSE(lastLabel->isVisible());
    EXPECT_FALSE(lastPicture->isVisible());
}

TEST_F(BoosterTest, TheMeterRisesThroughItsTable) {
    playable(spacedRow(2), {1, 1}, 12);
    heightBig* meter = DirtyMahjongSerialize::instance->hud->comboMeter();
    ASSERT_NE(meter, nullptr);
    EXPECT_TRUE(meter->root->isVisible());  // shown from level 10

    // The first match: 70 %, drained in 10.5 s, still step 1.
    Raise r = raise(meter);
    EXPECT_EQ(r.step, 1);
    EXPECT_FLOAT_EQ(r.drain, 10.5f);
    advance(0.25);
    EXPECT_NEAR(meter->timer->getPercentage(), 70, 1.5);
    EXPECT_EQ(countPlayed("scorebar_1"), 1);
    // Played once, not in a loop.
    for (const auto& rec : soundRecords()) EXPECT_FALSE(rec.loop) << rec.path;

    // A second match with more than 30 % left overflows to step 2.
    r = raise(meter);
    EXPECT_EQ(r.step, 2);
    EXPECT_FLOAT_EQ(r.drain, 15);
    const std::vector<float> drains = {6, 4.5f, 4.5f, 4.5f, 3.5f, 3.5f, 3.5f, 2, 2};
    for (size_t i = 0; i < drains.size(); ++i) {
        advance(0.25);
        r = raise(meter);
        EXPECT_EQ(r.step, std::min(int(i) + 3, 10));
        EXPECT_FLOAT_EQ(r.drain, drains[i]) << "step " << r.step;
    }
    // Only the current step's label shows once the fill has run.
    advance(0.25);
    for (int s = 1; s <= heightBig::kSteps; ++s) {
        ASSERT_NE(meter->labels[size_t(s - 1)], nullptr);
        EXPECT_EQ(meter->labels[size_t(s - 1)]->isVisible(), s == 10) << s;
    }

    // No match for the whole drain (2 s from the end of the fill): back to step 1
    // with an empty timer.
    advance(1.8);
    EXPECT_EQ(meter->step, 10);
    advance(0.25);
    EXPECT_EQ(meter->step, 1);
    EXPECT_EQ(meter->timer->getPercentage(), 0);
    EXPECT_EQ(countPlayed("combo_meter_decreasing"), 1);
    advance(0.3);
    EXPECT_TRUE(meter->labels[0]->isVisible());
    EXPECT_FALSE(meter->labels[9]->isVisible());
}

// Every match pays the step it reached, with the coin effect on the board, into
// the player's coins and the coins earned in the level; below level 10 too,
// where the meter is hidden.
class ComboCoinsTest : public BoosterTest, public ::testing::WithParamInterface<int> {};

TEST_P(ComboCoinsTest, MatchesPayTheirStep) {
    DirtyMahjongSerialize* board = playable(spacedRow(4), {1, 1, 2, 2}, GetParam());
    EXPECT_EQ(board->hud->comboMeter()->root->isVisible(), GetParam() >= 10);
    const int coins = ItemSouthCount::count();
    ASSERT_TRUE(tapTile(board, board->tiles[0]));
    ASSERT_TRUE(tapTile(board, board->tiles[1]));
    advance(0.45);  // the contact
    EXPECT_EQ(ItemSouthCount::count(), coins + 1);
    EXPECT_EQ(MuseumBubbleUI::coinsCount, 1);
    EXPECT_EQ(countPlayed("aab_goo_granularity"), 1);
    std::vector<std::string> labels;
    for (Node* child : board->getChildren()) {
        if (child->getLocalZOrder() != 101) continue;
        ui::Text* label = textChild(childByEntry(child, 78));
        labels.push_back(label ? label->getString() : "?");
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"1"}));

    advance(0.3);  // the timer is full at 70 %: the next match reaches step 2
    ASSERT_TRUE(tapTile(board, board->tiles[0]));
    ASSERT_TRUE(tapTile(board, board->tiles[1]));
    advance(0.45);
    EXPECT_EQ(ItemSouthCount::count(), coins + 3);
    EXPECT_EQ(MuseumBubbleUI::coinsCount, 3);
    EXPECT_EQ(countPlayed("aab_mat_walnut"), 1);
    advance(1.5);  // the coin effects go after 1.5 s
    for (Node* child : board->getChildren()) EXPECT_NE(child->getLocalZOrder(), 101);
}

INSTANTIATE_TEST_SUITE_P(Levels, ComboCoinsTest, ::testing::Values(5, 10));

// ---- the effect layers

TEST_F(BoosterTest, TwoStrikesAThirdApartLeaveTheContainerAtTheOrigin) {
    DirtyMahjongSerialize* board = playable(spacedRow(2), {1, 1});
    PeBubbleLightning* layer = PeBubbleLightning::create();
    board->addChild(layer);
    layer->showFound(Vec2(100, 100));
    advance(1.0 / 3);
    layer->showFound(Vec2(300, 100));
    advance(1.0);
    EXPECT_NE(board->tileContainer->getPosition(), Vec2(0, 0));  // shaking
    advance(1.35);  // 2.68 s: the first shake is over (31/12 s), the second still runs
    EXPECT_GT(board->tileContainer->getNumberOfRunningActions(), 0u);
    advance(0.35);
    EXPECT_EQ(board->tileContainer->getPosition(), Vec2(0, 0));
    EXPECT_EQ(board->tileContainer->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(countPlayed("aab_tex_collection"), 2);
    EXPECT_EQ(layer->getChildrenCount(), 1u);  // the strikes and shakes removed themselves
}

TEST_F(BoosterTest, TheFlightOfANewSpecialTile) {
    DirtyMahjongSerialize* board = playable(spacedRow(2), {1, 1});
    BlackboardBubbleAdd3Travel* layer = BlackboardBubbleAdd3Travel::create();
    board->addChild(layer);
    ASSERT_NE(layer->icons[0], nullptr);
    ASSERT_NE(layer->icons[1], nullptr);
    const size_t children = layer->getChildrenCount();

    // An index other than 0 and 1 does nothing, not even a sound.
    layer->addEarthquake(2, NodeCommandTips::create(), Vec2(0, 0));
    EXPECT_EQ(layer->getChildrenCount(), children);
    EXPECT_EQ(countPlayed("aab_one_handler"), 0);

    // Targets to the right and to the left: the paths bend to opposite sides of
    // their direction, so on screen both sag the same way.
    const Vec2 start =
        layer->convertToNodeSpace(layer->icons[0]->convertToWorldSpace(layer->icons[0]->getAnchorPointInPoints()));
    NodePlanPaddle* right = NodeCommandTips::create();
    NodePlanPaddle* left = NodeCommandTips::create();
    layer->addEarthquake(0, right, start + Vec2(400, 0));
    layer->addEarthquake(0, left, start - Vec2(400, 0));
    EXPECT_EQ(right->getPosition(), start);
    EXPECT_FLOAT_EQ(right->getScale(), 0.35f);
    advance(0.5);
    EXPECT_GT(right->getPositionX(), start.x);
    EXPECT_LT(left->getPositionX(), start.x);
    EXPECT_LT(right->getPositionY(), start.y - 50);
    EXPECT_NEAR(left->getPositionY(), right->getPositionY(), 0.01);
    advance(0.55);  // landed: the flying tiles and streaks are gone, the landing effect plays
    EXPECT_EQ(countPlayed("aab_one_handler"), 2);
    EXPECT_EQ(countPlayed("aab_bra_il"), 2);
    EXPECT_EQ(layer->getChildrenCount(), children + 2);
}
