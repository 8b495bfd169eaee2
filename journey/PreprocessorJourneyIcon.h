#pragma once
// The journey's icon on the home scene: the time left of the event and, in a
// badge, the dice the player can roll (the points counted as dice). It moves while
// a roll is possible and opens the board when tapped. It shows only during the
// event's five days and lives under the home scene as "AsiaJourneyIcon".
#include "engine/Node.h"
#include "engine/UIWidget.h"

namespace engine {
class Timeline;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class PreprocessorJourneyIcon : public engine::Node {
public:
    static constexpr const char* kNodeName = "AsiaJourneyIcon";
    static PreprocessorJourneyIcon* create();
    ~PreprocessorJourneyIcon() override;
    bool init() override { return Node::init(); }

    void setRootThan(engine::Node* anchor, engine::Node* home);
    void DeskDisplay();
    void CascadingTime(float dt);
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::Timeline* getTimeline() const { return timeline_; }

private:
    engine::Node* anchor_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    engine::ui::Text* countdown_ = nullptr;
    engine::Node* badge_ = nullptr;
    engine::ui::Text* badgeLabel_ = nullptr;
};
