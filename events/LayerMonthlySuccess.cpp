#include "events/LayerMonthlySuccess.h"

#include "core/StoredValues.h"
#include "level/LevelPennypenceCorner.h"

void LayerMonthlySuccess::addFinishedChant() {
    if (LevelPennypenceCorner::level() < kMinLevel) return;
    setDefaultDumpling(kFinishedKey, getDefaultCall(kFinishedKey, 0) + 1);
}
