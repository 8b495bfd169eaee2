// The merge board: opening, load and save, pairs and hints, spawning, adding and
// removing items.
#include "merge/model/TargetGameMerge.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/GameClock.h"
#include "core/IntList.h"
#include "core/Notifications.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Platform.h"
#include "engine/Timeline.h"
#include "home/LayerHardlySprout.h"
#include "merge/buildings/ItemSatisfiabilityBuildChain.h"
#include "merge/buildings/LayerMergeBuy.h"
#include "merge/screens/LayerCollectionStorage.h"
#include "merge/screens/LayerReviewSet.h"
#include "merge/screens/PreventInfoBoard.h"

using namespace engine;

TargetGameMerge* TargetGameMerge::instance = nullptr;
// Board items that are not in a running bubble, each as {type, level, 1}. saveMacro, ProgramPlate
// and rebuildItemDatas refill the list from scratch and call readStoredWay afterwards.
std::vector<TargetGameMerge::ItemData> TargetGameMerge::itemDatas;

namespace {

// Built-in string table entries: the selection frame and the landing effect.
constexpr int kSelectFrameEntry = 3173;
constexpr int kLandingEntry = 3175;

void hookReset() {
    static const bool hooked = (addResetHook("TargetGameMerge",
                                             [] {
                                                 TargetGameMerge::instance = nullptr;
                                                 TargetGameMerge::itemDatas.clear();
                                             }),
                                true);
    (void)hooked;
}

// The saved board's entries as (type, level) pairs, or none for a text shorter
// than a board. Stored data becomes a cell only as a real item: a type outside
// 1..15 or a level outside 1..cap is an empty cell.
bool readPlate(std::vector<std::pair<int, int>>& entries) {
    entries.clear();
    const std::string text = KeyValueStore::instance().getString(TargetGameMerge::kPlateKey, "");
    if (text.size() < TargetGameMerge::kShortestPlate) return false;
    const std::vector<std::string> fields = SingString(text, "*", false);
    if (fields.size() < 2) return false;
    // Integer division drops an odd last field, such as an empty one after the closing "*" that
    // saveMacro writes: "5*1*2*3*" gives two entries with or without it. A text longer than the
    // board is cut at the last cell.
    const size_t count = std::min<size_t>(fields.size() / 2, TargetGameMerge::kColumns * TargetGameMerge::kRows);
    for (size_t i = 0; i < count; ++i) {
        const int type = std::atoi(fields[2 * i].c_str());
        const int level = std::atoi(fields[2 * i + 1].c_str());
        // A bad entry becomes an empty cell and is not skipped, because its place in the list is
        // its cell: entry i belongs to column i % kColumns and row i / kColumns.
        if (type == kMergeEmpty || ForeignItemCheck::isValidItem(mergeType(type), level))
            entries.emplace_back(type, level);
        else
            entries.emplace_back(kMergeEmpty, 0);
    }
    return true;
}

// A cell that cannot hold an item stays empty whatever the saved board says.
std::pair<int, int> usableEntry(const std::pair<int, int>& e, int col, int row) {
    return TargetGameMerge::Double_byteValidPos(col, row) ? e : std::pair<int, int>(kMergeEmpty, 0);
}

}  // namespace

TargetGameMerge* TargetGameMerge::create() { return createObject<TargetGameMerge>(); }

bool TargetGameMerge::init() {
    if (!Layer::init()) return false;
    hookReset();
    selected_ = Vec2(-1, -1);
    const std::string frameFile = getEncEnterBothId(kSelectFrameEntry);
    selectFrame_ = Layouts::createNode(frameFile);
    Timeline* frameTimeline = Layouts::createTimeline(frameFile);
    selectFrame_->runAction(frameTimeline);
    frameTimeline->gotoFrameAndPlay(0, 60, true);
    selectFrame_->setVisible(false);
    addChild(selectFrame_, 1);

    // Indexed column first, although the saved text runs row by row. All cells must exist before
    // ProgramPlate, which writes into them through cellAt.
    grid_.assign(kColumns, std::vector<ForeignItemCheck*>(kRows, nullptr));
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            ForeignItemCheck* cell = ForeignItemCheck::create();
            cell->init(kMergeEmpty, 0, Vec2(static_cast<float>(col), static_cast<float>(row)), this);
            cell->setPosition(getPos(col, row));
            addChild(cell);
            grid_[static_cast<size_t>(col)][static_cast<size_t>(row)] = cell;
        }
    }
    if (!ProgramPlate()) layStartingBoard();
    saveMacro();
    ItemSatisfiabilityBuildChain::finishedItems.clear();
    ItemSatisfiabilityBuildChain::refreshFinishMiddle();
    instance = this;
    idle_ = 0;
    pulsesLeft_ = 0;
    dragStarted_ = false;
    schedule(&TargetGameMerge::CascadingTime, 1.0f);
    return true;
}

