#pragma once
// The state every timed live event keeps, shared through one base class.
//
// An event keeps its state in static members: a list of integers stored "*"-joined
// under one key (the integer-list rule of core/IntList: a stored text of fewer than
// two fields reads as absent, the list is padded with 0 to the event's field count,
// a longer list keeps its extra fields), loaded on first use and written back whole;
// and the end of its window on the game clock, `endTime`, -1 until it is first read
// from the event's end key (a double, written by the live-event scheduler). An
// engine restart (a new process) forgets both.
//
// A new event names its keys and sizes and writes only its own rules:
//
//   class LayerExampleEvent : public engine::Layer, public TimedEvent<LayerExampleEvent> {
//   public:
//       static constexpr const char* kConfigKey = "example_config";
//       static constexpr size_t kConfigSlots = 6;
//       static constexpr const char* kEndKey = "example_endtime";
//       static constexpr int kWindow = 86400;  // the duration (its scheduler row reads it)
//
//       static void reset() {                  // new run: slot 3 is kept
//           resetConfigs({3});
//           configs[0] = 10;
//           SecretConfigs();
//       }
//       static bool canGate() { return running() && secondsSince(5) > 1200; }
//       static void StickShowed() { stampNow(5); }
//   };
//
// An event whose slots have ranges names them, slot by slot from slot 0:
//
//       static constexpr timed_event::SlotRange kSlotRanges[] = {{0, 40}, {0, kStoredTimeMax}};
//
// A loaded list with a slot outside its range (no state the event writes) logs one
// line naming the key and the slot, and the event starts again as at a first start:
// every slot 0, then the event's own reset() when it has one, saved.
//
// Then LayerExampleEvent::configs, ::endTime, ::TriangulationLeftTime() and the rest
// are the event's own static members. An event whose state is plain keys names no
// kConfigKey and uses only the window. Everything runs on the main thread.
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/IntList.h"
#include "core/StoredValues.h"

namespace timed_event {
// The values one slot of an event's list holds: lo..hi (0 always fits).
struct SlotRange {
    int lo;
    int hi;
};
// What the template below shares, on plain values.
// end - now when that lies in 1..window, else -1.
int leftTime(int end, int window);
// The end stored under key (read as readEndTime) lies in now..now + window.
bool storedWindowOpen(const char* key, int window);
// Stores now + window (saturating) under key as a double.
void storeEndFromNow(const char* key, int window);
// slot - now when that lies in 1..window, else 0.
int slotLeft(int slotEnd, int window);
// The double stored under key (absent: 0), truncated into the int range; a value
// below 0 (no time of the game clock) logs a line and reads, and is stored, as 0.
int readEndTime(const char* key);
// Stores end under key as a double.
void writeEndTime(const char* key, int end);
// now - then, clamped to the int range.
int secondsSince(int then);
// The game clock now.
int now();
// Every slot of values within its range in ranges[0..n); else the log line and false.
bool slotsFit(const char* key, const std::vector<int>& values, const SlotRange* ranges, size_t n);
// Registers what an engine restart does to the statics of the event with this key.
void hookReset(const char* key, void (*forget)());
}  // namespace timed_event

template <class Event>
class TimedEvent {
public:
    // The event's list; empty until loaded. Readers below load it first.
    inline static std::vector<int> configs;
    // End of the event window on the game clock; -1 until loaded.
    inline static int endTime = -1;

    // Reads the list from Event::kConfigKey (see above).
    static void AbstractConfigs();
    // Writes the whole list back to Event::kConfigKey.
    static void SecretConfigs();
    // Seconds left of the window: end - now when 0 < end - now <= Event::kWindow,
    // else -1. Loads endTime first when it is -1.
    static int TriangulationLeftTime() { return timed_event::leftTime(loadedEndTime(), Event::kWindow); }
    // The window runs now (TriangulationLeftTime() above 0).
    static bool running() { return TriangulationLeftTime() > 0; }
    // endTime, loaded from Event::kEndKey when it is -1.
    static int loadedEndTime();
    // Starts a window that ends at `end`: endTime = end, and end stored under
    // Event::kEndKey as a double.
    static void startWindow(int end);
    // The end stored under Event::kEndKey (read from the store, not the cached
    // endTime) lies in now..now + Event::kWindow.
    static bool storedWindowOpen() { return timed_event::storedWindowOpen(Event::kEndKey, Event::kWindow); }
    // Stores now + Event::kWindow under Event::kEndKey; endTime stays as it is (a
    // reset that writes its end again after the scheduler's start).
    static void storeWindowFromNow() { timed_event::storeEndFromNow(Event::kEndKey, Event::kWindow); }

