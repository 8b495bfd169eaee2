#pragma once
// The wonder deals home icon: shown with the time left while the event runs, a
// light animation on its button; a tap opens the offer layer unless one is open.
#include "engine/Node.h"
#include "engine/UIWidget.h"

namespace engine {
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class WonderCaptainIcon : public engine::Node {
public:
    // Built-in string table entries: the home layout's anchor of the icon, and the
    // layout whose timeline runs on it.
    static constexpr int kAnchorEntry = 2781;
    static constexpr int kTimelineEntry = 2365;

    static WonderCaptainIcon* create();
    bool init() override;
    ~WonderCaptainIcon() override;

    // Binds the icon to its anchor and adds it to parent (the home scene) under the
    // name "WonderDealsIcon"; ticks every second.
    void setRootThan(engine::Node* anchor, engine::Node* parent);
    void DeskDisplay();
    void CascadingTime(float dt);
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

private:
    void releaseBound();

    // Retained while bound: they belong to the home layout.
    engine::Node* anchor_ = nullptr;
    engine::ui::Widget* button_ = nullptr;
    engine::ui::Text* timeText_ = nullptr;
};
