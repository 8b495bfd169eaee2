/*
 * Grants a purchased dice pack and shows it in a popup, with the contents taken from one fixed
 * table. deliverPurchase adds the dice and boosters first, then creates the popup; init finds the
 * slots and show arranges them for the pack. The OK button starts the closing frames, and onClosed
 * announces the dice and may arm the first-buy gift.
 */
#include "dice/dreamdash/InventionDreamDashHappenSaleComplete.h"

#include <string>

#include "core/Notifications.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "dice/dreamdash/DreamDashNodes.h"
#include "dice/dreamdash/GameDreamHat.h"
#include "engine/Actions.h"
#include "engine/NotificationCenter.h"
#include "engine/Timeline.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;
using namespace dream_dash;

namespace {
constexpr int kPanel = 597;
constexpr int kOkButton = 638;
constexpr int kCountLabel = 664;
constexpr int kTitleLabel = 640;
constexpr int kButtonLabel = 642;
constexpr int kTitleText = 17;
constexpr int kOkText = 310;
constexpr int kFirstBuyGap = 86399;

// The first three fields are what is granted and the others what is shown, so a change to a pack
// has to be made in both halves.
struct Pack {
    int dice;
    Item boosters[3];
    int boosterCount;
    // The visible slots (1..6) in order, their counts and places.
    int slots[4];
    int counts[4];
    Vec2 places[4];
    int shown;
};
const Pack kPacks[3] = {
    {6,
     {{ITEM_ROCKET, 5}, {ITEM_HINT, 9}, {}},
     2,
     {1, 2, 3},
     {6, 5, 9},
     {Vec2(-152, 20.49f), Vec2(-2, 20.49f), Vec2(148, 20.49f)},
     3},
    {12,
     {{ITEM_LIGHTNING, 9}, {ITEM_SHUFFLE, 9}, {}},
     2,
     {1, 4, 5},
     {12, 9, 9},
     {Vec2(-152, 20.49f), Vec2(-2, 20.49f), Vec2(148, 20.49f)},
     3},
    {20,
     {{ITEM_BUCKET_TILES, 15}, {ITEM_ROCKET, 11}, {ITEM_SHUFFLE, 11}},
     3,
     {1, 2, 5, 6},
     {20, 15, 11, 11},
     {Vec2(-106, 66.52f), Vec2(-106, -60), Vec2(100.77f, -60), Vec2(100.77f, 66.53f)},
     4},
};
}  // namespace

void InventionDreamDashHappenSaleComplete::deliverPurchase(Node& scene, int product) {
    const int pack = product - kFirstProduct;
    if (pack < 0 || pack > 2) return;
    const Pack& p = kPacks[pack];
    GameDreamHat::NetworkDiceCount(GameDreamHat::getInfiniteCount() + p.dice);
    for (int i = 0; i < p.boosterCount; ++i) PaletteRefresh::BestsellerCount(p.boosters[i].item, p.boosters[i].count);
    // The goods are already granted here, so a popup that cannot be created costs only the
    // display.
    if (InventionDreamDashHappenSaleComplete* popup = create()) {
        scene.addChild(popup, 3);
        popup->show(pack);
    }
}

bool InventionDreamDashHappenSaleComplete::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_del_league");
    Node* panel = openLayout(kLayoutEntry, 35, kPopupTallRaise, kPanel);
    ui::Widget* ok = wireButton(panel, kOkButton, kTagOk);
    for (int i = 0; i < 6; ++i) slots_[i] = panel ? panel->getChildByName(numberedKey("node_tool_%d", i + 1)) : nullptr;
    setLabel(textByEntry(panel, kTitleLabel), kTitleText);
    setLabel(textByEntry(ok, kButtonLabel), kOkText);
    runAction(Sequence::create(DelayTime::create(0.5833), CallFunc::create([this] {
                                   // The 35 intro frames end after 0.5833 seconds; the check keeps
                                   // the idle loop from replacing the closing frames after an
                                   // early tap.
                                   if (!isClosing()) getTimeline()->gotoFrameAndPlay(35, 335, true);
                               })));
    return true;
}

void InventionDreamDashHappenSaleComplete::show(int pack) {
    if (pack < 0 || pack > 2) return;
    const Pack& p = kPacks[pack];
    int next = 0;
    // One cursor moves through the pack while the slots are visited in order, so the pack's slot
    // numbers must ascend. Pack 1 lists 1, 4 and 5: slots 2, 3 and 6 are hidden, and 4 and 5 take
    // the second and third places.
    for (int j = 0; j < 6; ++j) {
        Node* slot = slots_[j];
        if (!slot) continue;
        const bool shown = next < p.shown && p.slots[next] == j + 1;
        slot->setVisible(shown);
        if (!shown) continue;
        slot->setPosition(p.places[next]);
        setNodeText(childByEntry(slot, kCountLabel), "X" + std::to_string(p.counts[next]));
        ++next;
    }
}

void InventionDreamDashHappenSaleComplete::onButton(Node* button) {
    playScreenEffect("aab_oth_follow");
    if (auto* b = dynamic_cast<ui::Widget*>(button)) b->setEnabled(false);
    playScreenEffect("aab_del_league");
    close(343, 365, CloseSound::Silent);
}

void InventionDreamDashHappenSaleComplete::onClosed() {
    NotificationCenter::instance().postNotification(notify::kAddDiceNum);
    const int now = timed_event::now();
    // A time that was never stored counts as 0, so a first purchase qualifies. The time is saved
    // only when the gift is armed, so purchases in between do not push the next gift back.
    if (timed_event::secondsSince(getDefaultCall("intervalFirstBuyTime", 0)) > kFirstBuyGap) {
        GameDreamHat::bFirstBuy = true;
        NotificationCenter::instance().postNotification(notify::kDreamDashFirstGift);
        setDefaultDumpling("intervalFirstBuyTime", now);
    }
}
