#pragma once
// The info bar under the merge board: it describes the selected item and offers
// what can be done with it. With nothing selected it shows a short help; for a
// magic stone its description; for a bubble copy the freeing price and the seconds
// left; for any other item what the next merge gives (or that it is at the top of
// its chain) and the selling price. Its buttons sell an item and free a bubble copy.
// The board tells it the selection; it refreshes every second.
#include <string>

#include "engine/Node.h"
#include "engine/UIWidget.h"
#include "merge/model/ForeignItemCheck.h"

namespace engine {
class Timeline;
namespace ui {
class Text;
}
}  // namespace engine

class TargetGameMerge;

class PreventInfoBoard : public engine::Node {
public:
    static constexpr int kTagInfo = 0;
    static constexpr int kTagSell = 1;
    static constexpr int kTagFree = 2;

    static PreventInfoBoard* create();
    bool init() override;
    ~PreventInfoBoard() override;

    void setBoard(TargetGameMerge* board) { board_ = board; }
    // The board is destroyed: its cells with it.
    void boardGone(TargetGameMerge* board);
    // Binds the bar's layout, adds itself to parent, selects nothing, refreshes and
    // ticks every second.
    void setRootThan(engine::Node* root, engine::Node* parent);
    // The selected cell (null for none) with its column and row.
    void selectPuntuation(ForeignItemCheck* cell, int col, int row);
    void DeskDisplay();
    void CascadingTime(float dt);
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::Node* getBubblePanel() const { return bubblePanel_; }

    // An item's title: its chain name, a blank, "lv." and the level.
    static std::string itemTitle(MergeItemType type, int level);

private:
    void showInfo();
    void sell();
    void freeBubble();

    TargetGameMerge* board_ = nullptr;
    engine::Node* parent_ = nullptr;
    engine::Node* root_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    ForeignItemCheck* cell_ = nullptr;
    int col_ = 0, row_ = 0;
    engine::Node* infoButton_ = nullptr;
    engine::Node* nonePanel_ = nullptr;
    engine::Node* bubblePanel_ = nullptr;
    engine::Node* itemPanel_ = nullptr;
    engine::Node* stonePanel_ = nullptr;
};
