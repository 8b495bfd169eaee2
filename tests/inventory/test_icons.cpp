// Item icons and their amount labels, the framed reward nodes, the curve control
// points, the grant flight and the two burst effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Layouts.h"
#include "engine/Scene.h"
#include "engine/UIImageView.h"
#include "engine/UIText.h"
#include "inventory/AccordingtoShapeClipboardMovedna.h"
#include "inventory/BurstParams.h"
#include "inventory/NodeWasteprotocol.h"
#include "inventory/PaletteRefresh.h"
#include "journey/LayerAsiaPick.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// A plain cast without a range check, which lets the tests pass ids that have no item behind them,
// such as -2 and 43.
GameItem item(int id) { return static_cast<GameItem>(id); }

// Shared lookups for the icon tests. They search by child name and yield null when a part is
// missing, so a test has to assert the pointer before it reads a label. The icon passed in must
// itself be non-null, since it is dereferenced at once.
class Icons : public mjtest::GameTest {
protected:
    static ui::Text* textLabel(Node* icon) { return dynamic_cast<ui::Text*>(icon->getChildByName("Text")); }
    static ui::TextBMFont* bitmapLabel(Node* icon) {
        return dynamic_cast<ui::TextBMFont*>(icon->getChildByName(getEncEnterBothId(79)));
    }
    // The icon inside a frame: content (entry 6), holder (entry 78), its only child.
    static Node* iconInFrame(Node* frame) {
        // Anything but exactly one child in the holder gives null, so a frame that is left empty
        // or receives a second icon fails at the caller's check instead of handing back an
        // arbitrary child.
        Node* holder = findByPath(frame, getEncEnterBothId(6) + "/" + getEncEnterBothId(78));
        return holder && holder->getChildrenCount() == 1 ? holder->getChildren()[0] : nullptr;
    }
    // Counts exact matches among all recorded posts, whatever else was posted in between. Clear
    // the posts first when just one action is to be counted.
    int countPosts(const std::string& name) const {
        const auto names = postedNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

// None means that both labels are hidden, although both nodes still exist in the layout.
enum class Shown { Text, Bitmap, None };

// One row: the item and amount, which label is requested, and which one must end up visible with
// which string. The request and the result are separate fields because they can differ, as they do
// for item 40.
struct LabelCase {
    int item, amount;
    bool bitmapFont;
    const char* text;
    Shown shown;
};

TEST_F(Icons, AmountLabelsFollowEachItemsFormat) {
    // Amounts of the timed items are minutes and are not converted to hours, so 60 stays "60min".
    // Item 22 is shortened to thousands with a comma before its one decimal: 1500 gives "+1,5k"
    // and 12345 gives "+12,3k". Items 14, 25 and 26 use the comma to group thousands instead.
    const LabelCase cases[] = {
        {0, 3, false, "X3", Shown::Text},
        {5, 2, true, "X2", Shown::Bitmap},
        {39, 4, false, "X4", Shown::Text},
        {42, 1, true, "X1", Shown::Bitmap},
        {7, 30, false, "30min", Shown::Text},
        {16, 60, true, "60min", Shown::Bitmap},
        {18, 15, false, "15min", Shown::Text},
        {14, 123456, false, "123,456", Shown::Text},
        {25, 1500, false, "1,500", Shown::Text},
        {26, 2000000, true, "2,000,000", Shown::Bitmap},
        {22, 1500, false, "+1,5k", Shown::Text},
        {22, 12345, true, "+12,3k", Shown::Bitmap},
        {33, 10, false, "10%", Shown::Text},
        {37, 5, true, "5%", Shown::Bitmap},
        // The Asia extra coins always use the text label.
        {40, 5000, true, "+5K", Shown::Text},
        {27, 1, false, "", Shown::None},
        {41, 2, true, "", Shown::None},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item));
        Node* icon = PaletteRefresh::getNode(item(c.item), c.amount, 0, c.bitmapFont);
        ASSERT_NE(icon, nullptr);
        ui::Text* text = textLabel(icon);
        ui::TextBMFont* bitmap = bitmapLabel(icon);
        // Both labels must exist even where one or neither is shown: the choice is made through
        // visibility, not by leaving a node out.
        ASSERT_TRUE(text && bitmap);
        EXPECT_EQ(text->isVisible(), c.shown == Shown::Text);
        EXPECT_EQ(bitmap->isVisible(), c.shown == Shown::Bitmap);
        // With no label shown, the two strings are joined, so text left behind in either hidden
        // label fails the comparison with "".
        const std::string shownText = c.shown == Shown::Text     ? text->getString()
                                      : c.shown == Shown::Bitmap ? bitmap->getString()
                                                                 : text->getString() + bitmap->getString();
        EXPECT_EQ(shownText, c.text);
    }
}

