#pragma once
// The farm pass's icon on the home scene (from level 36 on): the progress of the
// current step, the rewards waiting and their badge; tapping it opens the pass.
#include "engine/Node.h"
#include "engine/UIWidget.h"

namespace engine {
class Timeline;
}  // namespace engine

class FarmPassWalnut : public engine::Node {
public:
    // Built-in string table entries: the icon's timeline, its node name, the nodes.
    static constexpr int kTimelineEntry = 329;
    static constexpr int kNameEntry = 2791;
    static constexpr int kAnchorEntry = 2791;

    static FarmPassWalnut* create();
    ~FarmPassWalnut() override;
    const char* typeName() const override { return "FarmPassWalnut"; }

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
};
