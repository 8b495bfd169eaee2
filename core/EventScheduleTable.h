#pragma once
// The scheduler's table: one row per live event, in the order of the rotation
// slots (slot 0 the tournament, slot 1 the treasure wheel sale, slots 2..7 types
// 1..6, slots 8..14 types 8..14). The same order is the order in which the running
// events are collected. A row is built from its event's class: the end key, the
// window (the duration of a start), the time left and the window start are the
// class's own (Event::kEndKey, Event::kWindow, TimedEvent); the level, cooldown and
// reset are the scheduler's.
#include <vector>

#include "core/EActivitiesType.h"

struct EventScheduleRow {
    EActivitiesType type;
    // The double end time on the game clock; written by the start.
    const char* endKey;
    int minLevel;
    // The event's window, Event::kWindow.
    int duration;
    int cooldown;
    // Seconds left while the event runs, -1 otherwise.
    int (*leftTime)();
    // Starts the event's window: the new end into the class's cached endTime and,
    // as a double, under endKey.
    void (*startWindow)(int end);
    // The event's reset on start; null when it has none.
    void (*reset)();
    // The tournament's own start test, which replaces the level, cooldown, limit
    // and counter rules (its row's level and times are not used); null for every
    // other event.
    bool (*ownStartTest)();
};

// The fifteen rows in slot order.
const std::vector<EventScheduleRow>& eventScheduleRows();
// The row of type t; null for a value outside 0..14.
const EventScheduleRow* eventScheduleRow(EActivitiesType t);
