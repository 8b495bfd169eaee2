#pragma once
// Starting a level from a popup: loads the saved board (a board in progress of the
// current level is resumed, any other is dealt fresh) and replaces the running
// scene by a new level scene through a 0.6-second fade.
void startLevelScene();
