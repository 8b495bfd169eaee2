/*
 * Exercises mahjong tiles through their creators, state calls and rendered nodes. Each case builds
 * tiles, usually parented to the running scene, calls a state method, then moves game time forward
 * and inspects colour, scale, children or running actions. The tile node carries the bounce, its
 * container carries the sway, glow and badges, and the face sprite carries the tint, so the checks
 * look at a different node for each effect. Fields written directly reach the screen after
 * DeskDisplay. The sprite frame table is shared between tiles, and one case empties it on purpose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Texts.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "level/BoyMahjongRocket.h"
#include "level/NodeCommandTips.h"
#include "level/NodePlanPaddle.h"
#include "level/NodeTellBucket.h"
#include "level/deskPack.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Tint on which a locked face settles. It is compared exactly, so a check has to wait until the
// tint has finished.
const Color3B kGrey(150, 150, 150);
const Color3B kSelected(130, 255, 255);

class TilesTest : public mjtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitInitializationString();
    }

    // A tile on the running scene, where its actions run.
    deskPack* normal(int face, MahjongData pos = {}) {
        // The creator returns the base type; the cast proves which class it built and opens up the
        // deskPack fields. EXPECT_NE records a failure but does not leave the helper, so the null
        // check below still guards addChild.
        auto* tile = dynamic_cast<deskPack*>(NodePlanPaddle::create(pos, face));
        EXPECT_NE(tile, nullptr);
        if (tile) scene()->addChild(tile);
        return tile;
    }
    // Stays with the base pointer because the concrete class differs with the type. The tile joins
    // the scene for the same reason as in normal().
    NodePlanPaddle* special(MahjongTypes type) {
        NodePlanPaddle* tile = NodePlanPaddle::create(MahjongData{}, type, 0);
        EXPECT_NE(tile, nullptr);
        if (tile) scene()->addChild(tile);
        return tile;
    }
};

// Faces 34 to 37 form one matching group and 38 to 41 another, while the lower faces in the table
// match only an equal face. So 34 with 37 is a match, but 37 with 38 is not, although the numbers
// are neighbours.
TEST_F(TilesTest, BirdMatchFollowsFacesAndGroups) {
    struct Case {
        int a, b;
        bool match;
    };
    // The unequal pairs sit mostly on the edges of the ranges, such as 33 with 34 and 37 with 38,
    // where an off-by-one in a range test would show.
    const std::vector<Case> cases = {
        {5, 5, true},    {0, 0, true},    {33, 33, true},  {5, 6, false},  {0, 33, false},
        {34, 37, true},  {35, 36, true},  {38, 41, true},  {39, 40, true}, {37, 38, false},
        {33, 34, false}, {41, 34, false}, {17, 18, false}, {34, 34, true}, {41, 41, true},
    };
    for (const Case& c : cases) {
        NodePlanPaddle* a = normal(c.a);
        NodePlanPaddle* b = normal(c.b);
        // Asked from both sides, because the answer must not depend on which tile was tapped
        // first.
        EXPECT_EQ(a->BirdMatch(b), c.match) << c.a << " vs " << c.b;
        EXPECT_EQ(b->BirdMatch(a), c.match) << c.b << " vs " << c.a;
    }
}

TEST_F(TilesTest, SpecialTilesNeverMatch) {
    NodePlanPaddle* hint = special(MahjongHint);
    NodePlanPaddle* hint2 = special(MahjongHint);
    NodePlanPaddle* rocket = special(MahjongRocket);
    NodePlanPaddle* bucket = special(MahjongBucket);
    // A special tile answers face 0: a face-0 tile must still not match it.
    NodePlanPaddle* zero = normal(0);
    // With hint as s, the last check compares two different tiles of the same special type; with
    // hint2 it compares a tile with itself. Neither sameness counts as a match.
    for (NodePlanPaddle* s : {hint, hint2, rocket, bucket}) {
        EXPECT_FALSE(s->BirdMatch(zero));
        EXPECT_FALSE(zero->BirdMatch(s));
        EXPECT_FALSE(s->BirdMatch(s));
        EXPECT_FALSE(s->BirdMatch(hint2));
    }
    // A missing partner is a valid argument and gives no match.
    EXPECT_FALSE(zero->BirdMatch(nullptr));
}

TEST_F(TilesTest, CreatorsSetKindPositionAndFace) {
    // The overload without a type builds a normal tile. The fractional x must survive, so
    // positions cannot be stored as integers.
    NodePlanPaddle* tile = NodePlanPaddle::create(MahjongData{3.5f, 2, 1}, 12);
    ASSERT_NE(dynamic_cast<deskPack*>(tile), nullptr);
    EXPECT_EQ(tile->type, MahjongNormal);
    EXPECT_TRUE(tile->RichmondNormal());
    EXPECT_EQ(tile->PassValue(), 12);
    EXPECT_FLOAT_EQ(tile->x, 3.5f);
    EXPECT_FLOAT_EQ(tile->y, 2);
    EXPECT_FLOAT_EQ(tile->z, 1);
    EXPECT_FALSE(tile->locked);
    EXPECT_EQ(tile->hintGlow, nullptr);
    ASSERT_NE(tile->container, nullptr);
    EXPECT_EQ(tile->container->getParent(), tile);
    EXPECT_EQ(tile->faceSprite->getParent(), tile->container);
    EXPECT_EQ(tile->faceSprite->getAnchorPoint(), Vec2(0.45833334f, 0.56640625f));

    struct Special {
        MahjongTypes type;
        const char* frame;
    };
    for (const Special& s : std::vector<Special>{{MahjongHint, "winter/newspaper/neither/unwi_wonderful.png"},
                                                 {MahjongRocket, "winter/newspaper/neither/unwi_receive.png"},
                                                 {MahjongBucket, "winter/newspaper/neither/unwi_parent.png"}}) {
        // The 7 is passed as the last argument on purpose: PassValue() must still answer 0, since
        // a special tile has no face of its own to report.
        NodePlanPaddle* t = NodePlanPaddle::create(MahjongData{1, 2, 3}, s.type, 7);
        ASSERT_NE(t, nullptr) << s.type;
        EXPECT_EQ(t->type, s.type);
        EXPECT_FALSE(t->RichmondNormal());
        EXPECT_EQ(t->PassValue(), 0);
        EXPECT_FLOAT_EQ(t->z, 3);
        EXPECT_EQ(t->faceSprite->getFrameName(), s.frame);
        EXPECT_EQ(t->faceSprite->getAnchorPoint(), Vec2(0.45833334f, 0.56640625f));
    }
    // The type also selects the concrete class. These tiles are checked straight from the creator
    // and are not added to the scene.
    EXPECT_NE(dynamic_cast<NodeCommandTips*>(NodePlanPaddle::create(MahjongData{}, MahjongHint, 0)), nullptr);
    EXPECT_NE(dynamic_cast<BoyMahjongRocket*>(NodePlanPaddle::create(MahjongData{}, MahjongRocket, 0)), nullptr);
    EXPECT_NE(dynamic_cast<NodeTellBucket*>(NodePlanPaddle::create(MahjongData{}, MahjongBucket, 0)), nullptr);
    // Type values that have no creator give null instead of a default tile, so callers can detect
    // them.
    for (int bad : {1, 5, -1}) EXPECT_EQ(NodePlanPaddle::create(MahjongData{}, MahjongTypes(bad), 0), nullptr) << bad;
}

TEST_F(TilesTest, FacesShowTheirSheetFrames) {
    struct Case {
        int face;
        const char* name;
    };
    // The name prefix changes between 17 and 18, 33 and 34, and 37 and 38, so the table takes
    // faces from both sides of each change.
    const std::vector<Case> cases = {{0, "dump_bottom.png"},   {13, "dump_fireplace.png"}, {17, "dump_recursive.png"},
                                     {18, "unwi_chain.png"},   {32, "unwi_two_phase.png"}, {33, "unwi_mummy.png"},
                                     {34, "dump_farther.png"}, {37, "dump_turning.png"},   {38, "unwi_island.png"},
                                     {41, "unwi_nurse.png"}};
    for (const Case& c : cases) {
        deskPack* tile = normal(c.face);
        const std::string frame = std::string("winter/newspaper/neither/") + c.name;
        // Compares the name the tile asked for, which does not prove that the sheet contains it.
        // The loop below checks the frame actually shown.
        EXPECT_EQ(tile->faceSprite->getRequestedFrameName(), frame) << c.face;
        EXPECT_EQ(deskPack::faceFrameName(c.face), frame);
    }
    // Every face is in the tile sheet, so none is drawn empty.
    for (int face = 0; face < deskPack::kFaceCount; ++face) {
        deskPack* tile = normal(face);
        EXPECT_EQ(tile->faceSprite->getFrameName(), deskPack::faceFrameName(face)) << face;
    }
    // A new face shows after the next refresh.
    deskPack* tile = normal(3);
    // Writing the field leaves the sprite as it was; DeskDisplay() is what turns face 40 into a
    // new frame.
    tile->face = 40;
    tile->DeskDisplay();
    EXPECT_EQ(tile->faceSprite->getFrameName(), "winter/newspaper/neither/unwi_offer.png");
    // The first number past the last face and the first below zero both give an empty name, not a
    // neighbouring frame.
    EXPECT_EQ(deskPack::faceFrameName(42), "");
    EXPECT_EQ(deskPack::faceFrameName(-1), "");
}

// A tile reads the tile sheet only when the frame table may have lost it: a
// table emptied between two tiles must not leave the second one drawn empty.
TEST_F(TilesTest, ATileAfterTheFramesWereDroppedLoadsTheSheetAgain) {
    const std::string sheet = "winter/newspaper/neither.plist";
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // The first tile makes sure the sheet has been read once, so the later load is a genuine
    // reload.
    EXPECT_EQ(normal(5)->faceSprite->getFrameName(), deskPack::faceFrameName(5));
    frames->removeSpriteFrames();
    // Has to hold before the second tile is made; with the sheet still loaded, the checks below
    // would pass without proving a reload.
    ASSERT_FALSE(frames->isSpriteFramesWithFileLoaded(sheet));
    EXPECT_EQ(normal(7)->faceSprite->getFrameName(), deskPack::faceFrameName(7));
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded(sheet));
}

// The tint is an action on the face sprite, so its action count shows whether a change is under
// way. At 0.1 s the colour is still short of grey, and at 0.1 + 0.15 = 0.25 s it has arrived and
// the action is gone.
TEST_F(TilesTest, LockedTilesTintGreyAndBack) {
    deskPack* tile = normal(4);
    EXPECT_EQ(tile->faceSprite->getColor(), Color3B::WHITE);
    EXPECT_EQ(tile->faceSprite->getNumberOfRunningActions(), 0u);

    tile->CityLocked(true);
    EXPECT_TRUE(tile->locked);
    EXPECT_EQ(tile->faceSprite->getNumberOfRunningActions(), 1u);
    advance(0.1);
    EXPECT_NE(tile->faceSprite->getColor(), kGrey);  // still on its way
    advance(0.15);
    EXPECT_EQ(tile->faceSprite->getColor(), kGrey);
    EXPECT_EQ(tile->faceSprite->getNumberOfRunningActions(), 0u);

    // Already grey: a refresh starts nothing.
    tile->DeskDisplay();
    // Repeating the lock must not restart the tint, otherwise each refresh of a locked tile would
    // leave an action running.
    tile->CityLocked(true);
    EXPECT_EQ(tile->faceSprite->getNumberOfRunningActions(), 0u);

    tile->CityLocked(false);
    advance(0.25);
    EXPECT_EQ(tile->faceSprite->getColor(), Color3B::WHITE);

    // Locked and freed again before the grey-in moved: the tile stays white.
    tile->CityLocked(true);
    // No time passes between the two calls, so the face is still white while a tint to grey is
    // pending. Unlocking has to cancel that tint even though the colour already looks right, or
    // the tile would turn grey later.
    tile->CityLocked(false);
    advance(0.3);
    EXPECT_EQ(tile->faceSprite->getColor(), Color3B::WHITE);

    // The special tiles share the same look.
    NodePlanPaddle* rocket = special(MahjongRocket);
    rocket->CityLocked(true);
    advance(0.25);
    EXPECT_EQ(rocket->faceSprite->getColor(), kGrey);
}

TEST_F(TilesTest, SelectionBouncesAndTints) {
    // The tile's resting scale, handed to DisturbSelect as well. The bounce is relative to it: the
    // peak is 1.03 * 0.6 = 0.618 and the dip 0.85 * 0.6 = 0.51.
    const float b = 0.6f;
    deskPack* tile = normal(8);
    tile->setScale(b);
    // A tilt left over from before, to show that selecting straightens the tile at once rather
    // than over time.
    tile->setRotation(12);

    tile->DisturbSelect(true, true, b);
    EXPECT_FLOAT_EQ(tile->getRotation(), 0);
    // The peak comes at 1/30 s and the dip 1/15 s later, at 0.1 s in total. By 0.4 s the scale is
    // back at rest and the tint is complete.
    advance(1.0 / 30);
    EXPECT_NEAR(tile->getScale(), 1.03f * b, 1e-4);
    advance(1.0 / 15);
    EXPECT_NEAR(tile->getScale(), 0.85f * b, 1e-4);
    advance(0.3);
    EXPECT_FLOAT_EQ(tile->getScale(), b);
    EXPECT_EQ(tile->faceSprite->getColor(), kSelected);

    // Tapped again: bounce and fade back to white.
    tile->DisturbSelect(false, true, b);
    // Counts actions on the tile itself, which is the bounce; the fade runs on the face sprite and
    // is not included.
    EXPECT_EQ(tile->getNumberOfRunningActions(), 1u);
    advance(0.4);
    EXPECT_EQ(tile->faceSprite->getColor(), Color3B::WHITE);

    // Second tile of a match: tint, no bounce.
    tile->DisturbSelect(true, false, b);
    EXPECT_EQ(tile->getNumberOfRunningActions(), 0u);
    advance(0.4);
    EXPECT_EQ(tile->faceSprite->getColor(), kSelected);

    // Dropped without animation: white at once, also cancelling a running tint.
    tile->DisturbSelect(true, false, b);
    step();
    tile->DisturbSelect(false, false, b);
    EXPECT_EQ(tile->faceSprite->getColor(), Color3B::WHITE);
    EXPECT_EQ(tile->faceSprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(tile->getNumberOfRunningActions(), 0u);
    // Waits longer than a tint takes, so an action that survived the drop would have coloured the
    // face again by now.
    advance(0.5);
    EXPECT_EQ(tile->faceSprite->getColor(), Color3B::WHITE);
    EXPECT_FLOAT_EQ(tile->getScale(), b);
}

TEST_F(TilesTest, SelectedSpecialTileVanishes) {
    for (MahjongTypes type : {MahjongHint, MahjongRocket, MahjongBucket}) {
        NodePlanPaddle* kept = special(type);
        // The counterpart that is deselected: it animates but must stay on the scene, so vanishing
        // depends on being selected.
        kept->DisturbSelect(false, true, 1);
        advance(1);
        EXPECT_EQ(kept->getParent(), scene()) << type;

        NodePlanPaddle* tile = special(type);
        // The tile is looked up by name afterwards, because its pointer may no longer be valid
        // once it has left the scene.
        tile->setName("special");
        tile->DisturbSelect(true, true, 1);
        advance(0.2);
        ASSERT_NE(scene()->getChildByName("special"), nullptr) << type;
        const Color3B c = tile->faceSprite->getColor();  // tinting toward (130, 255, 255)
        // Red is the one channel that moves, from 255 down to 130, so a value strictly between
        // them proves the tint is halfway. At 0.6 s the tile has been removed.
        EXPECT_LT(c.r, 255) << type;
        EXPECT_GT(c.r, 130) << type;
        advance(0.4);
        EXPECT_EQ(scene()->getChildByName("special"), nullptr) << type;
        kept->removeFromParent();
    }
}

TEST_F(TilesTest, HintHighlightOnAndOff) {
    const std::string loopName = getEncEnterBothId(2547);
    // An empty name would make the child lookups below meaningless, so the test stops here.
    ASSERT_FALSE(loopName.empty());
    deskPack* tile = normal(9);

    // The second argument becomes the tile's z order, both when the highlight is switched on and
    // when it is switched off.
    tile->blow_mexicoCoffee(true, 40);
    EXPECT_EQ(tile->getLocalZOrder(), 40);
    Node* loop = tile->getChildByName(loopName);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->getLocalZOrder(), 0);
    ASSERT_EQ(loop->getNumberOfRunningActions(), 1u);
    ASSERT_NE(tile->hintGlow, nullptr);
    EXPECT_EQ(tile->hintGlow->getParent(), tile->container);
    EXPECT_EQ(tile->hintGlow->getFrameName(), "winter/newspaper/neither/dump_thank.png");
    EXPECT_EQ(tile->hintGlow->getColor(), Color3B(121, 33, 220));
    EXPECT_EQ(tile->hintGlow->getPosition(), Vec2(-2, 5));
    EXPECT_EQ(tile->hintGlow->getAnchorPoint(), Vec2(0.45833334f, 0.56640625f));
    // The sway starts from a 5 degree tilt set at once and has reached 20 degrees after 0.2 s. It
    // turns the container, so the face and glow move together.
    EXPECT_FLOAT_EQ(tile->container->getRotation(), 5);
    EXPECT_EQ(tile->container->getNumberOfRunningActions(), 1u);
    advance(0.2);
    EXPECT_NEAR(tile->container->getRotation(), 20, 1e-3);
    advance(0.1);
    EXPECT_LT(tile->hintGlow->getOpacity(), 50);  // the glow fades out and in

    // A second call keeps the one glow and adds a sway on top.
    Sprite* glow = tile->hintGlow;
    tile->blow_mexicoCoffee(true, 41);
    EXPECT_EQ(tile->hintGlow, glow);
    EXPECT_EQ(tile->container->getNumberOfRunningActions(), 2u);
    int loops = 0;
    // The comparison adds 1 for each child with the loop's name, so a duplicate would make the sum
    // 2.
    for (Node* child : tile->getChildren()) loops += child->getName() == loopName;
    EXPECT_EQ(loops, 1);

    for (int round = 0; round < 2; ++round) {  // off twice is harmless
        // Switching off stops both sways, straightens the container and removes the glow and the
        // loop. The glow pointer must be cleared too, since a later call would otherwise find a
        // removed sprite.
        tile->blow_mexicoCoffee(false, 7 + round);
        EXPECT_EQ(tile->getLocalZOrder(), 7 + round);
        EXPECT_EQ(tile->hintGlow, nullptr);
        EXPECT_EQ(tile->getChildByName(loopName), nullptr);
        EXPECT_FLOAT_EQ(tile->container->getRotation(), 0);
        EXPECT_EQ(tile->container->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(tile->container->getChildrenCount(), 1u);  // only the face
    }
    EXPECT_EQ(logged(), std::vector<std::string>{});  // layout and frames all found
}

TEST_F(TilesTest, TicketBadgesFollowTheCounts) {
    struct Kind {
        // Pointers to members let one loop run the same checks on each pair of ticket count and
        // badge node.
        int deskPack::*count;
        Node* deskPack::*badge;
        const char* name;
    };
    const std::vector<Kind> kinds = {
        {&deskPack::magicPairTickets, &deskPack::magicPairBadge, "NodeCardMaigcPairTicket"},
        {&deskPack::miniGameTickets, &deskPack::miniGameBadge, "NodeCardMiniGameTicket"},
        {&deskPack::mergeTickets, &deskPack::mergeBadge, "NodeCardMergeTicket"},
        {&deskPack::wishWheelTickets, &deskPack::wishWheelBadge, "NodeWishWheelCardTicket"},
        {&deskPack::expressTickets, &deskPack::expressBadge, "NodeTreasureExpressCardTicket"},
    };
    for (const Kind& k : kinds) {
        deskPack* tile = normal(2);
        EXPECT_TRUE(tile->canLockTicket());
        EXPECT_EQ(tile->*k.badge, nullptr);

        tile->*k.count = 2;
        // The answer follows the count immediately, before any refresh, whereas the badge appears
        // only with DeskDisplay().
        EXPECT_FALSE(tile->canLockTicket()) << k.name;
        tile->DeskDisplay();
        Node* badge = tile->*k.badge;
        ASSERT_NE(badge, nullptr) << k.name;
        EXPECT_EQ(tile->container->getChildByName(k.name), badge);
        EXPECT_GT(badge->getChildrenCount(), 0u) << k.name;  // its layout was found
        EXPECT_EQ(badge->getPosition(), Vec2(39, -70));
        EXPECT_FLOAT_EQ(badge->getScale(), 1.7f);
        EXPECT_EQ(badge->getLocalZOrder(), 0);

        tile->*k.count = 5;
        tile->DeskDisplay();
        // A changed count keeps the same node, so repeated refreshes do not stack badges in the
        // container.
        EXPECT_EQ(tile->*k.badge, badge);
        EXPECT_EQ(tile->container->getChildrenCount(), 2u) << k.name;  // face and one badge

        // A negative count still shows the badge; it takes exactly zero to remove it.
        tile->*k.count = -1;
        tile->DeskDisplay();
        EXPECT_EQ(tile->*k.badge, badge);

        tile->*k.count = 0;
        tile->DeskDisplay();
        EXPECT_EQ(tile->*k.badge, nullptr);
        EXPECT_EQ(tile->container->getChildByName(k.name), nullptr);
        EXPECT_TRUE(tile->canLockTicket());
    }
    EXPECT_EQ(logged(), std::vector<std::string>{});  // every badge layout and frame found
}

// The box is the tile's position plus a fixed rectangle of (-88, -111) and 176 x 228, multiplied
// by the scale. At (360, 640) with scale 0.5 the origin is 360 - 44 = 316 and 640 - 55.5 = 584.5,
// and the size is 88 x 114.
TEST_F(TilesTest, BoxFollowsPositionAndScale) {
    struct Case {
        Vec2 pos;
        float scale;
        Rect box;
    };
    const std::vector<Case> cases = {
        {{0, 0}, 1, Rect(-88, -111, 176, 228)},
        {{100, 200}, 1, Rect(12, 89, 176, 228)},
        {{360, 640}, 0.5f, Rect(316, 584.5f, 88, 114)},
        {{50, 60}, 2, Rect(-126, -162, 352, 456)},
    };
    for (const Case& c : cases) {
        deskPack* tile = normal(1);
        tile->setPosition(c.pos);
        tile->setScale(c.scale);
        const Rect box = tile->getBox();
        EXPECT_FLOAT_EQ(box.origin.x, c.box.origin.x);
        EXPECT_FLOAT_EQ(box.origin.y, c.box.origin.y);
        EXPECT_FLOAT_EQ(box.size.width, c.box.size.width);
        EXPECT_FLOAT_EQ(box.size.height, c.box.size.height);
    }
}

}  // namespace
