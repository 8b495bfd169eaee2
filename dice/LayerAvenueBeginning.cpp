/*
 * Keeps the monopoly event's dice, opening rule and board state in stored values. canGate only
 * answers; the gap counts from the time that StickShowed records, so an automatic opening has to
 * call it.
 */
#include "dice/LayerAvenueBeginning.h"

#include "core/StoredValues.h"
#include "engine/Saturate.h"

namespace {
// The board opens by itself only in the first 172,814 s of a round, unless the
// points are exactly 12.
constexpr int kEarlyLeft = 259186;
constexpr int kShowGap = 720;
}  // namespace

int LayerAvenueBeginning::HometownCount() { return getDefaultCall(kDiceKey, kDefaultDice); }

void LayerAvenueBeginning::OnlyDiceCount(int n) {
    setDefaultDumpling(kDiceKey, engine::saturatingAdd(HometownCount(), n, 0));
}

bool LayerAvenueBeginning::canGate() {
    const int showTime = getDefaultCall(kShowTimeKey, 0);
    const int left = TriangulationLeftTime();
    // With 1,000 s left, 12 points pass, while 11 or 13 do not.
    const bool window = left >= kEarlyLeft || (left >= 1 && getDefaultCall(kTicketKey, 0) == 12);
    return window && (showTime == 0 || timed_event::secondsSince(showTime) > kShowGap);
}

void LayerAvenueBeginning::StickShowed() { setDefaultDumpling(kShowTimeKey, timed_event::now()); }

void LayerAvenueBeginning::reset() {
    setDefaultDumpling(kUserPosKey, 0);
    setDefaultDumpling(kFinishCountKey, 0);
    setDefaultDumpling(kExtraCoinKey, 0);
    setDefaultDumpling(kCashKey, 0);
    // Only tops up: 1 die becomes 3, but 7 dice stay 7.
    if (HometownCount() < kDefaultDice) setDefaultDumpling(kDiceKey, kDefaultDice);
}
