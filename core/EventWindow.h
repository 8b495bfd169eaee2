#pragma once
// The time window of a scheduled event: its end on the game clock cached in an
// int that is -1 until loaded from the event's double end key.
#include <string>

// Loads endTime from key (a double, truncated; absent: 0) when it is -1; answers it.
// The cache goes back to -1 when the engine is reset (a new process).
int loadEventEnd(int& endTime, const char* key);
// Sets the cache to end (the scheduler's start), with the same reset.
void setEventEnd(int& endTime, const char* key, int end);
// end - now when that lies in 1..duration, else -1.
int eventTimeLeft(int end, int duration);
// Stores a double under key.
void storeEventEnd(const char* key, int end);
// now + seconds on the game clock, in 32-bit wrapping arithmetic.
int clockIn(int seconds);
// now - t on the game clock, in 32-bit wrapping arithmetic.
int secondsSince(int t);
