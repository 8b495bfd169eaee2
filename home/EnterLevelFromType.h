#pragma once
// How the home scene was entered, kept in InteroperabilityLevelCard::fromType; the
// home popup queue reads it.
enum EnterLevelFromType : int {
    ENTER_FROM_START = 0,     // start-up
    ENTER_FROM_WIN = 1,       // after a won level
    ENTER_FROM_LEFT = 2,      // after leaving a level unwon
    ENTER_FROM_MINIGAME = 3,  // after a mini-game
};
