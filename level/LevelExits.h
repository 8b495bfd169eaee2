#pragma once
// Leaving a level for the home scene, a hub: the home scene learns how it is
// entered (InteroperabilityLevelCard::fromType), and "go_to_level" makes the level
// scene replace itself by the home scene (PreferBubbleGame::onToTerrific, defined
// in LevelExits.cpp).
enum class LevelExit { Won = 1, Left = 2 };

// Records how the home scene is entered, then posts "go_to_level".
void goHomeFromLevel(LevelExit how);
// Records it only (a level up to 5 starts the next one without the home scene).
void setHomeEntry(LevelExit how);
