#pragma once
// The countdown badge of the popups of timed features: a nested piece of the
// host popup's layout with a time label and two light rays turning behind it. It
// owns no timer: the host hands it the seconds left when it opens and on each of
// its own one-second ticks.
#include <string>

#include "engine/Node.h"

namespace engine {
class Timeline;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class NodeCountOfferNurse : public engine::Node {
public:
    // Built-in string table entries: the badge's node name on its host, and the
    // panel, the group and the two rays inside the badge layout.
    static constexpr int kNameEntry = 448;
    static constexpr int kPanelEntry = 1789;
    static constexpr int kGroupEntry = 1790;
    static constexpr int kFastShineEntry = 1791;
    static constexpr int kSlowShineEntry = 1792;

    static NodeCountOfferNurse* create();
    const char* typeName() const override { return "NodeCountOfferNurse"; }

    // Binds the badge to its anchor in the host layout, rests the badge's timeline
    // on frame 0, adds itself to parent and starts the two rays.
    void setRootThan(engine::Node* badge, engine::Node* parent, const std::string& layoutFile);
    // The time text of `seconds` ("1d 00:00:00" from a day on, else "hh:mm:ss").
    void DeskDisplay(int seconds);
    // The badge keeps no time of its own: nothing is scheduled on it.
    void CascadingTime(float dt) {}

    engine::Node* badgeNode = nullptr;
    engine::ui::Text* timeText = nullptr;
    engine::Timeline* timeline = nullptr;
    engine::Node* slowShine = nullptr;
    engine::Node* fastShine = nullptr;
};
