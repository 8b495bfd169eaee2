#pragma once
// The gift popup of square 12 of the monopoly board: four closed boxes, each with
// a random booster; the player opens three, then collects them. The board
// refreshes when the popup ends.
#include "core/PopupKit.h"
#include "engine/Types.h"

class TombReward3GiftLoad : public PopupLayer {
public:
    static constexpr int kBoxes = 4;
    static constexpr int kTagCollect = 5;

    static TombReward3GiftLoad* create() { return engine::createObject<TombReward3GiftLoad>(); }
    const char* typeName() const override { return "TombReward3GiftLoad"; }
    bool init() override;

    int item(int box) const { return inRange(box) ? items_[box] : -1; }
    int amount(int box) const { return inRange(box) ? amounts_[box] : 0; }
    bool opened(int box) const { return inRange(box) && opened_[box]; }
    engine::ui::Widget* boxButton(int box) const { return inRange(box) ? buttons_[box] : nullptr; }
    engine::ui::Widget* collectButton() const { return collect_; }

protected:
    // Tags 0..3 open a box, tag 5 collects.
    void onButton(engine::Node* button) override;

private:
    static bool inRange(int box) { return box >= 0 && box < kBoxes; }
    void openBox(int box);
    void collect();
    void updateCounter();

    int items_[kBoxes] = {};
    int amounts_[kBoxes] = {};
    bool opened_[kBoxes] = {};
    engine::Node* slots_[kBoxes] = {};
    engine::Timeline* boxTimelines_[kBoxes] = {};
    engine::ui::Widget* buttons_[kBoxes] = {};
    engine::ui::Widget* collect_ = nullptr;
    engine::ui::Text* counter_ = nullptr;
    engine::Vec2 targets_[3];
    // 4 once the third box is open: the last box stays shut.
    int openedCount_ = 0;
    bool collecting_ = false;
};
