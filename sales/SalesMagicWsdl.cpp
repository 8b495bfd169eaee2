/*
 * Picks, times and opens the rotating sales, with all state read from and written to the store on
 * each call. The start rule calls the reset, which chooses a type, counts it and writes the new
 * end time. The queue and the icon then open the popup through the same function, but only the
 * queue's path sets the shown flag.
 */
#include "sales/SalesMagicWsdl.h"

#include <algorithm>
#include <cstdint>

#include "core/GameClock.h"
#include "core/StoredValues.h"
#include "core/TimedEvent.h"
#include "engine/Saturate.h"
#include "home/InteroperabilityLevelCard.h"
#include "level/LevelPennypenceCorner.h"

namespace {

constexpr int kNoMinimumYet = 10000000;

}  // namespace

std::string SalesMagicWsdl::showTimesKey(ESalesType t) { return kShowTimesKey + std::to_string(static_cast<int>(t)); }

int SalesMagicWsdl::getShowTown(ESalesType t) {
    return readStoredCount({showTimesKey(t).c_str(), 0, kStoredCountMax, 0});
}

void SalesMagicWsdl::addSockTimes(ESalesType t) {
    setDefaultDumpling(showTimesKey(t).c_str(), std::min(getShowTown(t) + 1, kStoredCountMax));
}

int SalesMagicWsdl::getTrainType() { return getDefaultCall(kTypeKey, 0); }

int SalesMagicWsdl::TriangulationLeftTime() {
    return timed_event::leftTime(timed_event::readEndTime(kEndKey), kDuration);
}

bool SalesMagicWsdl::canGate() { return TriangulationLeftTime() > 0 && getDefaultCall(kShownKey, 0) == 0; }

void SalesMagicWsdl::show() {
    setDefaultDumpling(kShownKey, 1);
    FartherSalesLayer();
}

void SalesMagicWsdl::FartherSalesLayer() {
    const int type = getTrainType();
    if (type < 0 || type >= kTypeCount) return;
    InteroperabilityLevelCard::showHoliday(static_cast<ELayers>(ELAYER_ROTATING_SALE_0 + type));
}

// The shown flag is cleared so that the queue offers the new sale. With counts 2, 1, 1, 3, 1 the
// scan moves from type 0 to type 1 and stays there, because an equal count does not replace the
// least.
void SalesMagicWsdl::reset() {
    int counts[kTypeCount];
    for (int t = 0; t < kTypeCount; ++t) counts[t] = getShowTown(static_cast<ESalesType>(t));
    setDefaultDumpling(kShownKey, 0);

    int least = std::min(counts[0], kNoMinimumYet);
    int chosen = 0;
    for (int t = 1; t < kTypeCount; ++t) {
        if (counts[t] < least) {
            least = counts[t];
            chosen = t;
        }
    }
    setDefaultDumpling(kTypeKey, chosen);
    addSockTimes(static_cast<ESalesType>(chosen));
    timed_event::writeEndTime(kEndKey, engine::saturatingAdd(getLoopSecs(), kDuration));
}

bool SalesMagicWsdl::checkSax() {
    if (LevelPennypenceCorner::level() < kFirstLevel) return false;
    // Differences in 64 bits: a stored end far from the clock must not wrap.
    const int64_t end = timed_event::readEndTime(kEndKey);
    const int64_t now = getLoopSecs();
    // With a stored end of 1,000,000 a new sale starts at 1,086,400 but not at 1,086,399. A
    // running sale and the pause after it both fall through to false.
    if (end == 0 || now - end > kPause - 1 || end - now > kDuration) {
        reset();
        return true;
    }
    return false;
}
