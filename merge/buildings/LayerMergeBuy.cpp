/*
 * Holds the goal tables of the buildings and the progress made on them. The current index and the
 * delivered flags are stored, and one shared buffer, finished, carries the flags of whichever
 * building was read last. Counting or testing goals reloads that buffer, so its content can change
 * between two uses. A delivery takes the item, sets its flag, saves and then notifies. The shown
 * building, selectIndex, is separate from the current one.
 */
#include "merge/buildings/LayerMergeBuy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/IntList.h"
#include "core/Notifications.h"
#include "core/StoredValues.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/NotificationCenter.h"
#include "merge/buildings/ItemSatisfiabilityBuildChain.h"
#include "merge/model/TargetGameMerge.h"
#include "merge/screens/LayerCollectionStorage.h"

using namespace engine;

// Each count must equal the number of pairs in the same row of buildItems; the rest of a row is
// zero-filled.
const int LayerMergeBuy::counts[kBuildings] = {13, 15, 20, 23, 29};
const int LayerMergeBuy::rewardCoins[kBuildings] = {10000, 20000, 35000, 70000, 1000000};

// A goal's place in its row is its flag's place in the save, so reordering a row would hand saved
// progress to other items. No pair repeats within a row, which isItemEdiBuild relies on.
const int LayerMergeBuy::buildItems[kBuildings][kMaxGoals][2] = {
    {{1, 5}, {1, 7}, {3, 6}, {3, 7}, {3, 8}, {3, 9}, {4, 6}, {4, 7}, {4, 8}, {5, 5}, {5, 6}, {5, 8}, {5, 9}},
    {{6, 5},
     {5, 11},
     {6, 8},
     {6, 10},
     {2, 5},
     {2, 7},
     {2, 8},
     {3, 7},
     {3, 9},
     {3, 10},
     {5, 9},
     {4, 6},
     {4, 10},
     {1, 6},
     {1, 7}},
    {{6, 9},  {10, 8},  {6, 5}, {3, 7}, {6, 7}, {6, 11}, {2, 6}, {2, 8}, {3, 5},  {10, 6},
     {10, 9}, {10, 13}, {5, 5}, {5, 7}, {4, 5}, {4, 8},  {1, 6}, {9, 7}, {9, 10}, {9, 9}},
    {{6, 7},  {4, 5},  {6, 9}, {12, 10}, {5, 6},   {6, 12}, {2, 8}, {10, 10}, {3, 5},  {2, 6},  {3, 8}, {10, 5},
     {10, 6}, {10, 7}, {5, 9}, {12, 8},  {12, 14}, {4, 9},  {1, 7}, {9, 8},   {9, 11}, {11, 7}, {11, 9}},
    {{13, 9}, {13, 12}, {14, 8}, {14, 12}, {14, 13}, {6, 7},  {3, 5},   {14, 14}, {14, 16}, {6, 6},
     {2, 7},  {3, 8},   {10, 8}, {5, 10},  {5, 11},  {12, 7}, {12, 9},  {12, 11}, {13, 8},  {4, 5},
     {4, 9},  {4, 10},  {1, 6},  {9, 11},  {9, 9},   {11, 6}, {13, 10}, {13, 13}, {13, 15}},
};

std::vector<bool> LayerMergeBuy::finished;
int LayerMergeBuy::selectIndex = 0;

namespace {
std::string finishedKey(int n) { return LayerMergeBuy::kFinishedKey + std::to_string(n); }

void hookReset() {
    static const bool hooked = (addResetHook("LayerMergeBuy",
                                             [] {
                                                 LayerMergeBuy::finished.clear();
                                                 LayerMergeBuy::selectIndex = 0;
                                             }),
                                true);
    (void)hooked;
}

}  // namespace

int LayerMergeBuy::index() { return getDefaultCall(kIndexKey, 0); }

int LayerMergeBuy::Configuration() {
    hookReset();
    selectIndex = std::max(0, std::min(kBuildings - 1, selectIndex));
    return selectIndex;
}

int LayerMergeBuy::deliveredCount(int n) {
    if (n < 0 || n >= kBuildings) return 0;
    // This replaces the shared buffer, so afterwards it holds building n. Its padding keeps each g
    // below counts[n] in range.
    readIdl(n);
    int d = 0;
    for (int g = 0; g < counts[n]; ++g) d += finished[static_cast<size_t>(g)] ? 1 : 0;
    return d;
}

int LayerMergeBuy::getMirrorCount() { return deliveredCount(index()); }

int LayerMergeBuy::getMirrorCount(int n) { return deliveredCount(n); }