TEST_F(Icons, EveryItemWithAnIconLoadsItsOwnLayout) {
    // The icon layouts named by the table of entries; 22 and 23 cross over.
    const std::vector<std::pair<int, int>> spotChecks = {{0, 93},   {10, 103}, {14, 104}, {21, 111}, {22, 113},
                                                         {23, 112}, {24, 114}, {25, 115}, {26, 115}, {27, 118},
                                                         {38, 129}, {39, 130}, {40, 132}, {42, 134}};
    // The root node's name serves as the identity of a layout: the icon must carry the same name
    // as a node created directly from the expected entry.
    for (const auto& [id, entry] : spotChecks) {
        Node* icon = PaletteRefresh::getNode(item(id), 1, 0, false);
        ASSERT_NE(icon, nullptr) << "item " << id;
        EXPECT_EQ(icon->getName(), Layouts::createNode(getEncEnterBothId(entry))->getName()) << "item " << id;
    }
    std::set<std::string> layouts;
    for (int id = 0; id <= 42; ++id) {
        // These three ids have no icon and give null, which would stop the loop at the assertion
        // below.
        if (id >= 11 && id <= 13) continue;
        Node* icon = PaletteRefresh::getNode(item(id), 1, 0, false);
        ASSERT_NE(icon, nullptr) << "item " << id;
        // A missing layout file would give an empty node without labels.
        EXPECT_TRUE(textLabel(icon) && bitmapLabel(icon)) << "item " << id;
        // The set drops repeated names, so its final size tells how many different layouts were
        // used. Ids 0 to 42 are 43, less the three skipped makes 40, and one shared layout leaves
        // 39.
        layouts.insert(icon->getName());
    }
    EXPECT_EQ(layouts.size(), 39u);  // 40 items with an icon, 25 and 26 share one
}

TEST_F(Icons, EmptySlotAndItemsWithoutAnIcon) {
    // Id -1 stands for an empty slot and gives a real node without children, so callers can place
    // it like an icon. The amount of 5 leaves no label on it.
    Node* empty = PaletteRefresh::getNode(item(-1), 5, 0, false);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    // Here the result is null and not an empty node, so a caller has to check before using it. 43
    // lies just past the last item, -2 just below the empty slot.
    for (int id : {11, 12, 13, 43, -2}) EXPECT_EQ(PaletteRefresh::getNode(item(id), 1, 0, false), nullptr) << id;
}

TEST_F(Icons, DyMovesBothLabelsUp) {
    Node* plain = PaletteRefresh::getNode(ITEM_HINT, 1, 0, false);
    Node* moved = PaletteRefresh::getNode(ITEM_HINT, 1, 12, false);
    // The offset is added to the position from the layout and does not replace it. Both labels
    // move, so the result does not depend on which of them is visible.
    EXPECT_FLOAT_EQ(textLabel(moved)->getPositionY(), textLabel(plain)->getPositionY() + 12);
    EXPECT_FLOAT_EQ(bitmapLabel(moved)->getPositionY(), bitmapLabel(plain)->getPositionY() + 12);
    EXPECT_FLOAT_EQ(textLabel(moved)->getPositionX(), textLabel(plain)->getPositionX());
}

