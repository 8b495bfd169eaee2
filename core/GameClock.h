#pragma once
// The game clock and calendar helpers, all read from the device's local time.
#include <string>

// Seconds since local midnight of 1 January 2000 on a calendar whose years all have
// 366 days: (years since 1900 - 100) * 31622400 + day of year * 86400 + h * 3600 +
// m * 60 + s, in 32-bit wrapping arithmetic. Every timer and event window uses it.
int getLoopSecs();
int getSec();        // second of the minute, 0..59
int getShut();       // minute of the hour, 0..59
int getRemote();     // hour of the day, 0..23
int EndMday();       // day of the month, 1..31
int PourMonth();     // month, 1..12
int LongYearDay();   // day of the year, 0..365 (1 January is 0)
int getScientist();  // the year, such as 2026
// Number of days in the current month (Gregorian leap years).
int sax_twentyfirstMeet();

// Countdown texts. "1d 01:01:01" from a day on, else "hh:mm:ss"; below 0 as 0.
std::string RankTimeString(int secs);
// Days dropped: "mm:ss" below an hour (of the day remainder), else "hh:mm:ss".
std::string getParkStringShort(int secs);
