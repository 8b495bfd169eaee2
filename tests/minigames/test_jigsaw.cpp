// The jigsaw event: its stored state, the board layer (points into dice, the roll
// and its die, pieces and chests, the die's flat picture, the tilt keys), the
// reward and convert popups, the shop and its packs, the home icon, the level-win
// panel and the guides.
#include <algorithm>
#include <string>
#include <vector>

#include "core/FulfilmentSteps.h"
#include "core/GameClock.h"
#include "core/LayerStoreWeb.h"
#include "core/PopupKit.h"
#include "core/SceneRateDynamic.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "core/TimedEvent.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Layouts.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/Sprite3D.h"
#include "engine/Timeline.h"
#include "engine/UIImageView.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "engine/UIWidget.h"
#include "events/NodeCountOfferNurse.h"
#include "home/InteroperabilityLevelCard.h"
#include "home/LayerHardlySprout.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "inventory/RewardPopups.h"
#include "level/AfterWinChain.h"
#include "level/ItemStarScared.h"
#include "level/LayerFamilyPolymorphism.h"
#include "level/LevelPennypenceCorner.h"
#include "minigames/jigsaw/CokeJigsawWin.h"
#include "minigames/jigsaw/JigsawLayoutNames.h"
#include "minigames/jigsaw/LayerDefinitionComplete.h"
#include "minigames/jigsaw/LayerInterprocessShop.h"
#include "minigames/jigsaw/OrJigsawReward.h"
#include "minigames/jigsaw/QueueJigsawConvert.h"
#include "minigames/jigsaw/StreetIconClosed.h"
#include "minigames/jigsaw/WouldJigsawPuntuation.h"
#include "minigames/jigsaw/surveyPooling.h"
#include "sales/SalesMagicWsdl.h"
#include "tests/level/BoardTestSupport.h"
#include "tests/support/GameTest.h"
#include "villa/ItemContainerView.h"

using namespace engine;
using namespace jigsaw_layout;
using Jigsaw = WouldJigsawPuntuation;
using K = EventKeyboard::KeyCode;

namespace {

// The state under test lives in statics of Jigsaw and in the key-value store, so the helpers write
// the store first and then drop the cached copy. The board and its popups are direct children of
// the test scene, which is where child() and countOf() look for them.
class JigsawTest : public mjtest::GameTest {
protected:
    // The store holds an absolute end time, so the seconds are added to the current loop time; a
    // negative argument gives a cycle that has already ended.
    void endIn(int seconds) {
        store().setDouble(Jigsaw::kEndKey, static_cast<double>(getLoopSecs() + seconds));
        // Dropping the cached end time makes the next query read the store. Without it a second
        // endIn() in the same test could be answered with the first one's value.
        Jigsaw::endTime = -1;
    }
    // Stores the list: points, dice, the first `pieces` pieces unlocked, the
    // convert flag and the guide step.
    void setState(int points, int dice, int pieces = 0, int convertShown = 0, int guide = 3) {
        // Field 0 is the points, 1 the dice, 2 the face the die rests on, 3 to 18 the sixteen
        // pieces, 19 the convert flag and 20 the guide step.
        std::vector<int> v(21, 0);
        v[0] = points;
        v[1] = dice;
        // At most 16 pieces fit, the last in field 18. A count of 17 or 18 would spill into the
        // flag and the guide step, which are written over below, and 19 would write past the end
        // of the vector.
        for (int p = 0; p < pieces; ++p) v[3 + p] = 1;
        v[19] = convertShown;
        v[20] = guide;
        std::string text;
        // The separator goes in front of each field but the first, so setState(3, 1) starts with
        // "3*1*0" and ends in "0*3" with no trailing star.
        for (size_t i = 0; i < v.size(); ++i) text += (i ? "*" : "") + std::to_string(v[i]);
        store().setString(Jigsaw::kConfigKey, text);
        // The cleared list is parsed from the store again at its next use; otherwise the values of
        // the previous case would stay in force.
        Jigsaw::configs.clear();
    }
    // Reads the raw text from the store and not the cached list, so a setter that forgot to save
    // would be noticed.
    std::string stored() const { return store().getString(Jigsaw::kConfigKey); }
    static std::string name(int entry) { return getEncEnterBothId(entry); }