TEST_F(Icons, MoneyLooksAndTheSuperDicePicture) {
    Node* green = PaletteRefresh::getNode(ITEM_DREAM_MONEY, 1, 0, false);
    Node* gold = PaletteRefresh::getNode(ITEM_DREAM_MONEY_ALT, 1, 0, false);
    const std::string a = getEncEnterBothId(116), b = getEncEnterBothId(117);
    // Both money icons contain both pictures and differ in which one is visible, so switching one
    // on without switching the other off would fail here.
    EXPECT_TRUE(green->getChildByName(a)->isVisible());
    EXPECT_FALSE(green->getChildByName(b)->isVisible());
    EXPECT_FALSE(gold->getChildByName(a)->isVisible());
    EXPECT_TRUE(gold->getChildByName(b)->isVisible());

    // Builds a new icon on each call, so every reading shows the picture chosen for the boost
    // state at that moment. The fallback string keeps a missing image from being dereferenced and
    // makes the comparison with the super-dice file fail.
    auto picture = [] {
        Node* dice = PaletteRefresh::getNode(ITEM_ASIA_DICE, 1, 0, false);
        auto* image = dynamic_cast<ui::ImageView*>(dice->getChildByName(getEncEnterBothId(131)));
        return image ? image->getTextureName() : std::string("(no picture)");
    };
    const std::string usual = picture();
    EXPECT_NE(usual, "rank/loader/rub/none_retell.png");
    // The list has to be filled before slot 6 is written, because it can still be empty before its
    // first use.
    LayerAsiaPick::AbstractConfigs();
    LayerAsiaPick::configs[6] = getLoopSecs() + 600;  // the super-dice boost runs
    EXPECT_EQ(picture(), "rank/loader/rub/none_retell.png");
    // Slot 6 holds the end of the boost in clock seconds. An end equal to the current second
    // already counts as over.
    LayerAsiaPick::configs[6] = getLoopSecs();  // over
    EXPECT_EQ(picture(), usual);
}

TEST_F(Icons, GlowingFrameHoldsTheIconTurnsItsGlowAndLoops) {
    Node* frame = PaletteRefresh::getEffectEnvironmentLightShare(ITEM_HINT, 3, 0, false, true);
    ASSERT_NE(frame, nullptr);
    Node* icon = iconInFrame(frame);
    ASSERT_NE(icon, nullptr);
    // The bitmap label when asked for; showLabel changes nothing here.
    EXPECT_TRUE(bitmapLabel(icon)->isVisible());
    EXPECT_EQ(bitmapLabel(icon)->getString(), "X3");
    EXPECT_FALSE(textLabel(icon)->isVisible());

    scene()->addChild(frame);
    Node* glow = findByPath(frame, getEncEnterBothId(6) + "/" + getEncEnterBothId(81));
    Node* border = findByPath(frame, getEncEnterBothId(6) + "/frame");
    ASSERT_TRUE(glow && border);
    advance(5.0);
    // 180 degrees in 5 s is 36 degrees per second, or a full turn in 10 s. After 15 s the angle
    // reads 540, so it keeps adding up and does not wrap at 360.
    EXPECT_NEAR(glow->getRotation(), 180.0f, 0.5f);
    advance(10.0);
    EXPECT_NEAR(glow->getRotation(), 540.0f, 0.5f);  // for ever
    // Frames 0..120 loop: 121 frames later the border is at the same frame again.
    const float scaleNow = border->getScale();
    // Shows first that the border is really animated. Without this check a border that stood still
    // would pass the comparison after the full loop.
    step(30);
    EXPECT_NE(border->getScale(), scaleNow);
    // Together with the 30 frames above this makes 121, exactly one pass through frames 0 to 120.
    step(121 - 30);
    EXPECT_NEAR(border->getScale(), scaleNow, 1e-4);

    // The overload that takes an Item. With no bitmap font requested it shows the text label, and
    // the amount goes through the same formatting as a bare icon.
    Node* coins = PaletteRefresh::getEffectEnvironmentLightShare(Item{ITEM_COINS, 2500}, 0, false);
    EXPECT_TRUE(textLabel(iconInFrame(coins))->isVisible());
    EXPECT_EQ(textLabel(iconInFrame(coins))->getString(), "2,500");
}

