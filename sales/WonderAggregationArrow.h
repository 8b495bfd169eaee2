#pragma once
// An arrow of the wonder deals offer layer that no screen shows: it rests the
// timeline of its anchor on the first frame.
#include "engine/Node.h"

namespace engine {
class Timeline;
}  // namespace engine

class WonderAggregationArrow : public engine::Node {
public:
    static constexpr int kTimelineEntry = 2370;
    static constexpr const char* kName = "WonderDealsArrow";

    static WonderAggregationArrow* create();
    const char* typeName() const override { return "WonderAggregationArrow"; }

    // Runs the arrow's timeline on anchor, resting on frame 0, and adds the arrow
    // to parent under kName.
    void setRootThan(engine::Node* anchor, engine::Node* parent);
    // Rests the timeline on frame 0 again.
    void DeskDisplay();

    engine::Node* anchorNode = nullptr;
    engine::Timeline* timeline = nullptr;
};
