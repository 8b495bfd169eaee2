/*
 * Shows three dice packs with their contents and prices, and handles two ways of buying them. A
 * buy button's tag becomes a product request in onButton, and nothing is granted at that point.
 * getJourneyAa instead takes coins, books the rewards at once and then flies the reward icons for
 * show. Both paths share busy_: it is set when a coin purchase starts and cleared when the third
 * icon lands, and until then onButton ignores taps and getJourneyAa refuses another purchase.
 */
#include "dice/dreamdash/YellowDreamLeadJourneySale.h"

#include <cstdio>
#include <string>

#include "core/Notifications.h"
#include "core/Products.h"
#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "dice/dreamdash/DreamDashNodes.h"
#include "dice/dreamdash/GameDreamHat.h"
#include "engine/Actions.h"
#include "engine/NotificationCenter.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/GameItem.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;
using namespace dream_dash;

namespace {
constexpr int kPanel = 597;
constexpr int kCloseButton = 605;
constexpr int kLabels[3] = {2388, 2526, 2527};
constexpr int kBuyButton = 2530;
constexpr int kFourthReward = 2532;
constexpr int kFourthLabel = 2534;
constexpr int kTitlePicture = 2535;
constexpr int kSaleText = 550;

// What each pack's bubble shows: dice and two booster counts; pack 3 a fourth count.
constexpr int kShown[3][3] = {{6, 5, 9}, {12, 9, 9}, {20, 15, 11}};
constexpr int kFourthCount = 11;
// Used for the button captions only; a purchase request carries just the product number.
constexpr float kPrices[3] = {3.99f, 7.99f, 11.99f};

// The coin purchase of each pack: dice, items 1 and 4, the coin price, item 2.
struct CoinPack {
    int dice, rockets, bombs, price, extra;
};
// Keep in step with kShown and kFourthCount: the bubbles print those, while a coin purchase grants
// these. An extra of 0 means there is no fourth reward.
constexpr CoinPack kCoinPacks[3] = {{6, 5, 9, 40000, 0}, {12, 9, 9, 80000, 0}, {20, 15, 11, 120000, 11}};
// Where the coin purchase's rewards start, per pack (dice first).
const Vec2 kFlightStarts[3][4] = {
    {{-256.12f, 85.37f}, {-314.02f, -49.37f}, {-207.57f, -49.43f}, {}},
    {{20.05f, 85.37f}, {-37.85f, -49.37f}, {68.6f, -49.43f}, {}},
    {{296.22f, 85.37f}, {238.32f, -22.37f}, {344.77f, -22.43f}, {301.72f, -86.08f}},
};

std::string priceText(float price) {
    char text[32];
    std::snprintf(text, sizeof text, "$ %.2f", static_cast<double>(price));
    return text;
}
}  // namespace

bool YellowDreamLeadJourneySale::init() {
    // The sale's own opening sound, not the popup kit's.
    if (!Layer::init()) return false;
    playScreenEffect("aab_del_league");
    // Layout: the dim holder and the content node, holding the panel.
    Node* panel = openLayout(kLayoutEntry, 35, 0.0f, kPanel);
    wireButton(panel, kCloseButton, kTagClose);
    for (int i = 0; i < 3; ++i) {
        Node* bubble = panel ? panel->getChildByName(numberedKey("bubble_%d", i + 1)) : nullptr;
        for (int j = 0; j < 3; ++j) setNodeText(childByEntry(bubble, kLabels[j]), "X" + std::to_string(kShown[i][j]));
        // The pack index becomes the button's tag, which onButton turns back into a product.
        if (ui::Widget* buy = wireButton(bubble, kBuyButton, i))
            setNodeText(buy->getChildByName("mub_1"), priceText(kPrices[i]));
        // The reward icons stay hidden until a coin purchase flies them.
        if (Node* reward = bubble ? bubble->getChildByName(numberedKey("collect_tool_%d", i + 1)) : nullptr)
            reward->setVisible(false);
        if (i == 2) setNodeText(childByEntry(bubble, kFourthLabel), "X" + std::to_string(kFourthCount));
    }
    if (Node* fourth = childByEntry(panel, kFourthReward)) fourth->setVisible(false);
    showTitle(panel, kSaleText, kTitlePicture);
    return true;
}

void YellowDreamLeadJourneySale::onButton(Node* button) {
    playScreenEffect("aab_oth_follow");
    // Drops the close tap too while rewards fly, so the popup is not closed from here in the
    // middle of a flight.
    if (isClosing() || busy_) return;
    const int tag = button->getTag();
    if (tag >= 0 && tag <= 2) {
        sendBuyRequest(PRODUCT_DREAM_DASH_1 + tag);
        return;
    }
    if (tag != kTagClose) return;
    if (auto* b = dynamic_cast<ui::Widget*>(button)) b->setEnabled(false);
    playScreenEffect("aab_del_league");
    // From 182 to 204 is 22 frames, which take 0.3667 s at 60 frames a second.
    close(182, 204, 0.3667, CloseSound::Silent);
}

