#pragma once
// The monthly pass's VIP offer: what the month's VIP track holds, split into what
// the reached steps already unlock and what the rest of the month brings, with a
// tooltip on each of the four percentage bonuses, and a buy button (product 19).
#include <map>

#include "core/PopupKit.h"
#include "inventory/GameItem.h"

namespace engine {
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class ReferMonthlyDigestUnlock : public PopupLayer {
public:
    static constexpr int kLayoutEntry = 725;
    static constexpr int kUnlockedEntry = 433;
    static constexpr int kToComeEntry = 435;
    static constexpr int kSlots = 11;

    static ReferMonthlyDigestUnlock* create();
    const char* typeName() const override { return "ReferMonthlyDigestUnlock"; }
    bool init() override;
    // Everything is shown once, when the offer opens: nothing to refresh.
    void DeskDisplay() {}

    // The VIP totals per item of the steps reached (unlocked) or of the others;
    // item 37 counts for each of 33..36.
    static std::map<int, int> summary(bool unlocked);
    // The summary icon of an item: its icon with the amount label moved beside it.
    static engine::Node* BlueItem(GameItem item, int amount);
    // The tooltip's text row of a bonus button tag (133..136), 0 for other tags.
    static int tooltipRow(int tag);

    engine::Node* tooltip = nullptr;
    engine::ui::Text* tooltipText = nullptr;

protected:
    void onButton(engine::Node* button) override;
};