    // The board as the home icon opens it, after its opening frames.
    Jigsaw* openBoard() {
        Jigsaw* board = Jigsaw::create();
        scene()->addChild(board, 0, name(Jigsaw::kBoardNameEntry));
        // Goes past the half second at which the opening guide may appear, so tests of that
        // guide's start build their board by hand.
        advance(0.6);
        return board;
    }
    // A roll of `face` through the roll button, to its result.
    void roll(Jigsaw* board, int face) {
        scriptRand({face});
        // A failed assertion in a helper leaves only the helper; the calling test goes on and
        // reports its own failures after it.
        ASSERT_TRUE(tapNode(board->rollButton()));
        // By this time the die has come to rest, the roll button works again and the popup for the
        // face is open.
        advance(1.9);
    }
    template <class T>
    T* child(const std::string& n) const {
        // Gives null both when no child has the name and when the child that has it is of another
        // type.
        return dynamic_cast<T*>(scene()->getChildByName(n));
    }
    template <class T>
    int countOf() const {
        // Counts by type, for popups that a test has no name for and for finding duplicates, of
        // which a lookup by name would return just one.
        int n = 0;
        for (Node* c : scene()->getChildren())
            if (dynamic_cast<T*>(c)) ++n;
        return n;
    }
    static Node* content(PopupLayer* popup) { return childByEntry(popup->getRoot(), kPopupContent); }
    // Taps the reward popup's claim and waits for its flight and its close. The
    // flight's curve draws are padded, and what is left of the pad dropped.
    void claim() {
        auto* popup = child<OrJigsawReward>(OrJigsawReward::kName);
        ASSERT_NE(popup, nullptr);
        tapWithFlight(childByEntry(content(popup), kActionButton));
    }
    void tapWithFlight(Node* button) {
        // The zeros queue up behind draws scripted earlier, so a start value set before claim() is
        // still drawn first. Zeros left over afterwards would be taken as the face of the next
        // roll, hence the draining loop at the end.
        scriptRand(std::vector<int>(400, 0));
        ASSERT_TRUE(tapNode(button));
        advance(3.0);
        while (platform::pendingRand() > 0) platform::rand();
    }
    long posted(const std::string& n) const {
        const std::vector<std::string> names = postedNames();
        return static_cast<long>(std::count(names.begin(), names.end(), n));
    }
    // Presses a button of the board through its touch handler, as a tap would.
    static void press(Jigsaw* board, Node* button) {
        board->onButtonHeight(button, ui::Widget::TouchEventType::BEGAN);
        board->onButtonHeight(button, ui::Widget::TouchEventType::ENDED);
    }
    int coins() const { return ItemSouthCount::count(); }
};

}  // namespace

TEST_F(JigsawTest, StoredListLoadsSavesAndKeepsItsRules) {
    // One lone field counts as no list at all: "7" gives 0 points and not 7. From two fields on
    // the values are kept and the rest filled with zeros up to 21, while a list of 22 keeps its
    // extra field.
    const struct {
        const char* stored;
        size_t size;
        int points, dice;
    } loads[] = {
        {"", 21, 0, 0},                                              // missing
        {"7", 21, 0, 0},                                             // one field
        {"3*4", 21, 3, 4},                                           // padded
        {"1*2*3*1*0*1*0*1*0*1*0*1*0*1*0*1*0*1*0*1*2*22", 22, 1, 2},  // longer kept
    };
    for (const auto& c : loads) {
        store().setString(Jigsaw::kConfigKey, c.stored);
        Jigsaw::configs.clear();
        EXPECT_EQ(Jigsaw::ticket(), c.points) << c.stored;
        EXPECT_EQ(Jigsaw::dice(), c.dice) << c.stored;
        EXPECT_EQ(Jigsaw::configs.size(), c.size) << c.stored;
    }

    setState(3, 1);
    // Changes stop at zero: 3 - 5 points and 1 - 4 dice both end as 0 instead of going negative.
    Jigsaw::DifficultyTicket(-5);
    Jigsaw::changeInheritance(-4);
    EXPECT_EQ(Jigsaw::ticket(), 0);
    EXPECT_EQ(Jigsaw::dice(), 0);
    Jigsaw::DeadLastSide(6);  // no face: unchanged
    Jigsaw::DeadLastSide(5);
    // Piece 15 is the last one and lands in field 3 + 15 = 18, right before the convert flag in
    // field 19.
    Jigsaw::setDerived(15, true);
    Jigsaw::setConvertSomebody(true);
    EXPECT_EQ(stored(), "0*0*5*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*1*1*3");
    EXPECT_TRUE(Jigsaw::isMetadata(15));
    // Without a range check, piece 16 would read field 3 + 16 = 19, the convert flag just set to
    // 1, and would count as unlocked.
    EXPECT_FALSE(Jigsaw::isMetadata(16));
    EXPECT_EQ(Jigsaw::getUnlockBlank(), 1);

    // A piece beyond the picture changes nothing but is still saved.
    store().setString(Jigsaw::kConfigKey, "");
    Jigsaw::configs.clear();
    Jigsaw::setDerived(16, true);
    // The default list is all zeros, the guide step included; the 3 in the text above came from
    // setState().
    EXPECT_EQ(stored(), "0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0");

    // The limit is inclusive: exactly 86400 seconds left are reported as they are, one second more
    // reads as -1, the answer for no running cycle.
    endIn(86401);
    EXPECT_EQ(Jigsaw::TriangulationLeftTime(), -1);
    endIn(86400);
    EXPECT_EQ(Jigsaw::TriangulationLeftTime(), 86400);
}

TEST_F(JigsawTest, OpeningTheBoardTurnsTenPointsIntoTwoDice) {
    const struct {
        // Only full tens are exchanged and the rest stays: 25 points with 1 die give 2 * 2 + 1 = 5
        // dice and leave 5 points, while 9 points change nothing.
        int points, dice, afterPoints, afterDice;
    } cases[] = {{19, 0, 9, 2}, {25, 1, 5, 5}, {9, 3, 9, 3}, {10, 0, 0, 2}};
    for (const auto& c : cases) {
        setState(c.points, c.dice);
        Jigsaw* board = openBoard();
        EXPECT_EQ(Jigsaw::ticket(), c.afterPoints) << c.points;
        EXPECT_EQ(Jigsaw::dice(), c.afterDice) << c.points;
        EXPECT_EQ(board->diceLabel()->getString(), std::to_string(c.afterDice));
        EXPECT_EQ(board->pointsLabel()->getString(), std::to_string(c.afterPoints) + "/10");
        // Ten points fill the bar, so each point left over is worth ten percent.
        EXPECT_FLOAT_EQ(board->pointsBar()->getPercent(), c.afterPoints * 10.0f);
        // The next case adds its board under the same name, so this one has to leave the scene
        // first.
        board->removeFromParent();
    }
}

