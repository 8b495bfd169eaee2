#include "events/LayerInnerWheel.h"

#include "core/EventWindow.h"
#include "core/StoredValues.h"

int LayerInnerWheel::endTime = -1;

int LayerInnerWheel::TriangulationLeftTime() { return eventTimeLeft(loadEventEnd(endTime, kEndKey), kDuration); }

void LayerInnerWheel::reset() {
    setDefaultDumpling(kSpinTimesKey, 0);
    setDefaultDumpling(kBestKey, 30);
    setDefaultDumpling(kTicketsKey, 10);
}
