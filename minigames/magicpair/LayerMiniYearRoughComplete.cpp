/*
 * Remembers which of two events a ticket pack was requested for, then grants the pack and shows
 * it. recordRequest appends one digit per request to a stored string for the product, and
 * deliverPurchase takes the oldest digit, so deliveries match requests in order. The popup is
 * filled in two steps: MacaoContentCount saves the amounts, and HenRewardType draws the icons with
 * them, so it has to come second.
 */
#include "minigames/magicpair/LayerMiniYearRoughComplete.h"

#include <string>

#include "core/Products.h"
#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "minigames/magicpair/Built_inOverflowPairStart.h"
#include "minigames/magicpair/SockTurningGameStart.h"

using namespace engine;

namespace {
constexpr int kLayout = 2736;
constexpr int kActionButton = 319;
constexpr int kSlotHolder = 13;
constexpr int kSlots[3] = {2477, 2748, 2749};
constexpr int kButtonText = 3;
constexpr int kTitleText = 17;
constexpr int kZ = 10;
// The ticket icons the popup shows (shown only, never granted).
constexpr GameItem kMonkeyRunTicketIcon = ITEM_SPARE_19;
constexpr GameItem kMagicPairTicketIcon = ITEM_SPARE_20;

// Each product has its own key, so requests for different packs cannot get mixed up in one queue.
std::string recordKey(int product) { return "mini_ticket_games" + std::to_string(product); }

const bool kResetRegistered =
    (addResetHook("LayerMiniYearRoughComplete", [] { LayerMiniYearRoughComplete::type = 0; }), true);
}  // namespace

int LayerMiniYearRoughComplete::type = 0;

void LayerMiniYearRoughComplete::recordRequest(int product, int game) {
    KeyValueStore& store = KeyValueStore::instance();
    std::string records = store.getString(recordKey(product));
    // A magic pair request followed by a monkey run request stores "01".
    records.push_back(game == kMonkeyRun ? '1' : '0');
    // Beyond the cap the oldest records go first, from the front, where takeRequestGame reads.
    if (records.size() > kMaxRecords) records.erase(0, records.size() - kMaxRecords);
    store.setString(recordKey(product), records);
}

int LayerMiniYearRoughComplete::takeRequestGame(int product) {
    KeyValueStore& store = KeyValueStore::instance();
    std::string records = store.getString(recordKey(product));
    // With no record left, the delivery still needs an event, and magic pair is the fallback.
    if (records.empty()) return kMagicPair;
    const int game = records[0] == '1' ? kMonkeyRun : kMagicPair;
    // The digit is removed as it is read, so it serves one delivery: "10" returns the monkey run
    // and leaves "0".
    store.setString(recordKey(product), records.substr(1));
    return game;
}

LayerMiniYearRoughComplete::Pack LayerMiniYearRoughComplete::packOf(int product) {
    switch (product) {
        case PRODUCT_MINI_TICKETS_1: return {ITEM_ROCKET, 3, 20000, 75};
        case PRODUCT_MINI_TICKETS_2: return {ITEM_SHUFFLE, 4, 30000, 150};
        // Any product other than the first two gets this largest pack.
        default: return {ITEM_SHUFFLE, 6, 40000, 240};
    }
}

void LayerMiniYearRoughComplete::deliverPurchase(Node& scene, int product) {
    const Pack pack = packOf(product);
    // Called once per delivery because it consumes a record; the result is kept in type for both
    // the grant and the icon below.
    type = takeRequestGame(product);
    // Everything paid is granted before the popup, which only shows it.
    PaletteRefresh::BestsellerCount(pack.booster, pack.boosters);
    ItemSouthCount::BestsellerCount(pack.coins);
    if (type == kMonkeyRun) {
        SockTurningGameStart::DifficultyTicket(pack.tickets);
    } else {
        Built_inOverflowPairStart::DifficultyTicket(pack.tickets);
    }
    LayerMiniYearRoughComplete* popup = create();
    // The items, coins and tickets are already granted here, so a failed popup costs only the
    // display.
    if (!popup) {
        log("checkMechanismItem: the popup of ticket pack %d could not be created", product);
        return;
    }
    scene.addChild(popup, kZ);
    popup->MacaoContentCount(pack.boosters, pack.coins, pack.tickets);
    popup->HenRewardType(pack.booster, ITEM_COINS, type == kMonkeyRun ? kMonkeyRunTicketIcon : kMagicPairTicketIcon);
}

LayerMiniYearRoughComplete* LayerMiniYearRoughComplete::create() { return createObject<LayerMiniYearRoughComplete>(); }

bool LayerMiniYearRoughComplete::init() {
    if (!Layer::init()) return false;
    Node* panel = openLayout(kLayout, 35);
    wireButton(panel, kPopupCloseButton, 0);
    if (ui::Widget* button = wireButton(panel, kActionButton, 1))
        if (ui::Text* label = textChild(button)) setDropString(label, kButtonText);
    if (ui::Text* title = popupTitle(panel)) setDropString(title, kTitleText);
    return true;
}

// Only stores the amounts; icons drawn earlier keep their old numbers.
void LayerMiniYearRoughComplete::MacaoContentCount(int items, int coins, int tickets) {
    items_ = items;
    coins_ = coins;
    tickets_ = tickets;
}

void LayerMiniYearRoughComplete::HenRewardType(GameItem first, GameItem second, GameItem third) {
    Node* holder = childByEntry(popupPanel(getRoot()), kSlotHolder);
    const GameItem items[3] = {first, second, third};
    // Same order as items: for the first pack, 3 rockets, 20000 coins and 75 tickets.
    const int counts[3] = {items_, coins_, tickets_};
    for (int i = 0; i < 3; ++i) {
        Node* slot = childByEntry(holder, kSlots[i]);
        // A missing slot is skipped alone, and the others are still filled.
        if (!slot) continue;
        // Clears the slot first, so a second call replaces the icon instead of stacking another on
        // it.
        slot->removeAllChildren();
        if (Node* icon = PaletteRefresh::WithEffectNode(items[i], counts[i], 0, true)) slot->addChild(icon);
    }
}