// Each face shows its reward and the claim grants it as the flight lands; the
// die turns to the face's rest and the flat picture shows it under the popup.
TEST_F(JigsawTest, RollShowsTheFaceAndTheClaimPaysIt) {
    // These are the four faces that pay an item or coins. Faces 4 and 5 give a puzzle piece and
    // have their own tests below.
    const struct {
        int face;
        GameItem item;
        int amount;
    } faces[] = {{0, ITEM_REVEAL, 1}, {1, ITEM_COINS, 2000}, {2, ITEM_LIGHTNING, 1}, {3, ITEM_HINT_TILES, 1}};
    for (const auto& f : faces) {
        SCOPED_TRACE(f.face);
        // With two dice one is left after the roll, which keeps the shop from opening when the
        // reward popup closes.
        setState(0, 2);
        Jigsaw* board = openBoard();
        // Opening the board may post die switches of its own; clearing them here lets the counts
        // below cover just the roll and its claim.
        NotificationCenter::instance().clearPosts();
        scriptRand({f.face});
        ASSERT_TRUE(tapNode(board->rollButton()));
        // The die is spent and the face is fixed at the tap, before the animation, so closing the
        // board during the turn can't give the die back.
        EXPECT_EQ(Jigsaw::dice(), 1);
        EXPECT_EQ(Jigsaw::rewardIndex, f.face);
        EXPECT_FALSE(board->rollButton()->isEnabled()) << "no second roll while the die turns";
        advance(1.9);
        EXPECT_TRUE(board->rollButton()->isEnabled());
        EXPECT_EQ(Jigsaw::OdrSide(), f.face);
        // 2160 is six full turns and 1440 is four, so the die spins visibly but comes to rest in
        // the same position as the face's own end rotation.
        const Vec3 rest = Vec3(2160, 1440, 1440) + Jigsaw::endRotations[f.face];
        EXPECT_NEAR(board->die()->getRotation3D().x, rest.x, 0.01f);
        EXPECT_NEAR(board->die()->getRotation3D().z, rest.z, 0.01f);
        // One post for one popup: a second would mean that the switch to the flat picture ran
        // twice.
        EXPECT_EQ(posted("show_2d_dice"), 1);
        EXPECT_FALSE(board->die()->isVisible());
        EXPECT_TRUE(board->diePicture()->isVisible());
        EXPECT_EQ(board->diePicture()->getTextureName(), Jigsaw::facePictures[f.face]);

        auto* popup = child<OrJigsawReward>(OrJigsawReward::kName);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->item(), f.item);
        EXPECT_EQ(popup->amount(), f.amount);
        // Coins and boosters are kept in different places. The balance is taken after the roll, so
        // the difference below is the claim's alone.
        const int before = f.item == ITEM_COINS ? coins() : PaletteRefresh::getAdverb(f.item);
        claim();
        EXPECT_EQ(f.item == ITEM_COINS ? coins() : PaletteRefresh::getAdverb(f.item), before + f.amount);
        EXPECT_EQ(posted("show_3d_dice"), 1);
        EXPECT_TRUE(board->die()->isVisible());
        EXPECT_EQ(child<LayerInterprocessShop>(name(Jigsaw::kShopNameEntry)), nullptr) << "dice are left";
        board->removeFromParent();
    }
}

// Fault mended: a roll with no dice was free; it is ignored now (no draw, no popup).
TEST_F(JigsawTest, RollWithoutDiceIsIgnored) {
    // Four points are below the ten needed for an exchange, so opening the board doesn't bring any
    // dice.
    setState(4, 0);
    Jigsaw* board = openBoard();
    EXPECT_FALSE(board->rollButton()->isVisible()) << "the panel's last frame takes the button away";
    // The button is hidden by now, so the press goes straight to the handler, which has to check
    // the dice itself.
    press(board, board->rollButton());
    advance(2.0);
    EXPECT_EQ(Jigsaw::dice(), 0);
    // An index of -1 stands for no rolled face, which the reward popup also relies on to show
    // nothing.
    EXPECT_EQ(Jigsaw::rewardIndex, -1);
    EXPECT_EQ(child<OrJigsawReward>(OrJigsawReward::kName), nullptr);
    // Frames 370 and 20 are where the dice panel and the points panel stand when there are no dice
    // to roll.
    EXPECT_EQ(board->dicePanelTimeline()->getCurrentFrame(), 370);
    EXPECT_EQ(board->pointsPanelTimeline()->getCurrentFrame(), 20);
}

