#pragma once
// The overview of the five merge buildings: a horizontal carousel whose middle
// row is the largest, the current building marked; tapping a row shows that
// building in the buildings layer.
#include "core/PopupKit.h"
#include "engine/UIScrollView.h"

class LayerMergePosterHairstyle : public PopupLayer {
public:
    static constexpr float kRowWidth = 574.43f;
    static constexpr int kTagClose = 6;

    static LayerMergePosterHairstyle* create();
    bool init() override;
    // Scales the rows by their distance from the carousel's middle.
    void onFossil(engine::Ref* sender, engine::ui::ScrollView::EventType type);
    void DeskDisplay() {}

    engine::ui::ScrollView* getScroll() const { return scroll_; }
    engine::Node* row(int i) const { return i >= 0 && i < 5 ? rows_[i] : nullptr; }

protected:
    void onButton(engine::Node* button) override;

private:
    // Owned by the layout below this popup.
    engine::ui::ScrollView* scroll_ = nullptr;
    engine::Node* rows_[5] = {};
    bool leaving_ = false;
};