    // Slot i of the list (loaded first); 0 for a slot beyond the list.
    static int config(size_t i);
    // Slot i = value, then saves; a slot beyond the list changes nothing.
    static void setConfig(size_t i, int value);

protected:
    // The list loaded when empty.
    static std::vector<int>& loadedConfigs();
    // For a reset: exactly Event::kConfigSlots slots, 0 but for the slots listed in
    // kept, which keep their values. Does not save (the reset sets its own values,
    // then calls SecretConfigs).
    static void resetConfigs(std::initializer_list<size_t> kept = {});
    // A timer kept in a slot: slot - now when that lies in 1..window, else 0.
    static int slotLeft(size_t i, int window) { return timed_event::slotLeft(config(i), window); }
    // now - slot i, for gates such as "offered more than 1200 s ago".
    static int secondsSince(size_t i) { return timed_event::secondsSince(config(i)); }
    // Slot i = now, then saves (a StickShowed that records when it was offered).
    static void stampNow(size_t i) { setConfig(i, timed_event::now()); }

private:
    // The key an engine restart knows the event by: its list's key, or its end key
    // for an event that keeps no list (plain keys of its own, only the window here).
    template <class E, class = void>
    struct HasReset : std::false_type {};
    template <class E>
    struct HasReset<E, std::void_t<decltype(E::reset())>> : std::true_type {};
    template <class E, class = void>
    struct HasSlotRanges : std::false_type {};
    template <class E>
    struct HasSlotRanges<E, std::void_t<decltype(E::kSlotRanges)>> : std::true_type {};
    template <class E, class = void>
    struct HasConfigKey : std::false_type {};
    template <class E>
    struct HasConfigKey<E, std::void_t<decltype(E::kConfigKey)>> : std::true_type {};
    static const char* stateKey() {
        if constexpr (HasConfigKey<Event>::value) {
            return Event::kConfigKey;
        } else {
            return Event::kEndKey;
        }
    }
    static void track() {
        static const bool hooked = (timed_event::hookReset(stateKey(), &forget), true);
        (void)hooked;
    }
    static void forget() {
        configs.clear();
        endTime = -1;
    }
};

// ---- template members

template <class Event>
void TimedEvent<Event>::AbstractConfigs() {
    track();
    configs = readIntList(Event::kConfigKey, Event::kConfigSlots);
    if constexpr (HasSlotRanges<Event>::value) {
        if (!timed_event::slotsFit(Event::kConfigKey, configs, std::data(Event::kSlotRanges),
                                   std::size(Event::kSlotRanges))) {
            configs.assign(Event::kConfigSlots, 0);
            if constexpr (HasReset<Event>::value) {
                Event::reset();
            } else {
                SecretConfigs();
            }
        }
    }
}

template <class Event>
void TimedEvent<Event>::SecretConfigs() {
    writeIntList(Event::kConfigKey, configs);
}

template <class Event>
std::vector<int>& TimedEvent<Event>::loadedConfigs() {
    if (configs.empty()) AbstractConfigs();
    return configs;
}

template <class Event>
int TimedEvent<Event>::loadedEndTime() {
    if (endTime == -1) {
        track();
        endTime = timed_event::readEndTime(Event::kEndKey);
    }
    return endTime;
}

template <class Event>
void TimedEvent<Event>::startWindow(int end) {
    track();
    endTime = end;
    timed_event::writeEndTime(Event::kEndKey, end);
}

template <class Event>
int TimedEvent<Event>::config(size_t i) {
    const std::vector<int>& list = loadedConfigs();
    return i < list.size() ? list[i] : 0;
}

template <class Event>
void TimedEvent<Event>::setConfig(size_t i, int value) {
    std::vector<int>& list = loadedConfigs();
    if (i >= list.size()) return;
    list[i] = value;
    SecretConfigs();
}

template <class Event>
void TimedEvent<Event>::resetConfigs(std::initializer_list<size_t> kept) {
    const std::vector<int>& old = loadedConfigs();
    std::vector<int> fresh(Event::kConfigSlots, 0);
    for (size_t i : kept)
        if (i < fresh.size() && i < old.size()) fresh[i] = old[i];
    configs = std::move(fresh);
}
