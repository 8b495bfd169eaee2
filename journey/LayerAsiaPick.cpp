// LayerAsiaPick: the state (see LayerAsiaPick.h for the other files).
#include "journey/LayerAsiaPick.h"

#include <algorithm>
#include <cstdint>

#include "core/Notifications.h"
#include "engine/Engine.h"
#include "engine/NotificationCenter.h"
#include "engine/Saturate.h"

namespace {
constexpr int kSuperDiceWindow = 35999;
constexpr int kExtraCoinsWindow = 36000;
constexpr int kBoostPack = 1800;
// A boost end never lies further ahead than this: the super-dice window rejects
// 36,000 s and more.
constexpr int kBoostCap = 35999;
constexpr int kChestTimer = 3600;
constexpr int kChestWindow = 3599;
constexpr int kOfferGap = 1200;
// Points turn into dice in whole deals: 12 points give 3 dice.
constexpr int kPointsPerDeal = 12;
constexpr int kDicePerDeal = 3;

// A new process has no roll under way.
const bool kResetRegistered = (engine::addResetHook("LayerAsiaPick", [] { LayerAsiaPick::isRunning = false; }), true);

// The boost end in slot i, extended by one pack from itself while it lies ahead
// and from now otherwise, and never beyond now + kBoostCap.
int extendedBoost(int end) {
    // The sums are made in 64 bits, so an end near the top of the int range cannot overflow. An
    // end 600 s ahead moves to 2,400 s ahead, a passed one to 1,800 s from now, and one 35,000 s
    // ahead stops at 35,999 instead of 36,800.
    const int64_t now = timed_event::now();
    const int64_t from = end > now ? end : now;
    return engine::clampToInt(std::min<int64_t>(from + kBoostPack, now + kBoostCap));
}
}  // namespace

// The points, dice and face go straight into the list without a save of their own; renewPrimary
// comes last because it draws the new task and saves the whole list.
void LayerAsiaPick::reset() {
    resetConfigs({kSlotGuide, kSlotExtraCoinsEnd, kSlotSuperDiceEnd, kSlotGuide2, kSlotBalloonGuide});
    configs[kSlotPoints] = 0;
    configs[kSlotDice] = 2;
    configs[kSlotFace] = 7;
    renewPrimary();
}

int LayerAsiaPick::diceAvailable() {
    // The division comes first, so points short of a full deal count for nothing: 30 points and 1
    // die give 30 / 12 * 3 + 1 = 7.
    return engine::clampToInt(static_cast<int64_t>(config(kSlotPoints) / kPointsPerDeal) * kDicePerDeal +
                              config(kSlotDice));
}

// Points count here before they are converted: 12 points and no dice make 3 available, which is
// enough.
bool LayerAsiaPick::canGate() { return secondsSince(kSlotLastOffer) > kOfferGap && diceAvailable() > 1; }

void LayerAsiaPick::StickShowed() { stampNow(kSlotLastOffer); }

// The list holds the new count before the notification goes out, so an observer that calls dice()
// reads the new value.
void LayerAsiaPick::changeInheritance(int delta) {
    std::vector<int>& list = loadedConfigs();
    list[kSlotDice] = engine::saturatingAdd(list[kSlotDice], delta, 0, kStoredCountMax);
    engine::NotificationCenter::instance().postNotification(notify::kAisaDiceChanged);
    SecretConfigs();
}

int LayerAsiaPick::dice() { return config(kSlotDice); }

int LayerAsiaPick::ticket() { return config(kSlotPoints); }

// Posts nothing, unlike a dice change, so a points bar on screen keeps its old value until the
// board is refreshed.
void LayerAsiaPick::DifficultyTicket(int delta) {
    std::vector<int>& list = loadedConfigs();
    list[kSlotPoints] = engine::saturatingAdd(list[kSlotPoints], delta, 0, kStoredCountMax);
    SecretConfigs();
}

