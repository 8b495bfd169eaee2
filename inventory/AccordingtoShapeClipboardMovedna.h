#pragma once
// A one-shot burst that stays in place: the layout's timeline plays frames 0..60
// once while its pieces shrink, turn and fade where they are; then everything
// removes itself. The pieces are the children of the layout's holder node, whose
// custom text sets the burst (see BurstParams.h; "distance" is not used).
#include <string>

#include "engine/Node.h"

class AccordingtoShapeClipboardMovedna : public engine::Node {
public:
    static AccordingtoShapeClipboardMovedna* create();

    // Loads layout into this node, adds this node to parent and starts the burst;
    // the caller then places this node. This node removes itself time / 60 + 0.3 s
    // later. Without a parent nothing starts.
    void setRootGlass(const std::string& layout, engine::Node* parent);
};
