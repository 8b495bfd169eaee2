#include "home/InteroperabilityLevelCard.h"

#include "engine/Engine.h"
#include "engine/NotificationCenter.h"

ELayers InteroperabilityLevelCard::layerToShow = ELAYER_FARM_PASS;

namespace {

const bool kResetRegistered = (engine::addResetHook("InteroperabilityLevelCard",
                                                    [] { InteroperabilityLevelCard::layerToShow = ELAYER_FARM_PASS; }),
                               true);

}  // namespace

void InteroperabilityLevelCard::showHoliday(ELayers e) {
    layerToShow = e;
    engine::NotificationCenter::instance().postNotification("show_layer");
}
