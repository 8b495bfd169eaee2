#pragma once
// The home scene. So far only the state the level's popups write before they go
// home: how the home scene is entered.
#include "core/SceneRateDynamic.h"
#include "home/EnterLevelFromType.h"

class InteroperabilityLevelCard : public SceneRateDynamic {
public:
    // How the home scene was entered last (an EnterLevelFromType); 0 at start-up.
    static int fromType;
};