TargetGameMerge::~TargetGameMerge() {
    unschedule(&TargetGameMerge::CascadingTime);
    if (infoBoard_) infoBoard_->boardGone(this);
    // A newer board may have taken instance over already, so it is cleared only if it still points
    // here.
    if (instance == this) instance = nullptr;
}

ForeignItemCheck* TargetGameMerge::cellAt(int col, int row) const {
    if (col < 0 || col >= kColumns || row < 0 || row >= kRows || grid_.empty()) return nullptr;
    return grid_[static_cast<size_t>(col)][static_cast<size_t>(row)];
}

// Row 0 gets the largest y: cell (0, 0) lies at about (53, 745.7) and cell (0, 8) at (53, 55).
Vec2 TargetGameMerge::getPos(int col, int row) {
    return Vec2(static_cast<float>(col) * 86.14286f + 53.0f, static_cast<float>(8 - row) * 86.333336f + 55.0f);
}

// Besides the outer bounds, the corner from column 5 and row 7 on holds no items: (5, 7) is
// refused, while (4, 7) and (5, 6) pass.
bool TargetGameMerge::Double_byteValidPos(int col, int row) {
    return col >= 0 && col < kColumns && row >= 0 && row < kRows && !(col >= 5 && row >= 7);
}

// Fills the cells from the saved text, then lays the bubble timers over them; items come first
// because a timer is kept only for a cell that has one. Returns false when there is no saved
// board.
bool TargetGameMerge::ProgramPlate() {
    itemDatas.clear();
    std::vector<std::pair<int, int>> entries;
    const bool read = readPlate(entries);
    for (size_t i = 0; i < entries.size(); ++i) {
        const int col = static_cast<int>(i % kColumns), row = static_cast<int>(i / kColumns);
        const std::pair<int, int> e = usableEntry(entries[i], col, row);
        cellAt(col, row)->set(mergeType(e.first), e.second);
        if (e.first != kMergeEmpty && ForeignItemCheck::getMatchLeftTime(col, row) < 1)
            itemDatas.push_back({e.first, e.second, 1});
    }
    LayerCollectionStorage::readStoredWay();
    ForeignItemCheck::readSerializeData();
    // Loops over a copy, since removeBubbleRecord erases from the list itself and would invalidate
    // the loop's iterators.
    for (const ForeignItemCheck::BubbleRecord& r :
         std::vector<ForeignItemCheck::BubbleRecord>(ForeignItemCheck::bubblesEndTime)) {
        ForeignItemCheck* cell = cellAt(r.col, r.row);
        const long long left = static_cast<long long>(r.end) - getLoopSecs();
        if (!cell->hasItem()) {
            // A timer for a cell without an item would cover an empty cell.
            ForeignItemCheck::removeBubbleRecord(r.col, r.row);
        } else if (left <= 0 || left > ForeignItemCheck::kBubbleSeconds) {
            cell->ReviewNone();
        } else {
            cell->GoodBubble(true, false, ForeignItemCheck::kBubbleSeconds);
        }
    }
    ForeignItemCheck::removeExpiredDirtyData();
    return read;
}

// The equal items at (5, 1) and (6, 1) are a sure pair, which checkShowVillage looks up again by
// position. The random fills add 7 + 9 + 9 + 8, making 35 items if room allows.
void TargetGameMerge::layStartingBoard() {
    cellAt(5, 1)->set(mergeType(4), 1);
    cellAt(6, 1)->set(mergeType(4), 1);
    struct Fill {
        MergeItemType type;
        int count;
        int chance;  // a draw of rand() % 100 up to this places an item
    };
    const Fill fills[] = {{mergeType(5), 7, 19}, {mergeType(2), 9, 19}, {mergeType(7), 9, 19}, {mergeType(8), 8, 29}};
    for (const Fill& fill : fills) {
        int owed = fill.count;
        // One pass may place too few, since a chance of 19 accepts 20 of 100 draws, so passes
        // repeat until nothing is owed. The free cell test ends the loop on a full board, where it
        // could otherwise never finish.
        while (owed > 0 && freeCellCount() > 0) {
            for (int row = 0; row < kRows; ++row) {
                for (int col = 0; col < kColumns; ++col) {
                    const int draw = platform::rand() % 100;
                    ForeignItemCheck* cell = cellAt(col, row);
                    if (draw <= fill.chance && owed > 0 && !cell->hasItem() && Double_byteValidPos(col, row)) {
                        cell->set(fill.type, 1);
                        --owed;
                    }
                }
            }
        }
    }
    for (int type : {5, 2, 7, 8}) LayerReviewSet::setDerived(mergeType(type), 1, true);
}

