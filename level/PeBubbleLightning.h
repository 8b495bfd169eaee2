#pragma once
// The lightning layer: shown over the board while the lightning booster runs;
// each strike plays its flash at a tile and shakes the board's tile container.
// The board adds it at z-order 0 as "LayerBubbleLightning" and removes it after
// the last strike.
#include "engine/Scene.h"
#include "engine/Types.h"

namespace engine {
class Timeline;
}

class PeBubbleLightning : public engine::Layer {
public:
    // Built-in string table entries: the layer's layout (the one that also holds
    // the board's busy panel) and the layout of one strike.
    static constexpr int kLayoutEntry = 1119;
    static constexpr int kStrikeLayoutEntry = 1122;
    // The jolts of one strike's shake.
    static constexpr int kShakeJolts = 30;

    static PeBubbleLightning* create();
    bool init() override;
    const char* typeName() const override { return "PeBubbleLightning"; }

    // One strike at position (board coordinates): the flash, then 30 jolts of
    // the tile container 1/12 s apart and a reset to (0, 0).
    void showFound(engine::Vec2 position);

    engine::Node* layout = nullptr;
    engine::Timeline* timeline = nullptr;
};
