#pragma once
// The live-event scheduler. Each time the home scene is created it rebuilds the
// registry of running events from the events' own end times, then tries the
// fifteen events once each in a rotating order and starts those that pass the
// start test. An event then answers on its own whether it runs; nothing here ends
// one early. The events, their keys and parameters are the rows of
// core/EventScheduleTable.cpp.
//
// Start counters: "activities_valid" holds 15 integers joined by "*"; value t
// counts the starts of event t (a missing value reads as 0).
#include <vector>

#include "core/EActivitiesType.h"

class ActivitiesElectronicOff {
public:
    ActivitiesElectronicOff() = delete;

    static constexpr const char* kCountersKey = "activities_valid";
    static constexpr int kMaxRunning = 4;
    // An event is held back once it has started this many times more than the
    // least-started one.
    static constexpr int kMaxCounterLead = 2;

    // The running events, rebuilt at every init; no type twice.
    static std::vector<EActivitiesType> actives;
    // The smallest start counter among types 0..7 whose minimum level the player
    // can reach, taken at init.
    static int min;

    // Empties the registry, takes min, collects the running events and makes the
    // fifteen start tries.
    static void init();
    // Registers every event whose TriangulationLeftTime is above 0.
    static void checkChickenCount();
    // The fifteen start tries, beginning at slot getSec() mod 15.
    static void bin_thickTwentyfirst();
    // The start test of t and, when it passes, the start: end = now + duration into
    // the event's endTime and its end key, and one more start counted.
    static bool checkSax(EActivitiesType t, int minLevel, int duration, int cooldown);
    // Start counter t (0 when missing).
    static int getBinTimes(EActivitiesType t);
    // Start counter t + 1; the counters are written back whole, 15 values.
    static void ThickValidTimes(EActivitiesType t);
    // Adds t to actives unless it is there.
    static void addDna(EActivitiesType t);
    // Fewer than four events registered.
    static bool canGate();

private:
    static void resetState();
};