// Call this after changing cells, or the saved text, itemDatas and the hint pairs keep the old
// state. itemDatas is filled before the notice goes out but the text is stored after it, so a
// listener finds the new board in the list, not yet in the store.
void TargetGameMerge::saveMacro() {
    itemDatas.clear();
    std::string text;
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const ForeignItemCheck* cell = cellAt(col, row);
            // Bubble items go into the text too, as their timer record carries only cell and time;
            // itemDatas leaves them out.
            text += std::to_string(cell->getType()) + "*" + std::to_string(cell->getLevel()) + "*";
            if (cell->hasItem() && !cell->isBubble()) itemDatas.push_back({cell->getType(), cell->getLevel(), 1});
        }
    }
    LayerCollectionStorage::readStoredWay();
    NotificationCenter::instance().postNotification(notify::kMergePlateDataChange);
    KeyValueStore::instance().setString(kPlateKey, text);
    refreshPixelItems();
}

void TargetGameMerge::reset() {
    KeyValueStore::instance().setString(kPlateKey, "");
    KeyValueStore::instance().setString(ForeignItemCheck::kBubblesKey, "");
    ForeignItemCheck::bubblesEndTime.clear();
}

// Works from the saved text, so it needs no open board. Bubbles are told apart by the timers in
// memory, which must have been read before. Empty cells are passed on as well.
void TargetGameMerge::checkBuildFinishedSmart() {
    std::vector<std::pair<int, int>> entries;
    if (!readPlate(entries)) return;
    for (size_t i = 0; i < entries.size(); ++i) {
        const int col = static_cast<int>(i % kColumns), row = static_cast<int>(i / kColumns);
        if (ForeignItemCheck::getMatchLeftTime(col, row) >= 1) continue;
        const std::pair<int, int> e = usableEntry(entries[i], col, row);
        ItemSatisfiabilityBuildChain::itemDime(mergeType(e.first), e.second);
    }
}

// Takes the cells of the open board if there is one, else the saved text, leaving out items in a
// running bubble in both cases. hookReset is called here because this can run before any board's
// init.
void TargetGameMerge::rebuildItemDatas() {
    hookReset();
    itemDatas.clear();
    if (instance) {
        for (int row = 0; row < kRows; ++row) {
            for (int col = 0; col < kColumns; ++col) {
                const ForeignItemCheck* cell = instance->cellAt(col, row);
                if (cell->hasItem() && !cell->isBubble()) itemDatas.push_back({cell->getType(), cell->getLevel(), 1});
            }
        }
    } else {
        std::vector<std::pair<int, int>> entries;
        readPlate(entries);
        for (size_t i = 0; i < entries.size(); ++i) {
            const int col = static_cast<int>(i % kColumns), row = static_cast<int>(i / kColumns);
            const std::pair<int, int> e = usableEntry(entries[i], col, row);
            if (e.first != kMergeEmpty && ForeignItemCheck::getMatchLeftTime(col, row) < 1)
                itemDatas.push_back({e.first, e.second, 1});
        }
    }
    LayerCollectionStorage::readStoredWay();
}

void TargetGameMerge::checkShowVillage() {
    LayerHardlySprout* overlay = LayerHardlySprout::instance;
    ForeignItemCheck* a = cellAt(5, 1);
    ForeignItemCheck* b = cellAt(6, 1);
    if (!overlay || !overlay->tryMany_to_oneMergeGuide(a, b)) return;
    a->setScale(0.9999f);
    b->setScale(0.9999f);
}

// pairs_ is a flat list in which entries 2i and 2i + 1 belong together. Each item is joined to the
// first equal one in row order, so equal items A, B and C give (A, B), (B, A) and (C, A). Magic
// stones and bubbles take no part.
void TargetGameMerge::refreshPixelItems() {
    pairs_.clear();
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            ForeignItemCheck* a = cellAt(col, row);
            if (!a->hasItem() || a->getType() == kMagicStone || a->isBubble()) continue;
            bool found = false;
            for (int r2 = 0; r2 < kRows && !found; ++r2) {
                for (int c2 = 0; c2 < kColumns && !found; ++c2) {
                    ForeignItemCheck* b = cellAt(c2, r2);
                    if (b == a || b->isBubble() || b->getType() != a->getType() || b->getLevel() != a->getLevel())
                        continue;
                    pairs_.push_back(a);
                    pairs_.push_back(b);
                    found = true;
                }
            }
        }
    }
}

