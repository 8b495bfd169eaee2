#include "home/InteroperabilityLevelCard.h"

#include "engine/NotificationCenter.h"

ELayers InteroperabilityLevelCard::layerToShow = ELAYER_FARM_PASS;

void InteroperabilityLevelCard::showHoliday(ELayers e) {
    layerToShow = e;
    engine::NotificationCenter::instance().postNotification("show_layer");
}