TEST_F(Icons, PlainFrameHasNoGlowAndCanHideTheLabel) {
    Node* shown = PaletteRefresh::WithEffectNode(ITEM_SHUFFLE, 2, 0, true);
    Node* hidden = PaletteRefresh::WithEffectNode(ITEM_SHUFFLE, 2, 0, false);
    // The same path finds the glow in the other kind of frame, so null here means that this frame
    // has none, not that the path is wrong.
    EXPECT_EQ(findByPath(shown, getEncEnterBothId(6) + "/" + getEncEnterBothId(81)), nullptr);
    ASSERT_TRUE(iconInFrame(shown) && iconInFrame(hidden));
    EXPECT_TRUE(textLabel(iconInFrame(shown))->isVisible());
    EXPECT_EQ(textLabel(iconInFrame(shown))->getString(), "X2");
    // Hiding must cover both labels, since either of them could have been the one chosen.
    EXPECT_FALSE(textLabel(iconInFrame(hidden))->isVisible());
    EXPECT_FALSE(bitmapLabel(iconInFrame(hidden))->isVisible());
}

// One path from the origin to `to`, with the side to bend towards and the point expected for the
// two scripted draws.
struct PointCase {
    bool right;
    Vec2 to;
    int kx, ky;  // the two draws
    Vec2 expected;
};

TEST_F(Icons, ControlPointsLieBesideThePath) {
    // For these paths of length 100 the point starts at the midpoint and moves sideways by 15 plus
    // 5 for each step of the draw. The first draw acts on x and the second on y. In the fourth row
    // the line is horizontal, so the 3 has no effect, while 9 mod 5 = 4 gives 15 + 4 * 5 = 35 and
    // the point (50, 35).
    const PointCase cases[] = {
        // Along +x: the right side is below the line, the left side above.
        {true, {100, 0}, 0, 0, {50, -15}},
        {true, {100, 0}, 4, 4, {50, -35}},
        {false, {100, 0}, 0, 0, {50, 15}},
        {false, {100, 0}, 3, 9, {50, 35}},  // 9 mod 5 = 4
        // Along +y: the right side is +x.
        {true, {0, 100}, 0, 2, {15, 50}},
        {false, {0, 100}, 2, 0, {-25, 50}},
    };
    for (const PointCase& c : cases) {
        // The draws are queued directly before the call that uses them, x factor first. Another
        // random draw in between would shift them.
        scriptRand({c.kx, c.ky});
        const Vec2 p = c.right ? PaletteRefresh::getBlowPoint(Vec2(0, 0), c.to)
                               : PaletteRefresh::getMexicoPointUp(Vec2(0, 0), c.to);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3) << c.to.x << "," << c.to.y;
    }
}

// The grant flight. Each flight draws the four factors of its two control points.
struct FlightCase {
    int item, amount;
    // A function and not a number, because the count is read several times: before the flight, in
    // the air, on arrival and two seconds later.
    std::function<int()> owned;
    int granted;  // what `owned` rises by on arrival
    // An empty string means that the number of posts on arrival is not checked for this row.
    const char* notice;
};

