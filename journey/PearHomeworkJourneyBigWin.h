#pragma once
// The journey's grand prize, opened by the board when the final cell reaches 100:
// 100,000 coins plus the coin pot. A counter rolls up to 100,000, then shows the
// full sum; the collect button flies the prize to the coin counter, starts the
// next journey at once (so the prize can never be paid twice) and, as the popup
// closes, opens the restart popup. Lives under the node name of built-in string
// table entry 841.
#include "core/PopupKit.h"

namespace engine {
namespace ui {
class TextBMFont;
}  // namespace ui
}  // namespace engine

class PearHomeworkJourneyBigWin : public PopupLayer {
public:
    static constexpr int kPrize = 100000;

    static PearHomeworkJourneyBigWin* create();
    bool init() override;

protected:
    void onButton(engine::Node* button) override;

private:
    void rollStep();

    engine::ui::Widget* collect_ = nullptr;
    engine::ui::TextBMFont* counter_ = nullptr;
    int steps_ = 0;
    bool collected_ = false;
};
