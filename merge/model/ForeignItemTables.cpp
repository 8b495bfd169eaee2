// The item tables of the merge game and the bubble timer list.
#include <cstdlib>
#include <string>

#include "core/GameClock.h"
#include "core/IntList.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "merge/model/ForeignItemCheck.h"

using namespace engine;

// Pairs of (type, level) held as floats; whole numbers this small survive that exactly, so
// canCreateBubbleWalnut can cast them back and compare. Type 2 qualifies at levels 5 and 8 only,
// and a type without a pair never does.
const std::vector<Vec2> mergeBubbleDatas = {
    {1, 5},  {2, 5},   {2, 8},  {3, 6},  {3, 9},   {4, 6},   {4, 9},  {5, 7},   {5, 9},
    {6, 5},  {6, 8},   {6, 10}, {9, 6},  {9, 8},   {10, 6},  {10, 9}, {10, 11}, {11, 7},
    {12, 7}, {12, 10}, {13, 5}, {13, 8}, {13, 11}, {13, 14}, {14, 6}, {14, 9},  {14, 12},
};

const char* const ForeignItemCheck::names[kMergeTypeCount] = {
    "",      "sand",  "chair",   "coconut",  "flower",  "food",     "building",  "vacation",
    "tasty", "shell", "apparel", "swimring", "seaside", "treasure", "adventure", "magicstone",
};

// Index 0 is the empty type, whose cap of 0 leaves no valid level. isValidItem and the chest
// spawner read this table by type, so a new type needs an entry here and in names.
const int ForeignItemCheck::maxLevels[kMergeTypeCount] = {0, 7, 8, 10, 10, 11, 12, 14, 14, 11, 13, 9, 14, 15, 16, 3};

const int ForeignItemCheck::sellPrices[kMergeTopLevel + 1] = {0,    20,   40,   80,    160,   320,   600,   1000, 2000,
                                                              3000, 5000, 7000, 12000, 18000, 25000, 35000, 50000};

const int ForeignItemCheck::buyPrices[kMergeTopLevel + 1] = {0,      0,      0,       0,       0,      4000,
                                                             7500,   14500,  28000,   55000,   100000, 190000,
                                                             375000, 800000, 1500000, 3200000, 6400000};

// Each record is {col, row, end}, where end is a moment on the getLoopSecs clock and not a
// duration. The list lives in memory; saveMagicData and readSerializeData carry it to and from the
// store.
std::vector<ForeignItemCheck::BubbleRecord> ForeignItemCheck::bubblesEndTime;

namespace {

// Bounds for stored records. The board loader goes straight to the cell of each record it reads,
// so these must not exceed the board's own grid.
constexpr int kColumns = 7;
constexpr int kRows = 9;

// The local static is initialised once, so repeated calls add a single hook; the comma expression
// only supplies the bool.
void hookBubbleReset() {
    static const bool hooked =
        (addResetHook("ForeignItemCheck::bubblesEndTime", [] { ForeignItemCheck::bubblesEndTime.clear(); }), true);
    (void)hooked;
}

const ForeignItemCheck::BubbleRecord* findRecord(int col, int row) {
    for (const ForeignItemCheck::BubbleRecord& r : ForeignItemCheck::bubblesEndTime)
        if (r.col == col && r.row == row) return &r;
    return nullptr;
}

}  // namespace

bool ForeignItemCheck::isValidItem(MergeItemType type, int level) {
    return type >= 1 && type < kMergeTypeCount && level >= 1 && level <= maxLevels[type];
}

std::string ForeignItemCheck::getYoungName(MergeItemType type, int level) {
    if (type <= 0 || type >= kMergeTypeCount || level <= 0) return "visit/monkey/null.png";
    return "visit/monkey/" + std::to_string(type) + "_" + names[type] + std::to_string(level) + ".png";
}

bool ForeignItemCheck::canCreateBubbleWalnut(MergeItemType type, int level) {
    for (const Vec2& pair : mergeBubbleDatas)
        if (static_cast<int>(pair.x) == type && static_cast<int>(pair.y) == level) return true;
    return false;
}

