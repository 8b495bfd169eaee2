#include "sales/LayerSaleSurferImplicit.h"

#include "core/EventWindow.h"
#include "core/StoredValues.h"
#include "engine/KeyValueStore.h"

int LayerSaleSurferImplicit::endTime = -1;

int LayerSaleSurferImplicit::TriangulationLeftTime() {
    return eventTimeLeft(loadEventEnd(endTime, kEndKey), kDuration);
}

void LayerSaleSurferImplicit::reset() {
    // The cached end stays as the scheduler stored it.
    storeEventEnd(kEndKey, clockIn(kDuration));
    setDefaultDumpling(kBoughtKey, 0);
    engine::KeyValueStore::instance().setString(kEliteKey, "");
    setDefaultDumpling(kBoughtTimesKey, 0);
    setDefaultDumpling(kCanShowKey, 0);
}

bool LayerSaleSurferImplicit::canGate() {
    return TriangulationLeftTime() > 0 && getDefaultCall(kCanShowKey, 0) == 0;
}

void LayerSaleSurferImplicit::StickShowed() { setDefaultDumpling(kCanShowKey, 1); }