// Claiming a piece unlocks the first locked piece from a random start; the 5th,
// 11th and 16th pieces open their chests, others none.
TEST_F(JigsawTest, PieceFromARandomStartAndTheChests) {
    // The order matches the columns of granted in the table below; both are read with the same
    // index.
    const GameItem boosters[4] = {ITEM_SHUFFLE, ITEM_ROCKET, ITEM_HINT, ITEM_ROCKET_TILES};
    const struct {
        int unlocked, start, piece;
        int twoChests, threeChests;
        int granted[4];  // shuffle, rocket, hint, rocket tiles
    } cases[] = {
        {4, 2, 4, 1, 0, {0, 1, 2, 0}},    // pieces 0..3 taken: from 2 the first free is 4; the 5th piece
        {5, 15, 15, 0, 0, {0, 0, 0, 0}},  // the 6th piece opens nothing
        {10, 0, 10, 0, 1, {1, 0, 3, 1}},  // the 11th
        {15, 3, 15, 0, 1, {2, 2, 0, 1}},  // the last
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlocked);
        // Three dice leave two after the roll, so the shop doesn't open among the chest popups
        // that are counted here.
        setState(0, 3, c.unlocked);
        int before[4];
        for (int i = 0; i < 4; ++i) before[i] = PaletteRefresh::getAdverb(boosters[i]);
        Jigsaw* board = openBoard();
        roll(board, 4);
        // This draw is where the search for a locked piece starts. In the third case it starts at
        // 0, passes the ten pieces taken and stops at 10.
        scriptRand({c.start});
        claim();
        EXPECT_TRUE(Jigsaw::isMetadata(c.piece));
        EXPECT_EQ(Jigsaw::getUnlockBlank(), c.unlocked + 1);
        EXPECT_TRUE(board->pieceNode(c.piece)->isVisible());
        // Dots show how many pieces there are, not which: in the second case piece 15 appears, but
        // the dot that lights up is number 5, for the sixth piece.
        EXPECT_TRUE(board->dotNode(c.unlocked)->isVisible());
        // The popup type follows the number of reward kinds. The fifth piece grants two kinds,
        // rockets and hints; the eleventh and the sixteenth grant three kinds each.
        EXPECT_EQ(countOf<LayerAllReward2>(), c.twoChests);
        EXPECT_EQ(countOf<LayerHiReward3>(), c.threeChests);
        // Frame 240 is an opened chest and 105 a closed one. The first chest stays open after the
        // fifth piece, so with six pieces it stands at 240 although no popup came this time.
        EXPECT_EQ(board->chestTimeline(0)->getCurrentFrame(), c.unlocked + 1 > 4 ? 240 : 105);
        EXPECT_EQ(board->chestTimeline(2)->getCurrentFrame(), c.unlocked + 1 == 16 ? 240 : 105);
        // The chest popup grants its rewards as they fly.
        scriptRand(std::vector<int>(400, 0));
        advance(6.0);
        while (platform::pendingRand() > 0) platform::rand();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(PaletteRefresh::getAdverb(boosters[i]), before[i] + c.granted[i]) << boosters[i];
        // Clears the board together with whatever popups remain, since countOf() in the next case
        // would count those too.
        scene()->removeAllChildren();
    }
}

// With the picture complete, the first piece face of the cycle opens the convert
// popup (2000 coins); later ones show the coins face in the reward popup.
TEST_F(JigsawTest, CompletePictureConvertsOncePerCycle) {
    // All sixteen pieces are unlocked and the convert flag is still 0, the one state in which a
    // piece face leads to the convert popup.
    setState(0, 3, 16);
    Jigsaw* board = openBoard();
    roll(board, 5);
    auto* convert = child<QueueJigsawConvert>(QueueJigsawConvert::kName);
    ASSERT_NE(convert, nullptr);
    EXPECT_EQ(child<OrJigsawReward>(OrJigsawReward::kName), nullptr);
    // The flag is set when the popup opens and not when its coins are paid, so it already holds
    // here, before the close.
    EXPECT_TRUE(Jigsaw::hasToolShow());
    const int before = coins();
    // The close button is also what pays: the 2000 coins arrive with the flight that it starts.
    tapWithFlight(childByEntry(content(convert), kPopupCloseButton));
    EXPECT_EQ(coins(), before + 2000);
    EXPECT_EQ(child<QueueJigsawConvert>(QueueJigsawConvert::kName), nullptr);
    EXPECT_TRUE(board->die()->isVisible());

    // Face 4 is a piece face again, but the flag is set now, so the roll falls back to the coins
    // face.
    roll(board, 4);
    EXPECT_EQ(child<QueueJigsawConvert>(QueueJigsawConvert::kName), nullptr);
    auto* reward = child<OrJigsawReward>(OrJigsawReward::kName);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->item(), ITEM_COINS);
    EXPECT_EQ(reward->amount(), 2000);
    // The index is rewritten from the rolled 4 to 1, so the claim and the flat picture treat the
    // roll as coins.
    EXPECT_EQ(Jigsaw::rewardIndex, 1);
    claim();
    EXPECT_EQ(coins(), before + 4000);
    // The next flat picture shows the coins face.
    Jigsaw::AtomicDDice();
    EXPECT_EQ(board->diePicture()->getTextureName(), Jigsaw::facePictures[1]);

    // A reset clears the convert flag with the rest of the cycle's state.
    Jigsaw::reset();
    EXPECT_FALSE(Jigsaw::hasToolShow()) << "a new cycle may convert again";
}

