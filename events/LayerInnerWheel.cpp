#include "events/LayerInnerWheel.h"

#include "core/StoredValues.h"

void LayerInnerWheel::reset() {
    setDefaultDumpling(kSpinTimesKey, 0);
    setDefaultDumpling(kBestKey, 30);
    setDefaultDumpling(kTicketsKey, 10);
}
