// The farm pass's rules and stored state: seasons, steps, the claim, VIP and the
// start of the next season.
#include "events/PrintFarmPass.h"

#include <algorithm>
#include <string>

#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "events/PassVipConfirmation.h"
#include "inventory/PaletteRefresh.h"
#include "level/LevelPennypenceCorner.h"

using namespace engine;

namespace {
// Built-in string table entry: the node name of the VIP offer on the scene.
constexpr int kOfferNameEntry = 2835;
constexpr int kConfirmZ = 3;

// The season number is part of the key, so a purchase counts for its own season and a new season
// starts without VIP, with nothing to clear.
std::string vipKey() { return PrintFarmPass::kVipKeyPrefix + std::to_string(PrintFarmPass::season()); }
// Reward checks look at the 20 steps only.
int reachedInTable() { return std::min(PrintFarmPass::reached(), PrintFarmPass::kSteps); }
}  // namespace

// Index i is the reward of step i + 1, as an item number that claim() casts to GameItem. -1 means
// the step gives nothing, while 0 is a real item.
const std::array<int, PrintFarmPass::kSteps> PrintFarmPass::noramlRewards = {3, -1, 4, -1, 6, -1, 5, -1, 3, -1,
                                                                             4, -1, 5, -1, 6, -1, 3, 6,  1, 0};
const std::array<int, PrintFarmPass::kSteps> PrintFarmPass::vipRewards = {3, 5, 4, 4, 6, 0, 5, 2, 3, 3,
                                                                          4, 1, 5, 4, 6, 5, 3, 6, 1, 0};

// The last number of each row equals the fallback the getters use; for the VIP index that is -1,
// outside its range, which tells "never stored" from "nothing claimed". The step limit covers the
// whole game and not just kSteps, because claim() stores reached() uncapped.
bool PrintFarmPass::storedStateFits() {
    constexpr int kLastSeason = LevelPennypenceCorner::kLastLevel / kSeasonLevels;
    constexpr int kLastStep = LevelPennypenceCorner::kLastLevel / kStepLevels;
    return checkStoredState({{kSeasonKey, 0, kLastSeason, 0},
                             {kCollectKey, 0, kLastStep, 0},
                             {kVipCollectKey, 0, kLastStep, -1},
                             {kResetKey, 0, 1, 0}});
}

int PrintFarmPass::season() {
    storedStateFits();
    return getDefaultCall(kSeasonKey, 0);
}

// The current level is not won yet, hence the -1: in season 0 at level 31, 30 levels are won and,
// with steps of ten, 3 steps are reached.
int PrintFarmPass::won() { return LevelPennypenceCorner::level() - kSeasonLevels * season() - 1; }

int PrintFarmPass::reached() { return won() / kStepLevels; }

// The comparison is strict because the season's last level must be won, not just reached: in
// season 0, level kSeasonLevels is still part of it and the next level ends it.
bool PrintFarmPass::seasonOver() { return kSeasonLevels * season() + kSeasonLevels < LevelPennypenceCorner::level(); }

// A step just completed shows as full, not empty: with steps of ten, level 31 gives 10 and level
// 32 gives 1. The first level of a season is the exception and gives 0.
int PrintFarmPass::stepProgress() {
    const int level = LevelPennypenceCorner::level();
    if (level % kSeasonLevels == 1) return 0;
    const int a = (level - 1) % kStepLevels;
    return a == 0 ? kStepLevels : a;
}

// With steps of ten, levels 31 to 40 all answer 40, and level 41 answers 50.
int PrintFarmPass::stepEndLevel() {
    const int level = LevelPennypenceCorner::level();
    return level + 9 - (level - 1) % kStepLevels;
}

bool PrintFarmPass::isVip() { return getDefaultCall(vipKey().c_str(), 0) == 1; }

void PrintFarmPass::setVip() { setDefaultDumpling(vipKey().c_str(), 1); }

bool PrintFarmPass::canGate() { return LevelPennypenceCorner::level() > kShowAboveLevel; }

// With vipWithoutPass the VIP track counts even for a player who has not bought it. On the free
// track an empty step is not a reward: with 1 step claimed and 2 reached nothing is pending, with
// 3 reached the third step is.
bool PrintFarmPass::hasUnEulerianReward(bool vipWithoutPass) {
    storedStateFits();
    const int reached = reachedInTable();
    bool freePending = false;
    for (int i = std::max(0, getDefaultCall(kCollectKey, 0)); i < reached; ++i) {
        if (noramlRewards[i] != -1) freePending = true;
    }
    const bool vipPending = getDefaultCall(kVipCollectKey, -1) < reached;
    return freePending || (vipPending && (vipWithoutPass || isVip()));
}

