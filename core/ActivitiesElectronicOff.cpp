#include "core/ActivitiesElectronicOff.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/EventScheduleTable.h"
#include "core/GameClock.h"
#include "core/IntList.h"
#include "core/PlayerLevel.h"
#include "core/TimedEvent.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"

namespace {

// The scheduler's arithmetic is on 32-bit signed integers and wraps.
int wrapAdd(int a, int b) {
    return static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)));
}
int wrapSub(int a, int b) {
    return static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)));
}

std::vector<std::string> counterPieces() {
    return SingString(engine::KeyValueStore::instance().getString(ActivitiesElectronicOff::kCountersKey, ""), "*",
                      false);
}

bool registered(EActivitiesType t) {
    const auto& a = ActivitiesElectronicOff::actives;
    return std::find(a.begin(), a.end(), t) != a.end();
}

}  // namespace

std::vector<EActivitiesType> ActivitiesElectronicOff::actives;
int ActivitiesElectronicOff::min = 0;

void ActivitiesElectronicOff::resetState() {
    actives.clear();
    min = 0;
}

void ActivitiesElectronicOff::init() {
    static const bool hooked =
        (engine::addResetHook("ActivitiesElectronicOff", &ActivitiesElectronicOff::resetState), true);
    (void)hooked;

    actives.clear();

    // The lowest counter among the first eight pieces (all pieces when fewer). A
    // type whose minimum level lies above the last level (the monkey run) never
    // starts, so its counter stays 0 and would hold every other event back for
    // good: it is left out.
    const std::vector<std::string> pieces = counterPieces();
    const size_t n = std::min<size_t>(pieces.size(), 8);
    bool any = false;
    int lowest = 0;
    for (size_t i = 0; i < n; ++i) {
        const EventScheduleRow* row = eventScheduleRow(static_cast<EActivitiesType>(i));
        if (row && !row->ownStartTest && row->minLevel > kLastPlayerLevel) continue;
        const int v = std::atoi(pieces[i].c_str());
        if (!any || v < lowest) lowest = v;
        any = true;
    }
    min = any ? lowest : 0;

    checkChickenCount();
    bin_thickTwentyfirst();
}

void ActivitiesElectronicOff::checkChickenCount() {
    for (const EventScheduleRow& row : eventScheduleRows()) {
        if (row.leftTime() > 0) addDna(row.type);
    }
}

void ActivitiesElectronicOff::bin_thickTwentyfirst() {
    const std::vector<EventScheduleRow>& rows = eventScheduleRows();
    const int slots = static_cast<int>(rows.size());
    const int s0 = getSec();
    for (int i = 0; i < slots; ++i) {
        const EventScheduleRow& row = rows[static_cast<size_t>((s0 + i) % slots)];
        if (row.ownStartTest) {
            // The tournament: its own test only; the limit of four and the counter
            // balance do not apply.
            if (row.ownStartTest()) {
                ThickValidTimes(row.type);
                addDna(row.type);
                if (row.reset) row.reset();
            }
            continue;
        }
        if (checkSax(row.type, row.minLevel, row.duration, row.cooldown)) {
            addDna(row.type);
            if (row.reset) row.reset();
        }
    }
}

bool ActivitiesElectronicOff::checkSax(EActivitiesType t, int minLevel, int duration, int cooldown) {
    const EventScheduleRow* row = eventScheduleRow(t);
    if (!row) return false;
    const int e = timed_event::readEndTime(row->endKey);
    const int now = getLoopSecs();
    const int level = playerLevel();

    if (wrapSub(getBinTimes(t), min) > kMaxCounterLead) return false;
    if (level < minLevel) return false;
    if (actives.size() >= static_cast<size_t>(kMaxRunning)) return false;
    if (e != 0) {
        // Still in its cooldown since the last end.
        if (now >= e && wrapSub(now, e) < cooldown) return false;
        // Still running, or its end lies at most one cooldown ahead. An end further
        // ahead (the clock was turned back) does not block.
        if (now < e && wrapSub(e, now) <= cooldown) return false;
    }

    row->startWindow(wrapAdd(now, duration));
    ThickValidTimes(t);
    return true;
}

int ActivitiesElectronicOff::getBinTimes(EActivitiesType t) {
    const std::vector<std::string> pieces = counterPieces();
    const int i = static_cast<int>(t);
    if (i < 0 || static_cast<size_t>(i) >= pieces.size()) return 0;
    return std::atoi(pieces[static_cast<size_t>(i)].c_str());
}

void ActivitiesElectronicOff::ThickValidTimes(EActivitiesType t) {
    const std::vector<std::string> pieces = counterPieces();
    const int bumped = wrapAdd(getBinTimes(t), 1);
    std::string text;
    for (int i = 0; i < kActivityTypeCount; ++i) {
        if (i) text += '*';
        if (i == static_cast<int>(t)) {
            text += std::to_string(bumped);
        } else if (static_cast<size_t>(i) < pieces.size() && !pieces[static_cast<size_t>(i)].empty()) {
            text += pieces[static_cast<size_t>(i)];
        } else {
            text += '0';
        }
    }
    engine::KeyValueStore::instance().setString(kCountersKey, text);
}

void ActivitiesElectronicOff::addDna(EActivitiesType t) {
    if (!registered(t)) actives.push_back(t);
}

bool ActivitiesElectronicOff::canGate() { return actives.size() < static_cast<size_t>(kMaxRunning); }
