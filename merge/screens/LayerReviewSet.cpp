#include "merge/screens/LayerReviewSet.h"

#include <cstdlib>
#include <string>

#include "core/IntList.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/NotificationCenter.h"

using namespace engine;

std::vector<bool> LayerReviewSet::unlocks;

namespace {

void hookReset() {
    static const bool hooked = (addResetHook("LayerReviewSet", [] { LayerReviewSet::unlocks.clear(); }), true);
    (void)hooked;
}

void loadWhenShort() {
    if (LayerReviewSet::unlocks.size() < LayerReviewSet::kBits) LayerReviewSet::readHappen();
}

// The bit of an item, or -1 when it lies outside the set.
long bitOf(MergeItemType type, int level) {
    const long index = static_cast<long>(type) * 17 + level;
    return (type < 0 || level < 0 || index >= static_cast<long>(LayerReviewSet::kBits)) ? -1 : index;
}

}  // namespace

void LayerReviewSet::readHappen() {
    hookReset();
    unlocks.clear();
    for (const std::string& piece : SingString(KeyValueStore::instance().getString(kUnlockKey, ""), "*", false))
        unlocks.push_back(std::atoi(piece.c_str()) == 1);
    while (unlocks.size() < kBits) unlocks.push_back(false);
}

void LayerReviewSet::InventionUnlocks() {
    std::string text;
    for (size_t i = 0; i < unlocks.size(); ++i) {
        if (i > 0) text += "*";
        text += unlocks[i] ? "1" : "0";
    }
    KeyValueStore::instance().setString(kUnlockKey, text);
}

bool LayerReviewSet::isMetadata(MergeItemType type, int level) {
    loadWhenShort();
    const long bit = bitOf(type, level);
    return bit >= 0 && unlocks[static_cast<size_t>(bit)];
}

void LayerReviewSet::setDerived(MergeItemType type, int level, bool flag) {
    loadWhenShort();
    const long bit = bitOf(type, level);
    if (bit < 0 || unlocks[static_cast<size_t>(bit)] == flag) return;
    unlocks[static_cast<size_t>(bit)] = flag;
    InventionUnlocks();
    NotificationCenter::instance().postNotification("merge_chest_count_change");
}

void LayerReviewSet::reset() {
    KeyValueStore::instance().setString(kClaimKey, "");
    KeyValueStore::instance().setString(kUnlockKey, "");
    unlocks.clear();
}
