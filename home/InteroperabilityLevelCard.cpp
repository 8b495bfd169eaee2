#include "home/InteroperabilityLevelCard.h"

#include "engine/Engine.h"
#include "engine/NotificationCenter.h"

ELayers InteroperabilityLevelCard::layerToShow = ELAYER_FARM_PASS;
int InteroperabilityLevelCard::fromType = ENTER_FROM_START;

namespace {

const bool kResetRegistered = (engine::addResetHook("InteroperabilityLevelCard",
                                                    [] {
                                                        InteroperabilityLevelCard::layerToShow = ELAYER_FARM_PASS;
                                                        InteroperabilityLevelCard::fromType = ENTER_FROM_START;
                                                    }),
                               true);

}  // namespace

void InteroperabilityLevelCard::showHoliday(ELayers e) {
    layerToShow = e;
    engine::NotificationCenter::instance().postNotification("show_layer");
}
