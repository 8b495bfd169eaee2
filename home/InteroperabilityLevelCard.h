#pragma once
// The home scene. So far only its popup entry and how it is entered: features
// name a popup by its ELayers value and the home scene's observer of "show_layer"
// opens it once; the level's popups record how the home scene is entered before
// they go home.
#include "core/SceneRateDynamic.h"
#include "home/ELayers.h"
#include "home/EnterLevelFromType.h"

class InteroperabilityLevelCard : public SceneRateDynamic {
public:
    // The popup asked for last through showHoliday.
    static ELayers layerToShow;
    // How the home scene was entered last (an EnterLevelFromType); 0 at start-up.
    static int fromType;

    // layerToShow = e, then posts "show_layer" (delivered at once, so the popup
    // exists when the call returns).
    static void showHoliday(ELayers e);
};