// Fault mended: a reward popup without a roll (index -1) or whose board is gone
// shows and grants nothing.
TEST_F(JigsawTest, ClaimWithoutARollOrWithoutTheBoardGrantsNothing) {
    setState(0, 2, 3);
    Jigsaw* board = openBoard();
    ASSERT_EQ(Jigsaw::rewardIndex, -1);
    auto* popup = OrJigsawReward::create();
    // Added by hand under the popup's usual name, as claim() looks it up by that name.
    scene()->addChild(popup, 0, OrJigsawReward::kName);
    advance(0.6);
    EXPECT_FALSE(popup->hasReward());
    EXPECT_EQ(popup->icon(), nullptr);
    const int before = coins();
    // The popup has no reward, yet its button must still work and close it, or the roll below
    // would find it in the way.
    claim();
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(Jigsaw::getUnlockBlank(), 3);

    roll(board, 4);
    // The popup is a child of the scene and not of the board, so it outlives the board and has to
    // cope with its absence.
    board->removeFromParent();
    claim();  // a piece face, the board closed meanwhile
    // Pieces are unlocked through the board, so without one the count stays at 3 and the popup
    // merely closes.
    EXPECT_EQ(Jigsaw::getUnlockBlank(), 3);
    EXPECT_EQ(child<OrJigsawReward>(OrJigsawReward::kName), nullptr);
}

TEST_F(JigsawTest, TheLastDiesRewardOpensTheShop) {
    // A single die and no points: after this roll nothing is left to roll with.
    setState(0, 1);
    Jigsaw* board = openBoard();
    roll(board, 2);
    // The dice panel goes to its empty frame as soon as the die is spent, while the shop waits
    // until the reward popup has closed.
    EXPECT_EQ(board->dicePanelTimeline()->getCurrentFrame(), 370);
    EXPECT_EQ(child<LayerInterprocessShop>(name(Jigsaw::kShopNameEntry)), nullptr) << "not before the close";
    NotificationCenter::instance().clearPosts();
    claim();
    ASSERT_NE(child<LayerInterprocessShop>(name(Jigsaw::kShopNameEntry)), nullptr);
    // The order matters. Closing the reward brings the 3D die back, then the opening shop switches
    // to the flat picture; the other way round, the die would be left visible under the shop.
    std::vector<std::string> dieSwitches;
    for (const std::string& n : postedNames())
        if (n.find("_dice") != std::string::npos) dieSwitches.push_back(n);
    EXPECT_EQ(dieSwitches, (std::vector<std::string>{"show_3d_dice", "show_2d_dice"}));
    EXPECT_FALSE(board->die()->isVisible());
}

// Every popup the board opens shows the flat picture; its close brings the die back.
TEST_F(JigsawTest, PopupsSwitchTheDieBetweenFlatAnd3d) {
    setState(0, 2);
    Jigsaw* board = openBoard();
    EXPECT_TRUE(board->die()->isVisible());
    EXPECT_FALSE(board->diePicture()->isVisible());
    EXPECT_EQ(board->die()->getModelFile(), kDieModel);
    EXPECT_EQ(board->die()->getTextureFile(), kDieTexture);
    // This is the untilted resting angle of the container, which the tilt keys change and a new
    // board restores.
    EXPECT_EQ(board->dieContainer()->getRotation3D(), Vec3(230, 60, 96));

    Node* topBar = childByEntry(board->getRoot(), kTopBar);
    ASSERT_TRUE(tapNode(childByEntry(topBar, kHelpButton)));
    auto* help = child<surveyPooling>(surveyPooling::kName);
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(board->die()->isVisible());
    EXPECT_TRUE(board->diePicture()->isVisible());
    advance(1.9);
    ASSERT_TRUE(tapNode(childByEntry(content(help), kPopupCloseButton)));
    advance(0.5);
    EXPECT_EQ(child<surveyPooling>(surveyPooling::kName), nullptr);
    EXPECT_TRUE(board->die()->isVisible());

    ASSERT_TRUE(tapNode(childByEntry(childByEntry(topBar, kShopHolder), kShopButton)));
    auto* shop = child<LayerInterprocessShop>(name(Jigsaw::kShopNameEntry));
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(board->die()->isVisible());
    advance(0.5);
    // The packs are named by a common prefix and a number from 0 to 2, and each has its own buy
    // button.
    Node* packs = childByEntry(content(shop), kPackArea);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(tapNode(childByEntry(packs->getChildByName(name(kPackPrefix) + std::to_string(i)), kBuyButton)));
    // Buying only sends the pack's code to the Java side here. The contents are granted later, in
    // the fulfilment pass tested below.
    EXPECT_EQ(java().messages(), (std::vector<int>{87, 88, 89}));
    ASSERT_TRUE(tapNode(childByEntry(content(shop), kPopupCloseButton)));
    advance(0.5);
    EXPECT_TRUE(board->die()->isVisible());

    ASSERT_TRUE(tapNode(childByEntry(childByEntry(board->getRoot(), kPointsPanel), kPlayButton)));
    // Play notes the level layer in layerToShow and leaves the board standing, so the board's own
    // close button can still be tapped next.
    EXPECT_EQ(InteroperabilityLevelCard::layerToShow, ELAYER_LEVEL);
    EXPECT_FALSE(board->die()->isVisible());

    ASSERT_TRUE(tapNode(childByEntry(childByEntry(topBar, kCloseHolder), kPopupCloseButton)));
    advance(0.5);
    EXPECT_EQ(child<Jigsaw>(name(Jigsaw::kBoardNameEntry)), nullptr);
}

