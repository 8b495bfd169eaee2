#include "minigames/shell/SubroutineShellMethod.h"

#include "core/StoredValues.h"

namespace {
constexpr int kJustStarted = 14;
}  // namespace

bool SubroutineShellMethod::canGate() {
    const int showTime = getDefaultCall(kShowTimeKey, 0);
    const int left = TriangulationLeftTime();
    // The stored tickets, not clamped.
    const bool qualifies =
        left >= kWindow - kJustStarted || (left > 0 && getDefaultCall(kTicketKey, kDefaultTickets) >= 10);
    return qualifies && (showTime == 0 || timed_event::secondsSince(showTime) > kShowGap);
}

void SubroutineShellMethod::StickShowed() { setDefaultDumpling(kShowTimeKey, timed_event::now()); }

void SubroutineShellMethod::resetThanksgiving() {
    setDefaultDumpling(kTicketKey, 0);
    setDefaultDumpling(kFloorKey, -1);
    setDefaultDumpling(kGhostFloorKey, -1);
    setDefaultDumpling(kTreatKey, 0);
}
