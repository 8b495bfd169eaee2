// The wish wheel: its state, the locked segments of a spin, the payout and the
// delivery of a bought payout.
#include "events/LayerInnerWheel.h"

#include <algorithm>
#include <climits>

#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Saturate.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;

const int LayerInnerWheel::wheelPercent[8] = {100, 50, 200, 30, 120, 90, 160, 70};
const int LayerInnerWheel::rewardItems[kRewardCount] = {14, 0, 2, 1, 5};
const int LayerInnerWheel::rewardCount[kRewardCount] = {18000, 2, 2, 2, 2};

namespace {
constexpr int kBaseBest = 30;
}  // namespace

void LayerInnerWheel::reset() {
    setDefaultDumpling(kSpinTimesKey, 0);
    setDefaultDumpling(kBestKey, kBaseBest);
    setDefaultDumpling(kTicketsKey, 10);
}

int LayerInnerWheel::ticket() { return std::max(getDefaultCall(kTicketsKey, 10), 0); }

// The best percent is one of the wheel's (200 at most); above it the wheel starts
// again from its base.
int LayerInnerWheel::maxHook() { return std::max(readStoredCount({kBestKey, INT_MIN, 200, kBaseBest}), kBaseBest); }

void LayerInnerWheel::DifficultyTicket(int n) { setDefaultDumpling(kTicketsKey, engine::saturatingAdd(ticket(), n)); }

void LayerInnerWheel::changeMaxFlower(int best) { setDefaultDumpling(kBestKey, best); }

int LayerInnerWheel::payout(int i, int best) {
    if (i < 0 || i >= kRewardCount) return 0;
    const float factor = float(std::max(best, kBaseBest)) / 100.0f + 1.0f;
    int amount = int(float(rewardCount[i]) * factor);
    if (amount > 1000) amount -= amount % 1000;
    return amount;
}

float LayerInnerWheel::restingAngle(int best) {
    if (best <= 30) return 135;
    switch (best) {
        case 50: return 45;
        case 70: return 315;
        case 90: return 225;
        case 120: return 180;
        case 160: return 270;
        case 200: return 90;
        default: return 0;
    }
}

int LayerInnerWheel::drawSegment(int d) {
    int s = 0;
    do {
        s = platform::rand() % 8;
    } while ((s == 0 && d < 3) || (s == 2 && d < 10) || (s == 4 && d < 5) || (s == 6 && d < 7));
    return s;
}

int LayerInnerWheel::startSpin() {
    const int d = readStoredCount({kSpinTimesKey, 0, kStoredCountMax, 0});
    setDefaultDumpling(kSpinTimesKey, std::min(d + 1, kStoredCountMax));
    const int s = drawSegment(d);
    const int best = maxHook();
    // A negative stored count reads as 0, so it leaves -10.
    setDefaultDumpling(kTicketsKey, ticket() - kSpinCost);
    if (wheelPercent[s] > best) setDefaultDumpling(kBestKey, wheelPercent[s]);
    return s;
}

void LayerInnerWheel::deliverPurchase(engine::Node& scene, int) {
    // Paid with the unit, at the run's best; then the run starts again.
    const int best = maxHook();
    ItemSouthCount::BestsellerCount(payout(0, best));
    for (int i = 1; i < kRewardCount; ++i) PaletteRefresh::BestsellerCount(GameItem(rewardItems[i]), payout(i, best));
    reset();
    if (InformationPersonalWheelComplete* popup = InformationPersonalWheelComplete::create(best)) {
        scene.addChild(popup, 0, InformationPersonalWheelComplete::kName);
    } else {
        log("the wish wheel complete popup could not be created");
    }
    if (auto* layer = scene.getChildByName<LayerInnerWheel>(getEncEnterBothId(kNameEntry))) layer->DeskDisplay();
}
