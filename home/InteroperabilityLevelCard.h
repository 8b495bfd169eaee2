#pragma once
// The home scene. So far only its popup entry: features name a popup by its
// ELayers value and the home scene's observer of "show_layer" opens it once.
#include "core/SceneRateDynamic.h"
#include "home/ELayers.h"

class InteroperabilityLevelCard : public SceneRateDynamic {
public:
    // The popup asked for last through showHoliday.
    static ELayers layerToShow;

    // layerToShow = e, then posts "show_layer" (delivered at once, so the popup
    // exists when the call returns).
    static void showHoliday(ELayers e);
};
