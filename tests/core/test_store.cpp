// The coin store popup and the base scene that opens it: the packs and their
// purchase codes, the balance, pressing and closing, several stores at once,
// the tall-screen layout, and the scene's observer and ticks over its lifetime.
#include <algorithm>
#include <string>
#include <vector>

#include "core/CryptographyMilk.h"
#include "core/LayerStoreWeb.h"
#include "core/SceneRateDynamic.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "tests/core/BaseSceneTest.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

const std::string kStore = "LayerStoreWeb";
const std::string kPanel = "LayerStoreWeb/CoinStore/content/panel";

// Pack numbers run from 1 to 6, so packPath(3) ends in "/packs/pack_3".
std::string packPath(int k) { return kPanel + "/packs/pack_" + std::to_string(k); }

class StoreTest : public BaseSceneTest {
protected:
    void postShowStore() { NotificationCenter::instance().postNotification("show_coins_store"); }
    // Looks only at direct children of the scene and keeps their order; the several-stores test
    // relies on the newer store coming last. The pointers are borrowed, so one must not be
    // followed after its store has closed.
    std::vector<LayerStoreWeb*> stores() const {
        std::vector<LayerStoreWeb*> out;
        for (Node* n : base->getChildren())
            if (auto* s = dynamic_cast<LayerStoreWeb*>(n)) out.push_back(s);
        return out;
    }
    // A path that is missing or leads to something other than a text gives "<no label>", so a
    // comparison fails with a readable message instead of a null dereference, and an empty label
    // stays distinguishable.
    std::string text(const std::string& path) {
        auto* t = dynamic_cast<ui::Text*>(find(path));
        return t ? t->getString() : "<no label>";
    }
    int count(const std::vector<std::string>& paths, const std::string& path) const {
        return static_cast<int>(std::count(paths.begin(), paths.end(), path));
    }
};

}  // namespace

TEST_F(StoreTest, ShowsTheSixPacksTheTitleAndTheBalance) {
    // The balance is stored before the post because the label is read straight after opening, with
    // no frame stepped in between.
    store().setInt("goldCount", 1234);
    postShowStore();
    ASSERT_EQ(stores().size(), 1u);
    EXPECT_EQ(stores()[0]->getLocalZOrder(), 1);
    EXPECT_EQ(count(playedPaths(), "scientist/aab_thi_dhtml.ogg"), 1);

    EXPECT_EQ(text(kPanel + "/title/Text"), "Coin Store");
    EXPECT_EQ(text(kPanel + "/coin_button/Text"), "1,234");
    struct Pack {
        int k;
        const char* price;
        const char* coins;
    };
    const Pack packs[] = {{1, "$1.99", "15,000"},   {2, "$5.99", "50,000"},   {3, "$9.99", "100,000"},
                          {4, "$19.99", "220,000"}, {5, "$49.99", "600,000"}, {6, "$99.99", "1,500,000"}};
    for (const Pack& p : packs) {
        SCOPED_TRACE("pack " + std::to_string(p.k));
        EXPECT_EQ(text(packPath(p.k) + "/buy_button/Text"), p.price);
        EXPECT_EQ(text(packPath(p.k) + "/coin_holder/coin_amount"), p.coins);
        Node* badge = find(packPath(p.k) + "/pack_badge");
        ASSERT_NE(badge, nullptr);
        EXPECT_FALSE(badge->isVisible());
    }
}

// The layout's timeline grows the content from 0.6 over the opening frames 0 to
// 35 and shrinks it back over the closing frames 80 to 100.
TEST_F(StoreTest, OpensAndClosesWithItsTimelineFrames) {
    postShowStore();
    Node* content = find("LayerStoreWeb/CoinStore/content");
    ASSERT_NE(content, nullptr);
    EXPECT_FLOAT_EQ(content->getScale(), 0.6f);
    // Forty frames run past the last opening frame, 35, so the scale must have settled.
    step(40);
    EXPECT_FLOAT_EQ(content->getScale(), 1.0f) << "the opening play holds its last frame";
    ASSERT_TRUE(tapNode(kPanel + "/close_button"));
    step(10);
    // Ten of the twenty closing frames is halfway from 1.0 to 0.6: 1.0 - 0.4 * 10 / 20 = 0.8. One
    // frame moves the scale by about 0.02, so the tolerance allows for roughly a frame either way.
    EXPECT_NEAR(content->getScale(), 0.8f, 0.03f);
}