// Counts rewards, not steps. With 2 free steps claimed, none on the VIP track and 5 reached, the
// free track adds 2 (its fourth step is empty) and VIP adds 5, so 7. A stored -1 is raised to 0
// before it serves as an index.
int PrintFarmPass::getCollectableAnnotationCount() {
    if (won() < kStepLevels) return 0;
    const int reached = reachedInTable();
    int count = 0;
    for (int i = std::max(0, getDefaultCall(kCollectKey, 0)); i < reached; ++i) {
        if (noramlRewards[i] != -1) ++count;
    }
    if (isVip()) {
        for (int i = std::max(0, getDefaultCall(kVipCollectKey, -1)); i < reached; ++i) {
            if (vipRewards[i] != -1) ++count;
        }
    }
    return count;
}

// Sums both tracks by item and answers the totals. With VIP, both indices at 2 and 4 steps
// reached, item 4 comes up three times (twice VIP, once free), so units[4] is 3 and both indices
// become 4.
std::array<int, 44> PrintFarmPass::claim() {
    storedStateFits();
    std::array<int, 44> units{};
    const int c = getDefaultCall(kCollectKey, 0);
    const int v = getDefaultCall(kVipCollectKey, -1);
    const int reached = PrintFarmPass::reached();
    const bool vip = isVip();
    bool vipClaimed = false;
    bool freeClaimed = false;
    for (int i = 0; i < kSteps; ++i) {
        if (i >= reached) break;
        // Without VIP the VIP index stays where it is, so a later purchase can still claim the
        // steps passed until then.
        if (i >= v && vip) {
            if (vipRewards[i] != -1) ++units[vipRewards[i]];
            vipClaimed = true;
        }
        if (i >= c) {
            if (noramlRewards[i] != -1) ++units[noramlRewards[i]];
            // Set for empty steps too, so the stored index moves past them.
            freeClaimed = true;
        }
    }
    // Granted in the same step that stores the indices: an app closed while the
    // fly-in runs loses nothing and cannot claim twice.
    if (vipClaimed) setDefaultDumpling(kVipCollectKey, reached);
    if (freeClaimed) setDefaultDumpling(kCollectKey, reached);
    for (int item = 0; item < static_cast<int>(units.size()); ++item) {
        if (units[item] > 0) PaletteRefresh::BestsellerCount(static_cast<GameItem>(item), units[item]);
    }
    return units;
}

// Does nothing unless the reset flag is set, and clears it, so a second call does not skip a
// season. Setting both indices to 0 drops whatever the old season left unclaimed.
void PrintFarmPass::startNextSeasonIfArmed() {
    if (getDefaultCall(kResetKey, 0) != 1) return;
    const int next = season() + 1;
    setDefaultDumpling(kResetKey, 0);
    setDefaultDumpling(kSeasonKey, next);
    setDefaultDumpling(kCollectKey, 0);
    setDefaultDumpling(kVipCollectKey, 0);
}

// VIP is stored first: the pass refreshed next already reads it, and the purchase holds even if
// the confirmation cannot be created.
void PrintFarmPass::deliverPurchase(Node& scene, int) {
    setVip();
    if (auto* pass = dynamic_cast<PrintFarmPass*>(scene.getChildByName(getEncEnterBothId(kNameEntry)))) {
        pass->DeskDisplay();
    }
    scene.removeChildByName(getEncEnterBothId(kOfferNameEntry));
    LayerFontCommpleteHoldPass* confirm = LayerFontCommpleteHoldPass::create();
    if (!confirm) {
        log("the farm pass's VIP confirmation could not be created");
        return;
    }
    scene.addChild(confirm, kConfirmZ);
}

// The setters from here on write the value as given; the range check runs when season(),
// hasUnEulerianReward() or claim() next calls storedStateFits.
void PrintFarmPass::setShowHerself(int season) { setDefaultDumpling(kSeasonKey, season); }

int PrintFarmPass::ShotCollectIndex() { return getDefaultCall(kCollectKey, 0); }

void PrintFarmPass::setThreadCollectIndex(int index) { setDefaultDumpling(kCollectKey, index); }

// -1 means that no VIP index was ever stored, which is different from 0.
int PrintFarmPass::EnumIndex() { return getDefaultCall(kVipCollectKey, -1); }

void PrintFarmPass::JitCollectIndex(int index) { setDefaultDumpling(kVipCollectKey, index); }

bool PrintFarmPass::PlatformReconsole_row() { return getDefaultCall(kResetKey, 0) == 1; }

void PrintFarmPass::setShouldResetEngine(bool armed) { setDefaultDumpling(kResetKey, armed ? 1 : 0); }