TEST_F(Icons, AFlightGrantsNothingBeforeArrivalAndEverythingOnceOnArrival) {
    // The granted value is in the unit of the reader, so 30 minutes of unlimited use appear as
    // 1800 seconds. They are read through the plain lightning item, which looks at the timer of
    // its unlimited form. The bonus bundle is read through one of its members, and its row names
    // the star chest notice because that one is posted once, while the general count notice is
    // posted several times.
    const FlightCase cases[] = {
        {ITEM_HINT, 2, [] { return PaletteRefresh::getAdverb(ITEM_HINT); }, 2, "booster_count_change"},
        {ITEM_COINS, 1500, [] { return PaletteRefresh::getAdverb(ITEM_COINS); }, 1500, "gold_count_change"},
        {ITEM_UNLIMITED_LIGHTNING, 30, [] { return PaletteRefresh::getUnlimitedLeftGermany(ITEM_LIGHTNING); }, 1800,
         ""},
        {ITEM_BONUS_ALL, 5, [] { return PaletteRefresh::getAdverb(ITEM_BONUS_STAR_CHEST); }, 5, "refresh_star_chest"},
        // No icon: an empty node flies instead, and the grant is the same.
        {ITEM_SPARE_BOOSTER_12, 4, [] { return PaletteRefresh::getAdverb(ITEM_SPARE_BOOSTER_12); }, 4,
         "booster_count_change"},
    };
    for (const FlightCase& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item));
        NotificationCenter::instance().clearPosts();
        // Read anew for each row, because the rows share one store and one scene and earlier
        // grants stay in place.
        const int before = c.owned();
        const size_t children = scene()->getChildrenCount();
        scriptRand({0, 1, 2, 3});
        PaletteRefresh::showAddEqualityEffect(item(c.item), scene(), Vec2(100, 100), Vec2(300, 500), c.amount, 0.8f);
        ASSERT_EQ(scene()->getChildrenCount(), children + 1);
        // The flight is appended to the parent's children, so the last child is the flying node.
        Node* flying = scene()->getChildren().back();
        EXPECT_FLOAT_EQ(flying->getScale(), 0.8f);
        EXPECT_EQ(flying->getPosition(), Vec2(100, 100));
        if (c.item == ITEM_SPARE_BOOSTER_12) {
            EXPECT_EQ(flying->getChildrenCount(), 0u);
        } else {
            ASSERT_NE(textLabel(flying), nullptr);
            EXPECT_TRUE(textLabel(flying)->isVisible());
        }
        EXPECT_EQ(c.owned(), before);
        // The flight takes 1 s. Checks at 0.95 s and 1.05 s enclose the arrival, so a grant made
        // at the start or midway is caught here.
        advance(0.95);
        EXPECT_EQ(c.owned(), before) << "granted before arrival";
        EXPECT_TRUE(postedNames().empty());
        advance(0.1);
        EXPECT_EQ(c.owned(), before + c.granted);
        // Tests the first character, which is the terminating zero for an empty notice.
        if (*c.notice) {
            EXPECT_EQ(countPosts(c.notice), 1);
        }
        EXPECT_EQ(scene()->getChildrenCount(), children) << "the flying node stays";
        // The timer row must still read 1800 after these two seconds. That holds only as long as
        // advance() moves the animations and not the clock that the timers count against.
        advance(2.0);
        EXPECT_EQ(c.owned(), before + c.granted) << "granted twice";
    }
}

TEST_F(Icons, AFlightOnTheSceneOutlivesThePopupThatStartedIt) {
    Layer* popup = Layer::create();
    scene()->addChild(popup);
    scriptRand({0, 0, 0, 0});
    PaletteRefresh::showAddEqualityEffect(ITEM_ROCKET, scene(), Vec2(360, 640), Vec2(600, 1200), 3, 1.0f);
    // The popup goes away while the flight is in the air. The flight was parented to the scene, so
    // removing the popup must not cancel the grant: 3 owned at the start plus 3 granted makes 6.
    popup->removeFromParent();
    step();
    advance(1.1);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_ROCKET), 6);
}

TEST_F(Icons, AFlightWithoutParentGrantsAtOnceAndAnUnknownItemNothing) {
    // Without a parent there is no arrival to wait for, so the count has to be 3 + 2 = 5 right
    // after the call, with no time advanced.
    PaletteRefresh::showAddEqualityEffect(ITEM_HINT, nullptr, Vec2(0, 0), Vec2(1, 1), 2, 1.0f);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_HINT), 5);
    const size_t children = scene()->getChildrenCount();
    // Differs from the spare booster, which merely lacks an icon: for an id outside the items no
    // node is added and no count key is created.
    PaletteRefresh::showAddEqualityEffect(item(43), scene(), Vec2(0, 0), Vec2(1, 1), 2, 1.0f);
    EXPECT_EQ(scene()->getChildrenCount(), children);
    EXPECT_FALSE(store().hasKey("booster_count43"));
}