TEST_F(JigsawTest, TallScreenMovesTheBoardsParts) {
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall ? "tall" : "ordinary");
        // The switch has to come before the board is created. It outlasts the test's loop, so the
        // last line sets it back for the tests that follow.
        Expression_18_9(tall);
        setState(0, 2);
        Jigsaw* board = openBoard();
        Node* root = board->getRoot();
        // The parts move with the root, which itself rises by d. A panel at 140 - 2d therefore
        // ends up d lower on the screen, the badges at 1120 - d stay where they were and the top
        // bar rises by 2d.
        const float d = tall ? 80.0f : 0.0f;
        EXPECT_FLOAT_EQ(root->getPositionY(), d);
        EXPECT_FLOAT_EQ(childByEntry(root, kTopBar)->getPositionY(), 1200.0f + d);
        EXPECT_FLOAT_EQ(childByEntry(root, kPointsPanel)->getPositionY(), 140.0f - 2 * d);
        EXPECT_FLOAT_EQ(childByEntry(root, kDicePanel)->getPositionY(), 140.0f - 2 * d);
        EXPECT_FLOAT_EQ(childByEntry(root, kBadgeHolderParent)->getPositionY(), 1120.0f - d);
        board->removeFromParent();
    }
    Expression_18_9(false);
}

TEST_F(JigsawTest, TiltKeysTurnTheDieContainer) {
    setState(0, 2);
    Jigsaw* board = openBoard();
    // Each key release turns one axis by one degree: A and Q change x, S and W change y, D and E
    // change z, down and up. X isn't a tilt key and leaves the angles alone. The steps add up from
    // row to row.
    const struct {
        K key;
        Vec3 tilt;
    } keys[] = {
        {K::KEY_A, {229, 60, 96}}, {K::KEY_Q, {230, 60, 96}}, {K::KEY_S, {230, 59, 96}}, {K::KEY_W, {230, 60, 96}},
        {K::KEY_D, {230, 60, 95}}, {K::KEY_E, {230, 60, 96}}, {K::KEY_E, {230, 60, 97}}, {K::KEY_X, {230, 60, 97}},
    };
    for (const auto& k : keys) {
        keyRelease(k.key);
        EXPECT_EQ(board->dieContainer()->getRotation3D(), k.tilt);
    }
    // Angles stay within 0 to 359, so one step down from 0 wraps to 359 instead of giving -1.
    Jigsaw::tiltX = 0;
    keyRelease(K::KEY_A);
    EXPECT_EQ(Jigsaw::tiltX, 359);
    board->removeFromParent();
    // The tilt is kept in statics that outlive the board. Here x is 359 and z is 97 before the new
    // board sets them back.
    Jigsaw* again = openBoard();
    EXPECT_EQ(again->dieContainer()->getRotation3D(), Vec3(230, 60, 96)) << "a new board starts untilted";
}

// Codes 87 to 89 are granted in the fulfilment pass, each with its popup, and an
// open board shows the new dice.
TEST_F(JigsawTest, PacksAreGrantedInTheFulfilmentPass) {
    // Starting with no dice and no points makes the 19 dice below the sum of the packs alone: 3 +
    // 6 + 10.
    setState(0, 0);
    SceneRateDynamic* base = SceneRateDynamic::create();
    director()->replaceScene(base);
    step();
    Jigsaw* board = Jigsaw::create();
    base->addChild(board, 0, name(Jigsaw::kBoardNameEntry));
    const int startCoins = coins();
    const int shuffles = PaletteRefresh::getAdverb(ITEM_SHUFFLE);
    const int rockets = PaletteRefresh::getAdverb(ITEM_ROCKET);
    const int hints = PaletteRefresh::getAdverb(ITEM_HINT);
    // The purchases are marked out of order, so the order of the popups can't simply follow the
    // order of buying.
    for (int p : {39, 37, 38}) LayerStoreWeb::MatchingItemBought(p, true);
    base->checkMechanismItem();
    // The coins and boosters checked here are totals over all three packs, granted in a single
    // pass.
    EXPECT_EQ(coins(), startCoins + 140000);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_ROCKET), rockets + 2);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_SHUFFLE), shuffles + 10);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_HINT), hints + 10);
    EXPECT_EQ(Jigsaw::dice(), 19);
    // No time has passed since the pass, so the open board's label is updated directly by the
    // grant.
    EXPECT_EQ(board->diceLabel()->getString(), "19");
    // The pass clears each purchase mark. That is what keeps the second pass below from granting
    // the packs again.
    for (int p : {37, 38, 39}) EXPECT_FALSE(LayerStoreWeb::LowItemBought(p));

    // Children come in the order they were added here, so the list of dice counts shows the order
    // in which the packs were granted.
    std::vector<std::string> dice;
    for (Node* c : base->getChildren())
        if (auto* popup = dynamic_cast<LayerDefinitionComplete*>(c))
            dice.push_back(textByEntry(popupPanel(popup->getRoot()), kDiceCount)->getString());
    EXPECT_EQ(dice, (std::vector<std::string>{"x3", "x6", "x10"})) << "in code order";

    base->checkMechanismItem();
    EXPECT_EQ(Jigsaw::dice(), 19) << "each unit once";

    auto* other = LayerDefinitionComplete::create(12);  // no pack: shows nothing, grants nothing
    base->addChild(other);
    EXPECT_EQ(textByEntry(popupPanel(other->getRoot()), kDiceCount)->getString(), "");
    EXPECT_EQ(Jigsaw::dice(), 19);
}

