#pragma once
// Timed grants (unlimited boosters, double coins, unlimited lives) are given in
// minutes and kept in seconds.

// Minutes to seconds, saturating at the int range instead of overflowing.
int minutesToSeconds(int minutes);