// ---- bursts

struct ParamsCase {
    const char* custom;
    // The fields are given in the order start, end, time, distance.
    BurstParams expected;
};

TEST_F(Icons, BurstSettingsComeFromTheHoldersCustomText) {
    // The text is a list of key*value pairs, and a key that is absent keeps its default: start 30,
    // end 0, time 1, distance 50. In the sixth row the unknown "size" is skipped, distance becomes
    // 80, and the trailing "end" has no value and stays 0. In the last row the infinite time is
    // refused and stays 1, but reading goes on and start becomes 40.
    const ParamsCase cases[] = {
        {"start*30*end*0*time*60*distance*50", {30, 0, 60, 50}},
        {"start*80*end*20*time*12*distance*75", {80, 20, 12, 75}},
        {"", {30, 0, 1, 50}},
        {"ab", {30, 0, 1, 50}},
        {"time", {30, 0, 1, 50}},  // not a pair
        {"size*9*distance*80*end", {30, 0, 1, 80}},
        {"time*inf*start*40", {40, 0, 1, 50}},
    };
    for (const ParamsCase& c : cases) {
        Node* holder = Node::create();
        // The settings travel as the custom text of a component with this name, attached to the
        // holder node itself.
        holder->addComponent(Component::create("ComExtensionData", c.custom));
        const BurstParams p = readBurstParams(holder);
        EXPECT_EQ(p.start, c.expected.start) << c.custom;
        EXPECT_EQ(p.end, c.expected.end) << c.custom;
        EXPECT_EQ(p.time, c.expected.time) << c.custom;
        EXPECT_EQ(p.distance, c.expected.distance) << c.custom;
    }
    // A holder without the component gets the defaults too, so the reader must not assume that the
    // component exists.
    EXPECT_EQ(readBurstParams(Node::create()).time, 1.0f);
}

// Adds a small burst layout with known piece positions, so that end positions can be worked out by
// hand and do not depend on the game's own art.
class Bursts : public Icons {
protected:
    // A burst layout with pieces at the centre and at radius 50 and 100.
    void SetUp() override {
        Icons::SetUp();
        // Registered as .json, while the tests ask for the .csb name; the layout loader finds this
        // text under that name. The empty path in the timeline addresses the layout root, whose
        // scale runs from 2 to 1 over 60 frames.
        FileUtils::instance().setOverlayFile("test/burst.json", R"({
          "children": [{"name": ")" + getEncEnterBothId(78) +
                                                                    R"(",
            "custom": "start*30*end*0*time*60*distance*50",
            "children": [{"name": "centre", "position": [0, 0]},
                         {"name": "near", "position": [30, 40]},
                         {"name": "far", "position": [-60.5, -80.2]}]}],
          "timeline": {"duration": 60, "tracks": [
            {"path": "", "prop": "scale", "keys": [[0, 2], [60, 1]]}]}
        })");
    }
    // Call this right after the burst starts, while the pieces are still attached. They remove
    // themselves when finished, and the extra reference keeps them readable afterwards. The
    // children are copied into a vector so that later removals do not change the list. Each call
    // needs a matching release().
    std::vector<Node*> keepPieces(Node* burst) {
        Node* holder = findByPath(burst->getChildren()[0], getEncEnterBothId(78));
        std::vector<Node*> pieces = holder->getChildren().toVector();
        for (Node* p : pieces) p->retain();
        return pieces;
    }
    // Gives back the references taken by keepPieces(). The vector still holds the pointers, which
    // must not be used after this.
    static void release(std::vector<Node*>& pieces) {
        for (Node* p : pieces) p->release();
    }
};

