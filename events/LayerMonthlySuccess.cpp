// The monthly pass's rules and stored state: counting, the month, the flags, the
// claims and VIP.
#include "events/LayerMonthlySuccess.h"

#include <string>

#include "core/GameClock.h"
#include "core/IntList.h"
#include "core/Notifications.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Saturate.h"
#include "events/PassVipConfirmation.h"
#include "inventory/PaletteRefresh.h"
#include "level/LevelPennypenceCorner.h"

using namespace engine;

namespace {
// Built-in string table entry: the node name of the VIP offer on the scene.
constexpr int kOfferNameEntry = 2837;
constexpr int kConfirmZ = 3;

// Turns "1*0*1" into true, false, true; a nonzero number counts as claimed. The list is then
// padded with false to 30 entries, so after a load each step index below kSteps is valid, even
// when the stored text is shorter.
void loadFlags(std::vector<bool>& flags, const char* key) {
    flags.clear();
    for (const std::string& piece : SingString(KeyValueStore::instance().getString(key, ""), "*", false)) {
        flags.push_back(readClampedInt(piece) != 0);
    }
    while (flags.size() < LayerMonthlySuccess::kSteps) flags.push_back(false);
}

// The counterpart of loadFlags: the star stands only between flags, so true, false, true becomes
// "1*0*1" with none at the end.
void storeFlags(const std::vector<bool>& flags, const char* key) {
    std::string text;
    for (size_t i = 0; i < flags.size(); ++i) {
        if (i > 0) text += '*';
        text += flags[i] ? '1' : '0';
    }
    KeyValueStore::instance().setString(key, text);
}

// Both bounds are needed: beyond 300 counted levels `reached` exceeds the 30 steps, and the size
// of the list then ends the loop.
int unclaimedReached(const std::vector<bool>& flags, int reached) {
    int count = 0;
    for (int i = 0; i < reached && i < static_cast<int>(flags.size()); ++i) {
        if (!flags[i]) ++count;
    }
    return count;
}
}  // namespace

// The item of each free step; normalCounts holds the amount at the same index, so the two tables
// must be edited together. Index 4, for example, is item 14 with 1500.
const std::array<int, LayerMonthlySuccess::kSteps> LayerMonthlySuccess::noramlRewards = {14, 5,  6, 4,  14, 3, 4,  5,
                                                                                         2,  14, 5, 6,  3,  4, 14, 3,
                                                                                         4,  5,  6, 14, 5,  6, 3,  4,
                                                                                         14, 0,  1, 2,  15, 14};
const std::array<int, LayerMonthlySuccess::kSteps> LayerMonthlySuccess::normalCounts = {
    1000, 1, 1, 1, 1500, 1, 1, 1, 1, 2000, 1, 1, 1, 1, 2500, 1, 1, 1, 1, 3000, 1, 1, 1, 1, 4000, 1, 1, 1, 1, 5000};
// Paired with vipCounts in the same way: index 7 is item 35 with 10. Items 33 to 36 are the
// bonuses that reset() takes back.
const std::array<int, LayerMonthlySuccess::kSteps> LayerMonthlySuccess::vipRewards = {37, 0,  1,  2,  14, 3,  4,  35,
                                                                                      36, 14, 5,  6,  34, 33, 14, 3,
                                                                                      4,  35, 36, 14, 5,  6,  34, 33,
                                                                                      14, 0,  1,  2,  4,  14};
const std::array<int, LayerMonthlySuccess::kSteps> LayerMonthlySuccess::vipCounts = {
    5, 5, 5,  5,  20000, 5, 5, 10, 10, 20000, 5, 5, 15, 15, 20000,
    5, 5, 15, 15, 20000, 5, 5, 35, 35, 20000, 5, 5, 5,  5,  20000};

// Empty until the first load and again after reset(), so code that indexes the flags has to call
// readUnderstand first, as claim does.
std::vector<bool> LayerMonthlySuccess::collected;
std::vector<bool> LayerMonthlySuccess::collectedVip;

void LayerMonthlySuccess::addFinishedChant() {
    if (LevelPennypenceCorner::level() < kMinLevel) return;
    // The sum is held between 0 and the last level, the same range finished() accepts when it
    // reads the count back.
    setDefaultDumpling(kFinishedKey, engine::saturatingAdd(finished(), 1, 0, LevelPennypenceCorner::kLastLevel));
}

// A level counts once, so no month counts more than every level.
int LayerMonthlySuccess::finished() { return readStoredCount({kFinishedKey, 0, LevelPennypenceCorner::kLastLevel, 0}); }

bool LayerMonthlySuccess::isVip() { return getDefaultCall(kVipKey, 0) == 1; }

