#pragma once
// The chest timer on the building panel: a chest with the time left of the
// building's 60-minute chest timer, visible only while it runs; a tap pops a
// tooltip with the building's three rewards for 2 seconds. The chest idles only
// once the journey's first guide has reached its last step (6).
#include "engine/Node.h"
#include "engine/UIWidget.h"

namespace engine {
class Timeline;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class NodeChestFireplace : public engine::Node {
public:
    static NodeChestFireplace* create();
    ~NodeChestFireplace() override;
    bool init() override { return Node::init(); }

    void setRootThan(engine::Node* anchor, engine::Node* panel);
    void CascadingTime(float dt);
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::Timeline* getTimeline() const { return timeline_; }

private:
    engine::Node* anchor_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    engine::ui::Text* timeLabel_ = nullptr;
    engine::Node* tooltip_ = nullptr;
    engine::ui::Text* tooltipLabel_ = nullptr;
};