TEST_F(Bursts, PiecesFlyOutShrinkTurnAndFadeThenAllRemovesItself) {
    // Per piece: x and y factor, duration, start scale, rotation, opacity, end
    // scale, turn.
    scriptRand({0, 0, 0, 0, 0,  10,  0, 19,  //
                4, 0, 5, 1, 90, 126, 5, 0,   //
                2, 2, 0, 0, 0,  0,   0, 10});
    NodeWasteprotocol* burst = NodeWasteprotocol::create();
    // The scripted draws are used up here, since start scale, rotation and opacity are already set
    // when the call returns. The script therefore has to be in place before it.
    burst->setRootGlass("test/burst.csb", scene());
    burst->setPosition(200, 300);
    std::vector<Node*> pieces = keepPieces(burst);
    ASSERT_EQ(pieces.size(), 3u);
    Node *centre = pieces[0], *nearPiece = pieces[1], *farPiece = pieces[2];
    // The near piece has 1 as its start scale draw, which adds one step of 0.05 to the base of
    // 0.15.
    EXPECT_FLOAT_EQ(nearPiece->getScale(), 0.15f + 0.05f);
    EXPECT_FLOAT_EQ(nearPiece->getRotation(), 90);
    EXPECT_EQ(nearPiece->getOpacity(), 128 + 126);
    EXPECT_EQ(centre->getOpacity(), 128 + 10);

    // This count still includes the burst node, which is why the last check expects one less.
    const size_t children = scene()->getChildrenCount();
    advance(1.05);  // every piece takes 1 s, the near one 1.25 s
    EXPECT_EQ(centre->getParent(), nullptr);
    EXPECT_EQ(farPiece->getParent(), nullptr);
    EXPECT_NE(nearPiece->getParent(), nullptr);
    // Now 1.27 s after the start: past the near piece's 1.25 s (1 s plus 5 steps of 0.05 s), but
    // before the 1.3 s at which the burst node goes.
    advance(0.22);
    EXPECT_EQ(nearPiece->getParent(), nullptr);

    // The centre piece stays where it is.
    EXPECT_EQ(centre->getPosition(), Vec2(0, 0));
    // The turn is draw * 50 - 500 degrees, so a draw of 19 gives 450, added to a starting rotation
    // of 0.
    EXPECT_NEAR(centre->getRotation(), 19 * 50 - 500, 1e-3);
    // The farthest piece, at (-60.5, -80.2) floored to (-61, -81), has radius 101;
    // the near one at radius 50 reaches (101 div 50) * 0.8 * 50 + 50 = 130, along (0.6, 0.8).
    EXPECT_NEAR(nearPiece->getPosition().x, 130 * 0.9f * 0.6f, 1e-3);
    // The reach of 130 is scaled separately on each axis by 0.5 + 0.1 * draw. Draws 4 and 0 give
    // 0.9 and 0.5, so the piece ends at (70.2, 52) and not on the straight line through its start.
    EXPECT_NEAR(nearPiece->getPosition().y, 130 * 0.5f * 0.8f, 1e-3);
    EXPECT_NEAR(nearPiece->getScale(), 0.05f, 1e-5);
    // A turn draw of 0 gives the full -500 degrees, so the piece goes from 90 to -410. The angle
    // is not wrapped.
    EXPECT_NEAR(nearPiece->getRotation(), 90 - 500, 1e-3);
    EXPECT_EQ(nearPiece->getOpacity(), 0);
    // The farthest piece reaches 0.8 * 50 + 101 = 141.
    const float len = std::sqrt(60.5f * 60.5f + 80.2f * 80.2f);
    // The reach uses the floored radius of 101, but the direction comes from the exact position,
    // whose length is about 100.46. The value 141 fits the near piece's formula with 101 div 101 =
    // 1. Both axis draws are 2, hence the factor 0.7.
    EXPECT_NEAR(farPiece->getPosition().x, 141 * 0.7f * (-60.5f / len), 1e-2);
    EXPECT_NEAR(farPiece->getPosition().y, 141 * 0.7f * (-80.2f / len), 1e-2);
    release(pieces);

    // The burst node goes time / 60 + 0.3 = 1.3 s after the start.
    EXPECT_EQ(scene()->getChildrenCount(), children);
    advance(0.1);
    EXPECT_EQ(scene()->getChildrenCount(), children - 1);
}