TEST_F(JigsawTest, HomeIconShowsTheCountdownAndTheDiceWaiting) {
    endIn(3600);
    // The badge adds one to the stored dice for each full ten points: 25 points and 2 dice give 2
    // + 2 = 4. At 0 the badge is hidden, though its label still reads "0".
    const struct {
        int points, dice;
        bool badge;
        const char* label;
    } badges[] = {{9, 0, false, "0"}, {10, 0, true, "1"}, {25, 2, true, "4"}, {0, 1, true, "1"}};
    Node* anchor = Layouts::createNode(name(kIconTimeline));
    scene()->addChild(anchor);
    auto* icon = StreetIconClosed::create();
    for (const auto& b : badges) {
        setState(b.points, b.dice);
        // The same icon is bound again for each case, so binding has to refresh the badge from the
        // current state and not just on first use.
        icon->setRootThan(anchor, scene());
        EXPECT_EQ(icon->badge()->isVisible(), b.badge) << b.points << " points " << b.dice << " dice";
        EXPECT_EQ(icon->badgeLabel()->getString(), b.label);
    }
    EXPECT_EQ(icon->getName(), name(kIconNameEntry));
    EXPECT_TRUE(anchor->isVisible());
    EXPECT_EQ(icon->countdownLabel()->getString(), "01:00:00");

    ASSERT_TRUE(tapNode(childByEntry(anchor, kButton)));
    auto* board = child<Jigsaw>(name(Jigsaw::kBoardNameEntry));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->countdown()->timeText->getString(), "01:00:00");

    // Fault mended: after the window the board's badge shows zero, not a negative time.
    advanceClock(3600);
    advance(1.0);
    EXPECT_EQ(board->countdown()->timeText->getString(), "00:00:00");
    EXPECT_FALSE(anchor->isVisible());
}

// The level-win panel banks the stars; past a multiple of 10 the bar fills, drops
// to 0 and fills to the rest, and the badge counts one more die.
TEST_F(JigsawTest, LevelWinPanelBanksTheStarsAndWrapsTheBar) {
    // The middle value is the bar at half of its movement: from 20 to 50 it is 35, while a bar
    // that wraps has just reached 100. The end value is the rest times ten, so 8 + 3 = 11 points
    // end at 10 percent.
    const struct {
        int points, stars;
        float midBar, endBar;
        const char* endLabel;
        const char* badge;
    } cases[] = {
        {8, 3, 100.0f, 10.0f, "1/10", "1"},  // 80 -> 100, then 0 -> 10
        {2, 3, 35.0f, 50.0f, "5/10", "0"},   // no wrap
        {4, 0, 40.0f, 40.0f, "4/10", "0"},   // nothing moves
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        setState(c.points, 0);
        ItemStarScared::starsCount = c.stars;
        auto* panel = CokeJigsawWin::create();
        scene()->addChild(panel);
        // The stars are banked when the panel is created, before anything moves, so leaving the
        // panel early doesn't lose them. The label and the bar still show the old points.
        EXPECT_EQ(Jigsaw::ticket(), c.points + c.stars);
        EXPECT_EQ(panel->pointsLabel()->getString(), std::to_string(c.points) + "/10");
        EXPECT_FLOAT_EQ(panel->bar()->getPercent(), c.points * 10.0f);
        // The pointer travels 222 units over the whole bar, which is 22.2 for each point.
        EXPECT_FLOAT_EQ(panel->pointer()->getPositionX(), c.points * 22.2f);
        // The first part is the wait before the bar starts to move and the second reaches the
        // middle of the movement. The wide tolerance below allows for the exact frame on which the
        // check falls.
        advance(0.7833 + 0.5);
        if (c.stars) {
            EXPECT_NEAR(panel->bar()->getPercent(), c.midBar, 6.0f);
        }
        advance(0.6);
        EXPECT_NEAR(panel->bar()->getPercent(), c.endBar, 0.01f);
        EXPECT_NEAR(panel->pointer()->getPositionX(), c.endBar / 100.0f * 222.0f, 0.01f);
        EXPECT_EQ(panel->pointsLabel()->getString(), c.endLabel);
        EXPECT_EQ(panel->badgeLabel()->getString(), c.badge);
        EXPECT_EQ(panel->badge()->isVisible(), std::string(c.badge) != "0");
        panel->removeFromParent();
    }
    EXPECT_EQ(CokeJigsawWin::stepText(80.0f, 100.0f, 10), "9/10");

    // The after-win chain adds the panel while the cycle runs.
    LayerFamilyPolymorphism* win = LayerFamilyPolymorphism::create();
    scene()->addChild(win);
    // This is the name under which the chain adds the panel to the win layer.
    const std::string row = name(38);
    for (int left : {-1, 500}) {
        endIn(left);
        // Takes away a panel from an earlier round, so the check sees only what this run of the
        // chain added.
        win->removeChildByName(row);
        runAfterWinChain(win, 3);
        EXPECT_EQ(dynamic_cast<CokeJigsawWin*>(win->getChildByName(row)) != nullptr, left > 0) << left;
    }
}