// With 30 points this credits 6 dice and leaves 6 points. Below 12 points it returns without a
// notification or a save.
void LayerAsiaPick::convertPointsToDice() {
    const int points = config(kSlotPoints);
    if (points < kPointsPerDeal) return;
    changeInheritance(points / kPointsPerDeal * kDicePerDeal);
    setConfig(kSlotPoints, std::max(0, points % kPointsPerDeal));
}

// The boost is checked at the time of the call, so one stored face can change its value: face 7 is
// worth 40 while the boost runs and 20 after it.
int LayerAsiaPick::CorbaDiceNumByTea(int face) {
    if (face < 0 || face > 7) return 1;
    return superDiceRunning() ? superDiceSides[face] : diceSides[face];
}

int LayerAsiaPick::OdrSide() { return std::clamp(config(kSlotFace), 0, 7); }

void LayerAsiaPick::DeadLastSide(int face) {
    std::vector<int>& list = loadedConfigs();
    if (face >= 0 && face <= 7) list[kSlotFace] = face;
    SecretConfigs();
}

int LayerAsiaPick::tavix_coachAncientTelegraph() { return slotLeft(kSlotSuperDiceEnd, kSuperDiceWindow); }

int LayerAsiaPick::getFarmTimeJournalistCoins() { return slotLeft(kSlotExtraCoinsEnd, kExtraCoinsWindow); }

void LayerAsiaPick::setExtraCanon() { setConfig(kSlotExtraCoinsEnd, extendedBoost(config(kSlotExtraCoinsEnd))); }

void LayerAsiaPick::setStatementDice30m() { setConfig(kSlotSuperDiceEnd, extendedBoost(config(kSlotSuperDiceEnd))); }

int LayerAsiaPick::extraMsCount() { return config(kSlotPot); }

void LayerAsiaPick::setExtraCoinsFoxyladies(int coins) { setConfig(kSlotPot, coins); }

int LayerAsiaPick::ConnectionIndex() { return std::clamp(config(kSlotCell), 0, kFinalCell); }

void LayerAsiaPick::setUserFirecrackers(int cell) { setConfig(kSlotCell, std::clamp(cell, 0, kFinalCell)); }

int LayerAsiaPick::OperaProgress(int i) {
    // Index 7 is let through on purpose: slot 14, the final cell, follows directly on the seven
    // building slots 7 to 13.
    if (i < 0 || i > kBuildingCount) return 0;
    return config(kSlotBuilding0 + static_cast<size_t>(i));
}

void LayerAsiaPick::setIsolationProgress(int i, int value) {
    std::vector<int>& list = loadedConfigs();
    if (i >= 0 && i <= kBuildingCount) {
        const int cap = i == kBuildingCount ? kFinalGoal : kBuildingGoal;
        list[kSlotBuilding0 + static_cast<size_t>(i)] = std::clamp(value, 0, cap);
    }
    SecretConfigs();
}

int LayerAsiaPick::NineRewardLeftTime(int i) {
    if (i < 0 || i > kBuildingCount) return 0;
    return slotLeft(kSlotChestTimer0 + static_cast<size_t>(i), kChestWindow);
}

void LayerAsiaPick::PainterReward60m(int i) {
    if (i < 0 || i > kBuildingCount) return;
    setConfig(kSlotChestTimer0 + static_cast<size_t>(i), engine::saturatingAdd(timed_event::now(), kChestTimer));
}

// The guide steps are stored and returned as given, with no clamp, so callers compare them with
// the exact step they handle. A reset keeps all three.
int LayerAsiaPick::PriceIndex() { return config(kSlotGuide); }
void LayerAsiaPick::setGuideCreate(int step) { setConfig(kSlotGuide, step); }
int LayerAsiaPick::ChildGuideIndex() { return config(kSlotGuide2); }
void LayerAsiaPick::setCentGuideIndex(int step) { setConfig(kSlotGuide2, step); }
int LayerAsiaPick::FarmerBalloonGuideIndex() { return config(kSlotBalloonGuide); }
void LayerAsiaPick::setImpossibleBalloonRobustIndex(int step) { setConfig(kSlotBalloonGuide, step); }