TEST_F(Bursts, TheStillBurstPlaysItsTimelineOnceAndDoesNotMove) {
    // Per piece: duration, start scale, rotation, opacity, end scale, turn.
    scriptRand({0, 1, 90, 10, 3, 4,  //
                2, 0, 0, 0, 0, 0,    //
                0, 0, 0, 0, 0, 0});
    // Counted before the burst exists, so the same number at the end shows that the burst node has
    // removed itself.
    const size_t children = scene()->getChildrenCount();
    AccordingtoShapeClipboardMovedna* burst = AccordingtoShapeClipboardMovedna::create();
    burst->setRootGlass("test/burst.csb", scene());
    Node* layout = burst->getChildren()[0];
    std::vector<Node*> pieces = keepPieces(burst);
    Node* first = pieces[0];
    EXPECT_FLOAT_EQ(first->getScale(), 0.2f);
    EXPECT_FLOAT_EQ(first->getRotation(), 90);
    EXPECT_EQ(first->getOpacity(), 138);
    // The timeline is already at its first key when the call returns, so the layout does not
    // appear at its normal scale for a frame.
    EXPECT_FLOAT_EQ(layout->getScale(), 2.0f);

    advance(1.05);
    EXPECT_EQ(first->getParent(), nullptr);
    // Its duration draw of 2 adds two steps of 0.05 s to the base of 1 s, so it is still attached
    // at 1.05 s.
    EXPECT_NE(pieces[1]->getParent(), nullptr);  // 1.1 s
    EXPECT_NEAR(first->getScale(), 0.03f, 1e-5);
    // The turn draw of 4 gives 4 * 50 - 500 = -300, which takes the piece from 90 to -210.
    EXPECT_NEAR(first->getRotation(), 90 + 200 - 500, 1e-3);
    // This piece has also finished by now, and it is still at the fractional position from the
    // layout: no outward movement and no rounding.
    EXPECT_EQ(pieces[2]->getPosition(), Vec2(-60.5f, -80.2f));
    EXPECT_FLOAT_EQ(layout->getScale(), 1.0f);
    // A timeline that started over would be back near scale 2 within these frames, so the
    // unchanged scale of 1 shows a single run. The check must come before the burst node goes.
    step(10);                                   // the burst node lives until 1.3 s
    EXPECT_FLOAT_EQ(layout->getScale(), 1.0f);  // played once
    release(pieces);
    advance(0.3);
    EXPECT_EQ(scene()->getChildrenCount(), children);
}

TEST_F(Bursts, TheGameBurstLayoutsHoldTheirPieces) {
    for (const char* file : {"ccd_terr_ground.csb", "ccd_terr_member.csb"}) {
        Node* root = Layouts::createNode(file);
        Node* holder = burstHolder(root);
        ASSERT_NE(holder, nullptr) << file;
        EXPECT_GE(holder->getChildrenCount(), 3u) << file;
        // 1 is the default for a missing or unreadable setting, so a larger value shows that the
        // file's own custom text was found and parsed.
        EXPECT_GT(readBurstParams(holder).time, 1.0f) << file;
    }
}

TEST_F(Bursts, WithoutParentNothingStarts) {
    NodeWasteprotocol* burst = NodeWasteprotocol::create();
    // With no parent, the call has to stop before it loads the layout, so the burst stays without
    // children.
    burst->setRootGlass("test/burst.csb", nullptr);
    EXPECT_EQ(burst->getChildrenCount(), 0u);
    AccordingtoShapeClipboardMovedna* still = AccordingtoShapeClipboardMovedna::create();
    still->setRootGlass("test/burst.csb", nullptr);
    EXPECT_EQ(still->getChildrenCount(), 0u);
}

}  // namespace
