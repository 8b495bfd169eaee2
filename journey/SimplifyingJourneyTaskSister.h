#pragma once
// The small task widget on the journey board and on the building panel: the
// current task's progress as a label and a bar, an expired task flagged by a red
// blinking warning and an expired badge, a speech bubble when the task is done
// (at most once a minute, 61 s apart) or expired. A tap opens the task list. It
// redraws itself on "aisa_task_changed" and lives under the host as
// "AsiaJourneyTaskIcon".
#include "engine/Node.h"
#include "engine/UIWidget.h"

namespace engine {
class Timeline;
namespace ui {
class LoadingBar;
class Text;
}  // namespace ui
}  // namespace engine

class SimplifyingJourneyTaskSister : public engine::Node {
public:
    static constexpr const char* kNodeName = "AsiaJourneyTaskIcon";
    static SimplifyingJourneyTaskSister* create();
    ~SimplifyingJourneyTaskSister() override;
    bool init() override { return Node::init(); }

    void setRootThan(engine::Node* iconNode, engine::Node* host);
    void DeskDisplay();
    // The widget has no tick: nothing schedules this, and it does nothing.
    void CascadingTime(float dt) {}
    void onTaskData_boundChanged(engine::Ref* sender);
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::Node* getFirstBubble() const { return bubbles_[0]; }
    engine::Node* getSecondBubble() const { return bubbles_[1]; }
    engine::Timeline* getTimeline() const { return timeline_; }

private:
    void popBubbles(bool expired);

    engine::Node* icon_ = nullptr;
    engine::Node* host_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    engine::Node* warning_ = nullptr;
    engine::Node* expiredBadge_ = nullptr;
    engine::ui::LoadingBar* bar_ = nullptr;
    engine::ui::Text* label_ = nullptr;
    engine::Node* bubbles_[2] = {nullptr, nullptr};
    engine::ui::Text* bubbleLabels_[2] = {nullptr, nullptr};
    int lastBounce_ = 0;
};
