#pragma once
// What the home scene's feature icons share: an icon is a plain node added to the
// home scene that drives nodes of the home layout (its anchor, the anchor's
// button, labels and badges). It holds those nodes while bound and lets them go
// once, unwires the button so that it never calls a gone icon, runs the anchor's
// timeline, routes the button's touches to onButtonHeight and may tick every
// second with DeskDisplay. HomeIcon stands on the engine's plain node; the icons
// that are layers use HomeIconOf<engine::Layer>.
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/UIWidget.h"

namespace engine {
class Timeline;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

// Built for engine::Node and engine::Layer (HomeIcon.cpp).
template <class Base>
class HomeIconOf : public Base {
public:
    ~HomeIconOf() override;

    // Shows the feature's state on the held nodes.
    virtual void DeskDisplay() = 0;
    // The one-second tick: DeskDisplay.
    void CascadingTime(float dt);
    // The touches of the anchor's button.
    virtual void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type) = 0;

    engine::Node* iconNode() const { return anchor_; }
    engine::ui::Widget* iconButton() const { return button_; }
    engine::Timeline* iconTimeline() const { return timeline_; }

protected:
    // runTimeline's last frame that rests the timeline on frame 0 (paused).
    static constexpr int kRestOnFirstFrame = -1;

    // Lets go of an earlier binding and holds anchor (may be null).
    void holdAnchor(engine::Node* anchor);
    // The usual binding: without an anchor or a parent logs and answers false,
    // nothing bound and an earlier binding kept. Else holds anchor and adds the icon
    // to parent at z-order 0 under name (no name when null) unless it has a parent.
    bool bindAnchor(engine::Node* anchor, engine::Node* parent, const char* name);
    // Runs the timeline of layout timelineEntry on the anchor and holds it: frames 0
    // to lastFrame (looped unless loop is false), or resting on frame 0 for
    // kRestOnFirstFrame. Null without an anchor.
    engine::Timeline* runTimeline(int timelineEntry, int lastFrame, bool loop = true);
    // Holds the button named by entry under holder and wires it to onButtonHeight.
    engine::ui::Widget* wireButton(engine::Node* holder, int entry);
    // (Re)starts the one-second tick.
    void tickEverySecond();
    // Sets the anchor visible while left is above 0 and then writes left as a time
    // (RankTimeString) into label.
    void showTimeLeft(int left, engine::ui::Text* label);

    // Retains node (when there is one) until the binding is let go; answers it.
    template <typename T>
    T* hold(T* node) {
        if (node) {
            node->retain();
            held_.push_back(node);
        }
        return node;
    }

private:
    void releaseBound();

    engine::Node* anchor_ = nullptr;
    engine::ui::Widget* button_ = nullptr;
    // Runs on the anchor.
    engine::Timeline* timeline_ = nullptr;
    // Everything held, anchor, button and timeline included.
    std::vector<engine::Ref*> held_;
};

using HomeIcon = HomeIconOf<engine::Node>;