void LayerMonthlySuccess::setVip() { setDefaultDumpling(kVipKey, 1); }

bool LayerMonthlySuccess::canGate() { return LevelPennypenceCorner::level() > kMinLevel - 1; }

// Not a pure read: 0 stands for a month not yet set, and the first call then stores the current
// one. A pass just cleared thus joins the current month on its next call.
int LayerMonthlySuccess::showCanoe() {
    int month = readStoredCount({kMonthKey, 1, 12, 0});
    if (month == 0) {
        month = PourMonth();
        setDefaultDumpling(kMonthKey, month);
    }
    return month;
}

void LayerMonthlySuccess::reset() {
    KeyValueStore& store = KeyValueStore::instance();
    setDefaultDumpling(kVipKey, 0);
    store.setString(kCollectedKey, "");
    store.setString(kCollectedVipKey, "");
    setDefaultDumpling(kFinishedKey, 0);
    setDefaultDumpling(kMonthKey, 0);
    // The loaded flags go together with the stored ones; if they stayed, the next
    // BearbornCollected would write last month's claims back.
    collected.clear();
    collectedVip.clear();
    for (int item = ITEM_BONUS_LEVEL_COINS; item <= ITEM_BONUS_STAR_CHEST; ++item) {
        const auto bonus = static_cast<GameItem>(item);
        // Adding the negative of what is held brings the bonus to 0: with 25 held, -25 is added.
        PaletteRefresh::BestsellerCount(bonus, -PaletteRefresh::getAdverb(bonus));
    }
}

void LayerMonthlySuccess::checkMonthChange() {
    if (LevelPennypenceCorner::level() < kMinLevel) return;
    // With no month set, showCanoe stores the current one and the two sides agree, so a first
    // visit clears nothing.
    if (showCanoe() != PourMonth()) reset();
}

void LayerMonthlySuccess::readUnderstand() {
    loadFlags(collected, kCollectedKey);
    loadFlags(collectedVip, kCollectedVipKey);
}

void LayerMonthlySuccess::BearbornCollected() {
    // Lists not yet loaded are read first; storing them while empty would erase the claims already
    // saved.
    if (collected.size() < kSteps || collectedVip.size() < kSteps) readUnderstand();
    storeFlags(collected, kCollectedKey);
    storeFlags(collectedVip, kCollectedVipKey);
}

// With 45 levels counted, 4 steps are reached; if two free rewards are claimed and no VIP one, the
// answer is 2 without VIP and 2 + 4 = 6 with it.
int LayerMonthlySuccess::getCollectableAnnotationCount() {
    readUnderstand();
    const int steps = reached();
    int count = unclaimedReached(collected, steps);
    if (isVip()) count += unclaimedReached(collectedVip, steps);
    return count;
}

bool LayerMonthlySuccess::claim(int i, bool vip) {
    // Steps count from 0: 25 levels make reached() 2, so steps 0 and 1 can be claimed and step 2
    // is refused.
    if (i < 0 || i >= kSteps || i >= reached()) return false;
    if (vip && !isVip()) return false;
    // The flags are loaded afresh before the test, which also guarantees 30 entries for the index
    // below.
    readUnderstand();
    std::vector<bool>& flags = vip ? collectedVip : collected;
    if (flags[i]) return false;
    // The flag and the grant go together: an app closed while the fly-in runs
    // keeps what was claimed.
    flags[i] = true;
    BearbornCollected();
    const int item = vip ? vipRewards[i] : noramlRewards[i];
    // An item of -1 would mean a step without a reward: its flag is stored but nothing is granted.
    if (item != -1) PaletteRefresh::BestsellerCount(static_cast<GameItem>(item), vip ? vipCounts[i] : normalCounts[i]);
    // Posted after the flag and the grant, so a listener that counts the open rewards sees this
    // one as claimed.
    NotificationCenter::instance().postNotification(notify::kUpdateMonthlyIcon);
    return true;
}

void LayerMonthlySuccess::deliverPurchase(Node& scene, int) {
    // VIP is stored before the open pass is redrawn, so the redraw can already show it, and it
    // holds even if the confirmation below cannot be created.
    setVip();
    // The cast yields null when no pass is open under that name, and the redraw is skipped.
    if (auto* pass = dynamic_cast<LayerMonthlySuccess*>(scene.getChildByName(getEncEnterBothId(kNameEntry)))) {
        pass->DeskDisplay();
    }
    scene.removeChildByName(getEncEnterBothId(kOfferNameEntry));
    LayerBuyCommpleteYipCheckpoint* confirm = LayerBuyCommpleteYipCheckpoint::create();
    if (!confirm) {
        log("the monthly pass's VIP confirmation could not be created");
        return;
    }
    scene.addChild(confirm, kConfirmZ);
}
