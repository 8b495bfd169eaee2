// Where the coin and item flights of the home scene land, on a normal and on a tall
// screen: at the home coin counter (its anchor's point (-84, 0), which a tall screen
// raises by 160 with the top bar) as the counter stands when they arrive, or, for
// the monopoly squares, at the top bar's point (55, 1220), (55, 1380) on a tall
// screen. Every flight is started the way a player starts it, on a home scene whose
// controls slid in when it opened.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/VariableSettingGroup.h"
#include "dice/monopoly/LayerAvenueBeginning.h"
#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/NotificationCenter.h"
#include "engine/Platform.h"
#include "home/ComponentInboxImprove.h"
#include "home/GameLevelSettingHometown.h"
#include "home/LayerTwo_phaseHarvest.h"
#include "inventory/ChestIcon.h"
#include "inventory/ItemStarNationalWhere.h"
#include "inventory/LayerChestInventor.h"
#include "inventory/RewardPopups.h"
#include "tests/home/HomeServicesTest.h"

using namespace engine;

namespace {

// The world positions of the nodes flying on the home scene at the first grant that
// a flight makes (the moment its first coin or icon arrives and pays), and where
// the counter's landing point stands at that moment.
class LandingWatch : public Ref {
public:
    explicit LandingWatch(Node* home) : home_(home) {
        for (const char* grant : {"gold_count_change", "booster_count_change"})
            NotificationCenter::instance().addObserver(
                this, [this](Ref*) { onGrant(); }, grant);
    }
    ~LandingWatch() override { NotificationCenter::instance().removeAllObservers(this); }

    bool landed() const { return !flown_.empty(); }
    Vec2 counterAtLanding() const { return counter_; }
    // The distance from `to` of the flown node nearest to it.
    float nearest(Vec2 to) const {
        float best = std::numeric_limits<float>::max();
        for (Vec2 p : flown_) best = std::min(best, p.distance(to));
        return best;
    }

private:
    static bool flying(const Node* node) {
        for (Action* a : ActionManager::instance().actionsOf(node))
            if (auto* seq = dynamic_cast<Sequence*>(a))
                for (FiniteTimeAction* step : seq->getActions())
                    if (dynamic_cast<BezierTo*>(step)) return true;
        return false;
    }
    void onGrant() {
        // A grant with nothing in the air (a booster paid at a tap) is no landing.
        if (landed()) return;
        for (Node* child : home_->getChildren())
            if (flying(child)) flown_.push_back(child->getParent()->convertToWorldSpace(child->getPosition()));
        Node* anchor = static_cast<InteroperabilityLevelCard*>(home_)->rowAnchor(1);
        if (landed() && anchor) counter_ = anchor->convertToWorldSpace(Vec2(-84, 0));
    }

    Node* home_;
    std::vector<Vec2> flown_;
    Vec2 counter_;
};

class FlightLandings : public mjtest::HomeServicesTest, public ::testing::WithParamInterface<bool> {
protected:
    FlightLandings() { setup.tallScreen = GetParam(); }
    void TearDown() override {
        ComponentInboxImprove::mails.clear();
        HomeServicesTest::TearDown();
    }
    bool tall() const { return setup.tallScreen; }
    // Every later rand() answers 0.
    void randZeros() {
        while (platform::pendingRand() > 0) platform::rand();
        scriptRand(std::vector<int>(2000, 0));
    }
    template <class T>
    static T* firstChild(Node* parent) {
        for (Node* c : parent->getChildren())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }

    // ---- the player's ways to a flight; each returns once the flight is on its way
    // or about to start.
    void openChest(InteroperabilityLevelCard* home) {
        auto* chest = firstChild<ItemStarNationalWhere>(home);
        ASSERT_NE(chest, nullptr);
        ASSERT_TRUE(tapNode(chest->getMainButton()));
        auto* popup = home->getChildByName<LayerChestInventor>(ChestIcon::kPopupName);
        ASSERT_NE(popup, nullptr);
        advance(1.5);
        ASSERT_TRUE(tapNode(popup->getButton()));
        advance(2.6);
        ASSERT_TRUE(tapNode(popup->getButton()));
    }
    void claimDailyReward(InteroperabilityLevelCard* home) {
        auto* popup = firstChild<LayerTwo_phaseHarvest>(home);
        ASSERT_NE(popup, nullptr) << "the queue offers the daily reward";
        ASSERT_TRUE(tapNode(popup->getClaimButton()));
    }
    void claimMail(InteroperabilityLevelCard* home) {
        ASSERT_TRUE(tapNode(childByEntry(home->rowAnchor(25), GameLevelSettingHometown::kButtonEntry)));
        Node* settings = home->getChildByName("LayerSetting");
        ASSERT_NE(settings, nullptr);
        step();
        ASSERT_TRUE(tapNode(childByEntry(popupPanel(static_cast<PopupLayer*>(settings)->getRoot()),
                                         VariableSettingGroup::kInboxEntry)));
        auto* inbox = dynamic_cast<ComponentInboxImprove*>(home->getChildByName("LayerInbox"));
        ASSERT_NE(inbox, nullptr);
        step();
        ASSERT_TRUE(tapNode(childByEntry(at(inbox->getRoot(), {6, 7, ComponentInboxImprove::kContentPanelEntry}),
                                         ComponentInboxImprove::kClaimEntry)));
    }
    // A three-reward popup with the default targets, added as the villa's house gift adds it.
    void houseGift(InteroperabilityLevelCard* home) {
        LayerHiReward3* gift = LayerHiReward3::create();
        home->addChild(gift, 0);
        const Vec2 counter(LayerHiReward3::kDefaultTarget, LayerHiReward3::kDefaultTarget);
        gift->addBoard(ITEM_COINS, 6000, counter);
        gift->addBoard(ITEM_LIGHTNING, 2, counter);
        gift->addBoard(static_cast<GameItem>(8), 30, counter);
    }
    // The monopoly board opened as its home icon opens it; a roll of 1 + 1 from `from`.
    void rollMonopoly(InteroperabilityLevelCard* home, int from) {
        store().setDouble(LayerAvenueBeginning::kEndKey, static_cast<double>(getLoopSecs() + 400000));
        LayerAvenueBeginning::endTime = -1;
        store().setInt(LayerAvenueBeginning::kDiceKey, 1);
        store().setInt(LayerAvenueBeginning::kUserPosKey, from);
        auto* board = LayerAvenueBeginning::create();
        home->addChild(board, 0, LayerAvenueBeginning::kBoardName);
        advance(0.6);
        ASSERT_TRUE(tapNode(board->getRollButton()));
    }
};

TEST_P(FlightLandings, CoinsAndItemsLandOnTheCounterAndMonopolyOnItsTopBarPoint) {
    const Vec2 monopoly(55, tall() ? 1380.0f : 1220.0f);
    struct Case {
        const char* name;
        std::function<void()> before;  // stored state the home scene opens with
        std::function<void(InteroperabilityLevelCard*)> start;
        bool atCounter;
    };
    const std::vector<Case> cases = {
        {"star chest", [this] { store().setInt(ItemStarNationalWhere::kStarKey, 20); },
         [this](InteroperabilityLevelCard* h) { openChest(h); }, true},
        {"daily reward",
         [this] {
             store().setInt(LayerTwo_phaseHarvest::kDayKey, -1);
             LayerTwo_phaseHarvest::hasShow = false;
         },
         [this](InteroperabilityLevelCard* h) { claimDailyReward(h); }, true},
        {"inbox",
         [this] { store().setString(ComponentInboxImprove::kMailsKey, "1*2000*0*" + std::to_string(getLoopSecs())); },
         [this](InteroperabilityLevelCard* h) { claimMail(h); }, true},
        {"house gift", [] {}, [this](InteroperabilityLevelCard* h) { houseGift(h); }, true},
        {"monopoly square 9 coins", [] {}, [this](InteroperabilityLevelCard* h) { rollMonopoly(h, 7); }, false},
        {"monopoly square 1 booster", [] {}, [this](InteroperabilityLevelCard* h) { rollMonopoly(h, 23); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (tall() ? ", tall screen" : ""));
        ComponentInboxImprove::mails.clear();
        c.before();
        randZeros();
        InteroperabilityLevelCard* home = openHome();
        // The counter's point: its anchor's place in the top bar, moved by (-84, 0),
        // and by 160 more on a tall screen, where the top bar stands raised.
        const Vec2 counter = home->rowAnchor(1)->getPosition() + Vec2(-84, tall() ? 160.0f : 0.0f);
        LandingWatch watch(home);
        c.start(home);
        for (int frame = 0; frame < 12 * 60 && !watch.landed(); ++frame) step();
        ASSERT_TRUE(watch.landed());
        EXPECT_EQ(watch.counterAtLanding(), counter);
        const Vec2 target = c.atCounter ? counter : monopoly;
        EXPECT_LT(watch.nearest(target), 0.5f) << "aimed at " << target.x << ", " << target.y;
        advance(3.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FlightLandings, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& screen) { return screen.param ? "Tall" : "Normal"; });

}  // namespace