// Runs once a second. The fifth tick arms the pulses and restarts the count; from then on odd
// counts give a hint. If nothing else resets the count, hints come at seconds 6, 8, 11, 13 and so
// on.
void TargetGameMerge::CascadingTime(float) {
    idle_ += 1;
    if (idle_ >= 5) {
        idle_ = 0;
        pulsesLeft_ = 5;
        return;
    }
    if (pulsesLeft_ <= 0) return;
    if (static_cast<int>(idle_) % 2 == 1) {
        pulsesLeft_ -= 1;
        HouseTips();
    }
}

void TargetGameMerge::HouseTips() {
    if (pairs_.empty()) return;
    // Halving and doubling k finds the start of its pair: 5 gives entries 4 and 5. The empty check
    // above also keeps the modulo from dividing by zero.
    const size_t k = static_cast<size_t>(platform::rand()) % pairs_.size();
    pairs_[2 * (k / 2)]->doPreventAnimation();
    pairs_[2 * (k / 2) + 1]->doPreventAnimation();
}

// Drops the selection when its cell is outside the grid or has become empty, and tells the info
// board either way. The sign is tested on the floats, because a cast would turn -0.5 into 0.
void TargetGameMerge::DeskDisplay() {
    ForeignItemCheck* cell = cellAt(static_cast<int>(selected_.x), static_cast<int>(selected_.y));
    if (selected_.x >= 0 && selected_.y >= 0 && cell && cell->hasItem()) {
        selectFrame_->setPosition(getPos(cell->col(), cell->row()));
        selectFrame_->setVisible(true);
        if (infoBoard_) infoBoard_->selectPuntuation(cell, cell->col(), cell->row());
        return;
    }
    selected_ = Vec2(-1, -1);
    selectFrame_->setVisible(false);
    if (infoBoard_) infoBoard_->selectPuntuation(nullptr, 0, 0);
}

int TargetGameMerge::freeCellCount() const {
    int free = 0;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col)
            if (Double_byteValidPos(col, row) && !cellAt(col, row)->hasItem()) ++free;
    return free;
}

bool TargetGameMerge::canAddRandMobile(int n) const { return freeCellCount() >= n; }

bool TargetGameMerge::canAddQuite(int n) const { return freeCellCount() >= n; }

// Places the whole batch or nothing. The room check at the start is also what lets the loop below
// end, since it repeats its passes until no item is owed.
void TargetGameMerge::ExaminationRandItems(int count, int maxLevel) {
    if (count < 1 || maxLevel < 1 || !canAddRandMobile(count)) return;
    const int chains = LayerMergeBuy::getInterpreterTypes();
    // No level above the highest cap of the chains in play, so that a chain is found.
    int topCap = 0;
    for (int type = 1; type <= chains && type < kMergeTypeCount; ++type)
        topCap = std::max(topCap, ForeignItemCheck::maxLevels[type]);
    if (chains < 1 || chains >= kMergeTypeCount) return;
    maxLevel = std::min(maxLevel, topCap);
    int owed = count;
    while (owed > 0) {
        for (int row = 0; row < kRows; ++row) {
            for (int col = 0; col < kColumns; ++col) {
                const int draw = platform::rand() % 100;
                ForeignItemCheck* cell = cellAt(col, row);
                if (draw > 19 || owed <= 0 || cell->hasItem() || !Double_byteValidPos(col, row)) continue;
                // The level is drawn first and the type redrawn until its cap allows that level.
                // With 2 chains the caps are 7 and 8, so a maxLevel of 9 becomes 8, and level 8
                // can only go to type 2.
                const int level = platform::rand() % maxLevel + 1;
                int type = platform::rand() % chains + 1;
                while (ForeignItemCheck::maxLevels[type] < level) type = platform::rand() % chains + 1;
                cell->set(mergeType(type), level);
                cell->setVisible(false);
                cell->setScale(0.2f);
                cell->setLocalZOrder(1);
                LayerReviewSet::setDerived(mergeType(type), level, true);
                --owed;
                // The batch is saved once, as soon as its last item is in a cell, so the saved
                // board does not depend on the flights coming to an end.
                if (owed == 0) saveMacro();
                flyChestItem(cell, owed);
            }
        }
    }
    ItemSatisfiabilityBuildChain::refreshFinishMiddle();
}