int LayerMergeBuy::ShapeTotalCount() {
    const int b = index();
    return b >= 0 && b < kBuildings ? counts[b] : kMaxGoals;
}

bool LayerMergeBuy::CreamCanBuildItems() {
    // Configuration clamps to 0 to 4, so a current index outside that range never matches.
    return Configuration() == index() && !ItemSatisfiabilityBuildChain::finishedItems.empty();
}

void LayerMergeBuy::setOverloaded(int v) {
    if (selectIndex >= 0 && selectIndex < kBuildings) selectIndex = v;
}

engine::Vec2 LayerMergeBuy::getTraversePositionByKey(int j, int n) { return engine::Vec2(tileX(j, n), 0); }

engine::Vec2 LayerMergeBuy::getBlowPoint(engine::Vec2 from, engine::Vec2 to) {
    const engine::Vec2 d = to - from;
    // From (0, 0) to (100, 0) the angle is -90 degrees, the push is 30 down, and the halved sum is
    // (50, -15).
    const float theta = std::atan2(d.y, d.x) - 3.14159265f / 2.0f;
    return from + (d + engine::Vec2(std::cos(theta), std::sin(theta)) * (0.3f * d.length())) / 2.0f;
}

bool LayerMergeBuy::deliverGoal(int g) {
    const int b = index();
    if (b < 0 || b >= kBuildings || g < 0 || g >= counts[b]) return false;
    const MergeItemType type = mergeType(buildItems[b][g][0]);
    const int level = buildItems[b][g][1];
    // This posts while the flag is still clear; the post after saving brings the new count to the
    // icon.
    ItemSatisfiabilityBuildChain::removePassengerFinished(type, level);
    // The item may have gone since the list was built (an order took it): then the
    // goal stays open and the list is rebuilt from what the player holds.
    bool taken = false;
    if (TargetGameMerge::instance) taken = TargetGameMerge::instance->XsdItem(type, level);
    if (!taken) taken = LayerCollectionStorage::XsdItem(type, level);
    if (!taken) {
        ItemSatisfiabilityBuildChain::refreshFinishMiddle();
        return false;
    }
    // Loaded right before setting, because the calls above may have left another building's flags
    // in the buffer.
    readIdl(b);
    finished[static_cast<size_t>(g)] = true;
    saveExam();
    NotificationCenter::instance().postNotification(notify::kMergeBuildItemFinish);
    return true;
}

void LayerMergeBuy::readIdl(int n) {
    // A saved 1*0*1 sets goals 0 and 2 and leaves the other 27 clear.
    finished.clear();
    for (const std::string& piece : SingString(KeyValueStore::instance().getString(finishedKey(n), ""), "*", false))
        finished.push_back(std::atoi(piece.c_str()) == 1);
    while (finished.size() < static_cast<size_t>(kMaxGoals)) finished.push_back(false);
}

void LayerMergeBuy::saveExam() {
    std::string text;
    for (size_t i = 0; i < finished.size(); ++i) {
        if (i > 0) text += "*";
        text += finished[i] ? "1" : "0";
    }
    // The key comes from index(), so the buffer must hold the current building's flags here.
    KeyValueStore::instance().setString(finishedKey(index()), text);
}

void LayerMergeBuy::reset() {
    setDefaultDumpling(kAllKey, 0);
    setDefaultDumpling(kIndexKey, 0);
    for (int n = 0; n < kBuildings; ++n) KeyValueStore::instance().setString(finishedKey(n), "");
    // Leaves the buffer empty, so flags must be read again before one is indexed.
    finished.clear();
}

bool LayerMergeBuy::isItemEdiBuild(MergeItemType type, int level) {
    const int b = index();
    // The tables hold no goal below level 5, so lower items are turned away without loading the
    // flags.
    if (level <= 4 || b < 0 || b >= kBuildings) return false;
    readIdl(b);
    for (int g = 0; g < counts[b]; ++g)
        if (buildItems[b][g][0] == type && buildItems[b][g][1] == level) return !finished[static_cast<size_t>(g)];
    return false;
}

int LayerMergeBuy::getClubItemTypes() {
    // The last building's goals need chains up to 14, so it keeps the 14 chains of
    // building 3.
    const int b = index();
    // Tested from the top down: an index past the last building still gets 14, and a negative one
    // falls through to 8.
    if (b >= 3) return 14;
    if (b == 2) return 12;
    if (b == 1) return 10;
    return 8;
}

int LayerMergeBuy::getInterpreterTypes() { return getClubItemTypes(); }
