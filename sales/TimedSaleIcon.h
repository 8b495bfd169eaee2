#pragma once
// What the home icons of the flower sale and the magical sale share: bound to an
// anchor of the home layout (the anchor's timeline runs, the button and its label
// are found in it), shown with the time left while the sale runs, and a tap that
// asks the home scene for the sale's layer.
#include "engine/Node.h"
#include "engine/UIWidget.h"
#include "home/ELayers.h"

namespace engine {
class Timeline;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class TimedSaleIcon : public engine::Node {
public:
    ~TimedSaleIcon() override;
    // Visible with the time left while leftTime() is above 0, hidden otherwise.
    void DeskDisplay();
    // On release: the sale's layer through the home scene.
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::Node* iconNode() const { return anchor_; }
    engine::ui::Widget* iconButton() const { return button_; }
    engine::ui::Text* countdownText() const { return label_; }
    engine::Timeline* iconTimeline() const { return timeline_; }

protected:
    // Seconds left of the sale (-1 outside its window).
    virtual int leftTime() const = 0;
    // The layer a tap asks for.
    virtual ELayers layer() const = 0;

    // Keeps the anchor, runs the timeline of layout timelineEntry on it (frames 0 to
    // lastFrame looped; 0 rests on frame 0), adds the icon to parent under name,
    // wires the anchor's button and finds its label. False, nothing bound, without
    // an anchor or a parent.
    bool bind(engine::Node* anchor, engine::Node* parent, int timelineEntry, int lastFrame, const char* name);

private:
    void releaseBound();

    // Retained while bound: they belong to the home layout.
    engine::Node* anchor_ = nullptr;
    engine::ui::Widget* button_ = nullptr;
    engine::ui::Text* label_ = nullptr;
    // Runs on the anchor (which owns it).
    engine::Timeline* timeline_ = nullptr;
};