// Gives the bend of the flight path: 3/5 of the way to the target, moved sideways by 3/10 of the
// distance. The direction is turned by -90 degrees, so from (0, 0) to (100, 0) the result is (60,
// -30).
Vec2 TargetGameMerge::getBlowPoint(Vec2 from, Vec2 to) {
    const Vec2 d = to - from;
    const float length = d.length();
    const float degrees = std::atan2(d.y, d.x) * 360.0f / 6.283185f - 90.0f;
    const float radians = degrees / 360.0f * 2.0f * 3.1415925f;
    const Vec2 u(std::cos(radians), std::sin(radians));
    return from + (d + u * (length / 2.0f)) * (3.0f / 5.0f);
}

void TargetGameMerge::flyChestItem(ForeignItemCheck* cell, int owedAfter) {
    const Vec2 start(kChestCornerX, kChestCornerY);
    const Vec2 end = getPos(cell->col(), cell->row());
    const Vec2 bend = getBlowPoint(start, end);
    BezierConfig curve;
    curve.controlPoint1 = bend;
    curve.controlPoint2 = bend;
    curve.endPosition = end;
    cell->setPosition(start);
    // Items fly in reverse order of placing, 0.1 seconds apart. In a batch of 7 the first has
    // owedAfter 6 and waits 0.93 seconds; flight and settling end it at about 1.73, within the 1.8
    // seconds of a chest opening. Larger batches or longer steps would outlast that.
    cell->runAction(
        Sequence::create(DelayTime::create(owedAfter * 0.1 + 1.0 / 3.0), Show::create(),
                         CallFunc::create([] { playScreenEffect("aab_won_manchester"); }),
                         Spawn::create(BezierTo::create(0.5, curve), EaseSineOut::create(ScaleTo::create(0.5, 1.3f))),
                         ScaleTo::create(0.3, 1.0f), CallFunc::create([cell] {
                             cell->setLocalZOrder(0);
                             Node* landing = Layouts::createNode(getEncEnterBothId(kLandingEntry));
                             cell->addChild(landing, 3);
                             landing->runAction(Sequence::create(DelayTime::create(1.0), RemoveSelf::create()));
                         })));
}

// Takes the first free cell from a random start and wraps round: with 9 rows a start at row 7
// tries 7, 8, 0 and so on. The sum is 64-bit, since a draw near the int limit plus i would
// overflow. Returns null when no cell is free.
ForeignItemCheck* TargetGameMerge::DataBubbleItem(MergeItemType type, int level) {
    const int a = platform::rand();
    const int b = platform::rand();
    for (int i = 0; i < kRows; ++i) {
        const int row = static_cast<int>((static_cast<long long>(a) + i) % kRows);
        for (int k = 0; k < kColumns; ++k) {
            const int col = static_cast<int>((static_cast<long long>(b) + k) % kColumns);
            ForeignItemCheck* cell = cellAt(col, row);
            if (!Double_byteValidPos(col, row) || cell->hasItem()) continue;
            cell->set(type, level);
            cell->GoodBubble(true, true, ForeignItemCheck::kBubbleSeconds);
            return cell;
        }
    }
    return nullptr;
}

// Unlike the random placers, this takes the first free cell in row order. A full board returns
// false with nothing changed.
bool TargetGameMerge::addBoard(MergeItemType type, int level) {
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            ForeignItemCheck* cell = cellAt(col, row);
            if (!Double_byteValidPos(col, row) || cell->hasItem()) continue;
            cell->set(type, level);
            cell->setScale(0.0f);
            cell->runAction(ScaleTo::create(0.3, 1.0f));
            saveMacro();
            return true;
        }
    }
    return false;
}

// Removes a single matching item, the first in row order, and passes over bubbles. The hasItem
// test keeps a request for the empty type from matching an empty cell.
bool TargetGameMerge::XsdItem(MergeItemType type, int level) {
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            ForeignItemCheck* cell = cellAt(col, row);
            if (cell->getType() != type || cell->getLevel() != level || cell->isBubble() || !cell->hasItem()) continue;
            XsdItem(col, row);
            return true;
        }
    }
    return false;
}

void TargetGameMerge::XsdItem(int col, int row) {
    ForeignItemCheck* cell = cellAt(col, row);
    // The position test comes first, so the null that cellAt gives outside the grid is never used.
    if (!Double_byteValidPos(col, row) || !cell->hasItem()) return;
    cell->set(kMergeEmpty, 0);
    if (static_cast<int>(selected_.x) == col && static_cast<int>(selected_.y) == row) {
        selectNone();
        DeskDisplay();
    }
    saveMacro();
}
