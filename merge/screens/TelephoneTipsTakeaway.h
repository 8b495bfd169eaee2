#pragma once
// The tip bubble of the merge screen: one short message that any code shows by a
// static call (HouseTips), without holding the node. The text is kept in
// contentString and "show_tips" is posted; the bubble on screen, when there is one,
// plays its show (frames 0..87) with that text. Standing on frame 87 it is unseen.
#include <string>

#include "engine/Node.h"
#include "engine/UIWidget.h"

namespace engine {
class Timeline;
namespace ui {
class Text;
}
}  // namespace engine

class TelephoneTipsTakeaway : public engine::Node {
public:
    static std::string contentString;
    static void HouseTips(const std::string& text);

    static TelephoneTipsTakeaway* create();
    bool init() override;
    ~TelephoneTipsTakeaway() override;
    // Binds the tip layout node (z-order 10, timeline on frame 87), adds itself to
    // parent as "ItemTips" and follows "show_tips".
    void setRootThan(engine::Node* node, engine::Node* parent);
    void onShow(engine::Ref* sender);
    // No button is bound to it; it does nothing.
    void onButtonHeight(engine::Ref*, engine::ui::Widget::TouchEventType) {}
    engine::Timeline* getTimeline() const { return timeline_; }

private:
    engine::Node* node_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    engine::ui::Text* label_ = nullptr;
};
