#pragma once
// The monthly pass's icon on the home scene: the progress of the current step,
// the rewards waiting and the VIP sign; greyed and disabled below level 67. It is
// where a new calendar month is noticed. Tapping it opens the pass.
#include "engine/Node.h"
#include "engine/UIWidget.h"

namespace engine {
class Timeline;
}  // namespace engine

class MonthlyPlaygroundIcon : public engine::Node {
public:
    // Built-in string table entries: the icon's timeline, its node name, the nodes.
    static constexpr int kTimelineEntry = 752;
    static constexpr int kNameEntry = 2785;
    static constexpr int kAnchorEntry = 2785;

    static MonthlyPlaygroundIcon* create();
    ~MonthlyPlaygroundIcon() override;
    const char* typeName() const override { return "MonthlyPlaygroundIcon"; }

    void setRootThan(engine::Node* icon, engine::Node* parent);
    void DeskDisplay();
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::Node* iconNode = nullptr;
    engine::Timeline* timeline = nullptr;
    engine::ui::Widget* iconButton = nullptr;
    engine::Node* countBadge = nullptr;
    engine::Node* badgeText = nullptr;
    engine::Node* stepBar = nullptr;
    engine::Node* stepText = nullptr;
    engine::Node* vipSign = nullptr;
};