// Each pack sends its own purchase code and the store stays open; nothing else
// changes until the Java side reports the purchase.
TEST_F(StoreTest, PacksSendCodes51To56AndTheStoreStaysOpen) {
    postShowStore();
    for (int k = 1; k <= 6; ++k) ASSERT_TRUE(tapNode(packPath(k) + "/buy_button"));
    // Pack 3 is bought a second time to show that a repeat is sent again and not merged. The code
    // is 50 plus the pack number, hence the second 53 at the end of the list and seven button
    // sounds.
    ASSERT_TRUE(tapNode(packPath(3) + "/buy_button"));
    // A full second lets the scene's tick come round, so coins wrongly granted by a tap alone
    // would show in the count below.
    advance(1.0);
    EXPECT_EQ(java().messages(), (std::vector<int>{51, 52, 53, 54, 55, 56, 53}));
    EXPECT_EQ(count(playedPaths(), "scientist/aab_oth_follow.ogg"), 7);
    EXPECT_EQ(stores().size(), 1u);
    EXPECT_EQ(ItemSouthCount::count(), 5000);
    EXPECT_EQ(store().getInt(LayerStoreWeb::ledgerKey(3), 0), 0);
}

TEST_F(StoreTest, APressedButtonShrinksAndGreysUntilTheTouchEnds) {
    postShowStore();
    Node* buy = find(packPath(2) + "/buy_button");
    ASSERT_NE(buy, nullptr);
    // The world point is worked out before the press, while the button has its full size, and then
    // reused for begin, cancel and end, since the press changes the button's scale.
    const Vec2 centre = buy->convertToWorldSpace(Vec2(110, 32));
    ASSERT_TRUE(touchBegin(centre));
    EXPECT_FLOAT_EQ(buy->getScale(), 0.9f);
    EXPECT_EQ(buy->getColor(), Color3B(180, 180, 180));
    ASSERT_TRUE(touchCancel(centre));
    EXPECT_FLOAT_EQ(buy->getScale(), 1.0f);
    EXPECT_EQ(buy->getColor(), Color3B::WHITE);
    EXPECT_TRUE(java().messages().empty()) << "a cancelled touch buys nothing";

    // The second press on the same point shows that a cancelled touch leaves the button usable,
    // and that the end of the touch is what sends the code, 50 + 2.
    ASSERT_TRUE(touchBegin(centre));
    ASSERT_TRUE(touchEnd(centre));
    EXPECT_FLOAT_EQ(buy->getScale(), 1.0f);
    EXPECT_EQ(buy->getColor(), Color3B::WHITE);
    EXPECT_EQ(java().messages(), std::vector<int>{52});
}

TEST_F(StoreTest, EveryPostOpensOneMoreStoreAboveTheLast) {
    postShowStore();
    postShowStore();
    std::vector<LayerStoreWeb*> open = stores();
    ASSERT_EQ(open.size(), 2u);
    // Both stores carry the same name and order, so a path from the scene cannot tell them apart.
    // The newer one has to be reached through its own pointer, with a path that starts below it.
    for (LayerStoreWeb* s : open) {
        EXPECT_EQ(s->getName(), kStore);
        EXPECT_EQ(s->getLocalZOrder(), 1);
    }
    // The newer store covers the older one and takes the taps.
    EXPECT_FALSE(tapNode(kPanel + "/close_button")) << "the path finds the older store";
    ASSERT_TRUE(tapNode(findByPath(open[1], "CoinStore/content/panel/close_button")));
    advance(0.5);
    EXPECT_EQ(stores(), std::vector<LayerStoreWeb*>{open[0]});
}

TEST_F(StoreTest, ClosingRemovesTheStoreAThirdOfASecondAfterTheTap) {
    postShowStore();
    LayerStoreWeb* open = stores().at(0);
    ASSERT_TRUE(tapNode(kPanel + "/close_button"));
    EXPECT_EQ(count(playedPaths(), "scientist/aab_she_container.ogg"), 1);
    // The closing run is 20 frames long. After 18 the store must still be there, and 18 + 4 = 22
    // is past the end. Had the second tap restarted the run, four more frames would not be enough
    // and the store would remain.
    step(18);
    ASSERT_EQ(stores(), std::vector<LayerStoreWeb*>{open});
    // A second tap while closing does nothing more.
    ASSERT_TRUE(tapNode(kPanel + "/close_button"));
    EXPECT_EQ(count(playedPaths(), "scientist/aab_she_container.ogg"), 1);
    step(4);
    EXPECT_TRUE(stores().empty());
    EXPECT_TRUE(java().messages().empty());
}

