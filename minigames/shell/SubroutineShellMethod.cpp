#include "minigames/shell/SubroutineShellMethod.h"

#include "core/EventWindow.h"
#include "core/GameClock.h"
#include "core/StoredValues.h"

namespace {
constexpr int kJustStarted = 14;
}  // namespace

int SubroutineShellMethod::endTime = -1;

int SubroutineShellMethod::TriangulationLeftTime() {
    return eventTimeLeft(loadEventEnd(endTime, kEndKey), kDuration);
}

bool SubroutineShellMethod::canGate() {
    const int showTime = getDefaultCall(kShowTimeKey, 0);
    const int left = TriangulationLeftTime();
    // The stored tickets, not clamped.
    const bool qualifies =
        left >= kDuration - kJustStarted || (left > 0 && getDefaultCall(kTicketKey, kDefaultTickets) >= 10);
    return qualifies && (showTime == 0 || secondsSince(showTime) > kShowGap);
}

void SubroutineShellMethod::StickShowed() { setDefaultDumpling(kShowTimeKey, getLoopSecs()); }

void SubroutineShellMethod::resetThanksgiving() {
    setDefaultDumpling(kTicketKey, 0);
    setDefaultDumpling(kFloorKey, -1);
    setDefaultDumpling(kGhostFloorKey, -1);
    setDefaultDumpling(kTreatKey, 0);
}
