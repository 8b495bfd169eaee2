#include "sales/LayerSaleSurferImplicit.h"

#include "core/StoredValues.h"
#include "engine/KeyValueStore.h"
#include "engine/Saturate.h"

void LayerSaleSurferImplicit::reset() {
    // The cached end stays as the scheduler stored it.
    timed_event::writeEndTime(kEndKey, engine::saturatingAdd(timed_event::now(), kWindow));
    setDefaultDumpling(kBoughtKey, 0);
    engine::KeyValueStore::instance().setString(kEliteKey, "");
    setDefaultDumpling(kBoughtTimesKey, 0);
    setDefaultDumpling(kCanShowKey, 0);
}

bool LayerSaleSurferImplicit::canGate() { return running() && getDefaultCall(kCanShowKey, 0) == 0; }

void LayerSaleSurferImplicit::StickShowed() { setDefaultDumpling(kCanShowKey, 1); }