void YellowDreamLeadJourneySale::getJourneyAa(int pack) {
    // Besides blocking a second purchase, this keeps pack within the three rows of the tables read
    // below.
    if (pack < 0 || pack > 2 || busy_) return;
    playScreenEffect("aab_bui_bottom");
    const CoinPack& p = kCoinPacks[pack];
    // Too few coins: nothing is bought.
    if (ItemSouthCount::count() < p.price) return;
    busy_ = true;
    PaletteRefresh::BestsellerCount(ITEM_COINS, -p.price);
    // Dice are written as a new total, so the current count is read first; the item calls around
    // it take differences.
    GameDreamHat::NetworkDiceCount(GameDreamHat::getInfiniteCount() + p.dice);
    PaletteRefresh::BestsellerCount(ITEM_ROCKET, p.rockets);
    PaletteRefresh::BestsellerCount(ITEM_HINT_TILES, p.bombs);
    if (p.extra > 0) PaletteRefresh::BestsellerCount(ITEM_HINT, p.extra);

    Node* panel = childByEntry(getRoot(), kPopupContent);
    panel = childByEntry(panel, kPanel);
    const bool tall = Stick_18_9();
    const int counts[4] = {p.dice, p.rockets, p.bombs, p.extra};
    const int flights = p.extra > 0 ? 4 : 3;
    for (int k = 0; k < flights; ++k) {
        Node* reward = nullptr;
        if (k < 3) {
            // The first three icons sit one in each bubble and serve every pack; the pack chosen
            // only changes their start points, counts and flight times.
            Node* bubble = panel ? panel->getChildByName(numberedKey("bubble_%d", k + 1)) : nullptr;
            reward = bubble ? bubble->getChildByName(numberedKey("collect_tool_%d", k + 1)) : nullptr;
        } else {
            reward = childByEntry(panel, kFourthReward);
        }
        const bool dice = k == 0;
        const Vec2 from = kFlightStarts[pack][k];
        // Dice fly to the lower right, everything else to the upper left; on tall screens both
        // targets lie 80 units further out.
        const Vec2 to = dice ? Vec2(tall ? 594.34f : 514.34f, -212.88f) : Vec2(tall ? -640.64f : -560.64f, 287.92f);
        // Dice take 1.2, 1.1 or 1.0 s for packs 0, 1 and 2, the other rewards 1.0, 1.1 or 1.2 s.
        // With the 0.3 s stagger, pack 2 lands its icons at 1.0, 1.5, 1.8 and 2.1 s.
        const float seconds =
            dice ? 1.0f + 0.1f * static_cast<float>(2 - pack) : 1.0f + 0.1f * static_cast<float>(pack);
        // The third icon ends the busy state even for pack 2, whose fourth icon is then still 0.3
        // s from landing.
        const bool last = k == 2;
        auto arrived = CallFunc::create([this, dice, last] {
            // The dice were stored before the flight; listeners are told only now, as the icon
            // arrives.
            if (dice) NotificationCenter::instance().postNotification(notify::kAddDiceNum);
            if (last) busy_ = false;
        });
        if (!reward) {
            // Without an icon the wait and the callback still run on the popup itself; otherwise
            // busy_ would stay set and block every later tap.
            runAction(Sequence::create(DelayTime::create(0.3 * k + seconds), arrived));
            continue;
        }
        setNodeText(textChild(reward), std::to_string(counts[k]));
        BezierConfig curve;
        curve.controlPoint1 = PaletteRefresh::getBlowPoint(from, to);
        curve.controlPoint2 = PaletteRefresh::getBlowPoint(from, to);
        curve.endPosition = to;
        // A new purchase can begin while the fourth icon is still flying. Cutting that flight
        // short loses nothing, because its arrival callback neither posts nor clears anything.
        reward->stopAllActions();
        reward->setVisible(false);
        // The icon is put back at its start only after its delay, since an earlier flight leaves
        // it hidden at the target.
        reward->runAction(Sequence::create(DelayTime::create(0.3 * k), CallFunc::create([reward, from] {
                                               reward->setPosition(from);
                                               reward->setScale(0.1f);
                                               reward->setVisible(true);
                                           }),
                                           BezierTo::create(seconds, curve), Hide::create(), arrived));
    }
}

void YellowDreamLeadJourneySale::closeDreamRpcDbmsSale() {
    if (getRoot()) removeFromParent();
}