// The store raises its layout by 160 on a tall screen; its full-screen panel
// still keeps every touch from what lies behind, at the bottom edge as well.
TEST_F(StoreTest, TallScreenRootAndNoTouchGetsThroughTheStore) {
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall ? "tall" : "ordinary");
        Expression_18_9(tall);
        auto* behind = ui::Button::create();
        behind->setContentSize(Size(720, 60));
        behind->setPosition(Vec2(360, 30));
        behind->setTouchEnabled(true);
        // The click handler holds a reference to this local, so the button has to leave the scene
        // before the loop pass ends.
        int clicks = 0;
        behind->addClickEventListener([&clicks](Ref*) { ++clicks; });
        base->addChild(behind);
        ASSERT_TRUE(tapAt(Vec2(360, 5)));
        EXPECT_EQ(clicks, 1) << "the button behind works while no store is open";

        postShowStore();
        LayerStoreWeb* open = stores().at(0);
        Node* root = open->getChildByName("CoinStore");
        ASSERT_NE(root, nullptr);
        EXPECT_FLOAT_EQ(root->getPositionY(), tall ? 160.0f : 0.0f);
        EXPECT_FLOAT_EQ(root->getPositionX(), 0.0f);
        // The lowest point, y = 5, is where the button behind has just answered, and on a tall
        // screen it lies below the raised root at 160. Whether a tap reports a hit does not matter
        // here, only that the click count stays at 1.
        for (float y : {5.0f, 640.0f, 1275.0f}) tapAt(Vec2(360, y));
        EXPECT_EQ(clicks, 1);
        // Taken out directly, without the closing run, so that the next pass again finds its own
        // store at index 0.
        open->removeFromParent();
        behind->removeFromParent();
    }
}

TEST_F(StoreTest, TheSceneHasAVideoNodeAndTicksOnceASecond) {
    int videoNodes = 0;
    for (Node* n : base->getChildren()) videoNodes += dynamic_cast<CryptographyMilk*>(n) != nullptr;
    EXPECT_EQ(videoNodes, 1);
    EXPECT_TRUE(base->isScheduled(&SceneRateDynamic::CascadingTime));

    // One unit of pack 1 waits in the ledger. At 55 frames the one-second tick has not yet come;
    // by 65 it has, and the count goes from 5000 to 5000 + 15000 = 20000.
    store().setInt(LayerStoreWeb::ledgerKey(1), 1);
    step(55);
    EXPECT_EQ(ItemSouthCount::count(), 5000);
    step(10);
    EXPECT_EQ(ItemSouthCount::count(), 20000);
}

// Once the scene is gone its observer and its tick are gone with it.
TEST_F(StoreTest, ALeftSceneNeitherOpensStoresNorDelivers) {
    // Registering again, as a derived scene does, keeps one registration.
    NotificationCenter::instance().addObserver(base, &SceneRateDynamic::onShowCoinsHamburger, "show_coins_store");
    // A double registration would open two stores for a single post, which the next check would
    // catch as well.
    EXPECT_EQ(NotificationCenter::instance().observerCount("show_coins_store"), 1u);
    postShowStore();
    EXPECT_EQ(stores().size(), 1u);

    director()->replaceScene(Scene::create());
    // The swap gets two frames to finish before the observers are counted. From here on base
    // belongs to the scene that was left, so neither it nor stores() may be used.
    step(2);
    EXPECT_EQ(NotificationCenter::instance().observerCount("show_coins_store"), 0u);
    postShowStore();
    store().setInt(LayerStoreWeb::ledgerKey(2), 1);
    // Two seconds is twice the tick's interval, so a tick that outlived its scene would have paid
    // out pack 2 and raised the count to 55000.
    advance(2.0);
    EXPECT_EQ(ItemSouthCount::count(), 5000);
    EXPECT_EQ(store().getInt(LayerStoreWeb::ledgerKey(2), 0), 1) << "the unit waits for the next game scene";
}
