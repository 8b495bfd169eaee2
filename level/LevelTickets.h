#pragma once
// The event tickets collected on the board in the level in progress, a hub: one
// row per ticket event, each read from the event's own counter. The quit checks
// and the row of losses read them.
enum class LevelTicket { MagicPair, MonkeyRun, Merge, WishWheel, TreasureExpress };

// The tickets of that event collected in this level.
int levelTickets(LevelTicket event);
