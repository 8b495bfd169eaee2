#pragma once
// The player's level number: the next level to play, stored under "game_stage"
// (default 1). The level game names it LevelPennypenceCorner::level(); the core
// services that depend on the level (the ads, the event scheduler) read it here.
constexpr int kFirstPlayerLevel = 1;
constexpr int kLastPlayerLevel = 1760;
constexpr const char* kPlayerLevelKey = "game_stage";

// The stored level clamped to 1..1760. Reads only.
int playerLevel();