// The board's two guides: the roll button when it opens with dice (step 1 to 2),
// and again when the die comes back with dice (2 to 3).
TEST_F(JigsawTest, BoardGuidesPointAtTheRollButton) {
    // The overlay has to be in the scene before the board opens, as the guide shows its text on
    // it. Its higher order puts it above the board.
    auto* overlay = LayerHardlySprout::create();
    scene()->addChild(overlay, 1);
    setState(0, 2, 0, 0, 1);
    // Built by hand because openBoard() would already run past the moment the guide appears.
    Jigsaw* board = Jigsaw::create();
    scene()->addChild(board, 0, name(Jigsaw::kBoardNameEntry));
    advance(0.45);
    EXPECT_EQ(Jigsaw::PriceIndex(), 1) << "not before 0.5 s";
    advance(0.1);
    EXPECT_EQ(Jigsaw::PriceIndex(), 2);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_FALSE(overlay->getLabel()->getString().empty());
    // Called directly in place of a popup's close. It moves the step from 2 to 3 and does nothing
    // at step 3, so repeated closes don't repeat the guide.
    Jigsaw::show3Summerresort();
    EXPECT_EQ(Jigsaw::PriceIndex(), 3);
    Jigsaw::show3Summerresort();
    EXPECT_EQ(Jigsaw::PriceIndex(), 3) << "shown once";
    board->removeFromParent();

    // The step is right for the guide but there are no dice, so it stays at 1 and the guide can
    // still come on a later visit.
    setState(0, 0, 0, 0, 1);
    openBoard();
    advance(0.2);
    EXPECT_EQ(Jigsaw::PriceIndex(), 1) << "no dice, no guide";
}

namespace {

// Adds what a whole home scene needs: texts, random numbers that needn't be scripted one by one,
// and stored flags saying that the other guides and offers have been seen, so the jigsaw guide
// gets its turn in the queue.
class JigsawHomeTest : public JigsawTest {
protected:
    void SetUp() override {
        JigsawTest::SetUp();
        InitInitializationString();
        platform::useRandGenerator(1);
        scriptRandomDevice(boardtest::deviceValues(400));
        store().setBool("firstClearHouse", true);
        ItemContainerView::selectHasShowed = true;
        // The other home guides were seen on an earlier visit.
        for (const char* key : {"level_quest", "merge_guide", "monthly_guide", "te_guide"}) store().setInt(key, 1);
        // The sale counts as running for ten more minutes and as already shown when the home scene
        // opens.
        timed_event::writeEndTime(SalesMagicWsdl::kEndKey, timed_event::now() + 600);
        store().setInt(SalesMagicWsdl::kShownKey, 1);
    }
    InteroperabilityLevelCard* openHome() {
        // The level and the way of entering are set before the scene is created, because it is
        // built from them.
        LevelPennypenceCorner::CladssicalLevel(40);
        InteroperabilityLevelCard::fromType = ENTER_FROM_START;
        InteroperabilityLevelCard* home = InteroperabilityLevelCard::createScene();
        director()->replaceScene(home);
        // One step lets the director switch to the new scene; the time after it lets the queue
        // reach the guide.
        step();
        advance(0.6);
        return home;
    }
};

}  // namespace

// The home scene binds the icon on its anchor, its queue's guide points at it
// once (step 0 to 1), and ELayers 15 opens the board once.
TEST_F(JigsawHomeTest, HomeSceneBindsTheIconGuidesToItAndOpensTheBoard) {
    // The cycle must be running before the home scene opens, or the icon's anchor would stay
    // hidden.
    endIn(5000);
    setState(0, 2, 0, 0, 0);
    InteroperabilityLevelCard* home = openHome();
    ASSERT_NE(dynamic_cast<StreetIconClosed*>(home->getChildByName(name(kIconNameEntry))), nullptr);
    Node* anchor = home->rowAnchor(17);
    ASSERT_NE(anchor, nullptr);
    EXPECT_TRUE(anchor->isVisible());
    EXPECT_EQ(Jigsaw::PriceIndex(), 1);
    ASSERT_NE(home->getGuideOverlay(), nullptr);
    EXPECT_TRUE(home->getGuideOverlay()->isVisible());

    // The second request finds the board already open and must not add another one on top of it.
    for (int i = 0; i < 2; ++i) {
        InteroperabilityLevelCard::showHoliday(ELAYER_JIGSAW);
        step();
    }
    // Counted by type, since looking up the name would also succeed with two boards.
    int boards = 0;
    for (Node* c : home->getChildren())
        if (dynamic_cast<Jigsaw*>(c)) ++boards;
    EXPECT_EQ(boards, 1);
    EXPECT_NE(home->getChildByName(name(Jigsaw::kBoardNameEntry)), nullptr);
}
