#pragma once
// A one-shot burst: the pieces of a layout fly apart from its centre, shrink, turn
// and fade, then everything removes itself. The pieces are the children of the
// layout's holder node, whose custom text sets the burst (see BurstParams.h).
#include <string>

#include "engine/Node.h"

class NodeWasteprotocol : public engine::Node {
public:
    static NodeWasteprotocol* create();

    // Loads layout into this node, adds this node to parent and starts the burst;
    // the caller then places this node. This node removes itself time / 60 + 0.3 s
    // later. Without a parent nothing starts.
    void setRootGlass(const std::string& layout, engine::Node* parent);
};