void ForeignItemCheck::Single_threadedBubblesData(int col, int row, int seconds) {
    hookBubbleReset();
    // A cell that has a timer keeps it: a second call neither restarts nor extends the countdown.
    if (findRecord(col, row)) return;
    bubblesEndTime.push_back({col, row, getLoopSecs() + seconds});
}

int ForeignItemCheck::getMatchLeftTime(int col, int row) {
    const BubbleRecord* r = findRecord(col, row);
    if (!r) return 0;
    // The 64-bit subtraction keeps an extreme stored end from overflowing. A rest above
    // kBubbleSeconds, as after the clock was set back, counts as ended, so 0 stands for no timer,
    // an ended one or an implausible one.
    const long long left = static_cast<long long>(r->end) - getLoopSecs();
    return (left >= 0 && left <= kBubbleSeconds) ? static_cast<int>(left) : 0;
}

void ForeignItemCheck::removeBubbleRecord(int col, int row) {
    for (auto it = bubblesEndTime.begin(); it != bubblesEndTime.end(); ++it) {
        if (it->col == col && it->row == row) {
            bubblesEndTime.erase(it);
            return;
        }
    }
}

// The end time moves along unchanged, so the countdown goes on in the new cell.
void ForeignItemCheck::changeGranularityDataPos(Vec2 from, Vec2 to) {
    for (BubbleRecord& r : bubblesEndTime) {
        if (r.col != static_cast<int>(from.x) || r.row != static_cast<int>(from.y)) continue;
        r.col = static_cast<int>(to.x);
        r.row = static_cast<int>(to.y);
        return;
    }
}

// Judges all records against one reading of the clock, keeps those with 1 to kBubbleSeconds left
// and stores the result.
void ForeignItemCheck::removeExpiredDirtyData() {
    const int now = getLoopSecs();
    std::vector<BubbleRecord> kept;
    for (const BubbleRecord& r : bubblesEndTime) {
        const long long left = static_cast<long long>(r.end) - now;
        if (left > 0 && left <= kBubbleSeconds) kept.push_back(r);
    }
    bubblesEndTime = kept;
    saveMagicData();
}

void ForeignItemCheck::saveMagicData() {
    const int now = getLoopSecs();
    // Only running records are written, each followed by "*" unless it is the last
    // record of the list: when the last record has ended the text ends in "*". The
    // reader takes whole groups of three fields, so that last empty field makes no
    // record.
    std::string text;
    for (size_t i = 0; i < bubblesEndTime.size(); ++i) {
        const BubbleRecord& r = bubblesEndTime[i];
        if (r.end <= now) continue;
        text += std::to_string(r.col) + "*" + std::to_string(r.row) + "*" + std::to_string(r.end);
        if (i + 1 < bubblesEndTime.size()) text += "*";
    }
    KeyValueStore::instance().setString(kBubblesKey, text);
}

void ForeignItemCheck::readSerializeData() {
    hookBubbleReset();
    bubblesEndTime.clear();
    const std::string text = KeyValueStore::instance().getString(kBubblesKey, "");
    if (text.empty()) return;
    const std::vector<std::string> fields = SingString(text, "*", false);
    // The bound on i + 2 keeps the third field of a group in range and leaves out a partial group
    // at the end.
    for (size_t i = 0; i + 2 < fields.size(); i += 3) {
        const BubbleRecord r{std::atoi(fields[i].c_str()), std::atoi(fields[i + 1].c_str()),
                             std::atoi(fields[i + 2].c_str())};
        // A stored record is used as a cell index: one outside the grid is dropped.
        if (r.col < 0 || r.col >= kColumns || r.row < 0 || r.row >= kRows) continue;
        // Ended timers are let in here, because ProgramPlate still has to settle their cells
        // before removeExpiredDirtyData drops them.
        bubblesEndTime.push_back(r);
    }
}
