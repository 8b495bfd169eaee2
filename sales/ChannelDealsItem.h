#pragma once
// One cell of the wonder deals column: binds to a cell holder of the offer layer's
// layout and shows one deal (one, two or four item icons and the price or the free
// text). Its button claims a free deal (granted and the chain moved on at the tap;
// the icons fly to the top of the screen, then the layer's next-deal step runs) or
// asks the Java side for a paid one (product 46).
#include <array>

#include "engine/Node.h"
#include "engine/UIWidget.h"

namespace engine {
class Timeline;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class ChannelDealsItem : public engine::Node {
public:
    static ChannelDealsItem* create();
    bool init() override;
    ~ChannelDealsItem() override;

    // Binds the cell to holder and adds it to parent (the offer layer) under the
    // name "WonderDealsItem"; then shows its deal.
    void setRootThan(engine::Node* holder, engine::Node* parent);
    void DeskDisplay();
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::Node* holderNode() const { return holder_; }
    engine::Timeline* cellTimeline() const { return timeline_; }
    engine::ui::Widget* buyButton() const { return buyButton_; }

    int dealNumber = 0;
    bool isActive = false;

private:
    void claimFree();

    // The holder belongs to the offer layer's layout; retained while bound.
    engine::Node* holder_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    // Layouts for 1, 2 and 4 items, and their slots (1 + 2 + 4), of both groups.
    std::array<engine::Node*, 3> previewLayouts_{};
    std::array<engine::Node*, 7> previewSlots_{};
    std::array<engine::Node*, 3> buyLayouts_{};
    std::array<engine::Node*, 7> buySlots_{};
    engine::ui::Text* previewPrice_ = nullptr;
    engine::ui::Text* buyPrice_ = nullptr;
    engine::ui::Widget* buyButton_ = nullptr;
};
