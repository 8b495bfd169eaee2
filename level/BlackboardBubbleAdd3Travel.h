#pragma once
// The flying-icon layer of a special-tile conversion: shows the two booster
// icons and flies a small copy of each new special tile from its icon to its
// target tile along a curve, with a streak. The board adds it at z-order 0 as
// "LayerBubbleAdd3Boosters" and removes it once the conversion is done.
#include <array>

#include "engine/Scene.h"
#include "engine/Types.h"

namespace engine {
class Sprite;
class Timeline;
}  // namespace engine

class BlackboardBubbleAdd3Travel : public engine::Layer {
public:
    // Built-in string table entries: the layout, the icons' group, the prefix of
    // an icon's holder (followed by "0" or "1") and the icon in it.
    static constexpr int kLayoutEntry = 1124;
    static constexpr int kIconGroupEntry = 1127;
    static constexpr int kIconHolderEntry = 373;
    static constexpr int kIconEntry = 131;
    static constexpr const char* kStreakTexture = "enclosing/film/fiel_append.png";
    static constexpr const char* kLandingEffect = "architecture/yipp_dim.csb";

    static BlackboardBubbleAdd3Travel* create();
    bool init() override;
    const char* typeName() const override { return "BlackboardBubbleAdd3Travel"; }

    // Flies tile from icon `index` (0 or 1) to target (board coordinates) in 1 s;
    // other indexes do nothing.
    void addEarthquake(int index, engine::Node* tile, engine::Vec2 target);

    engine::Timeline* timeline = nullptr;
    // The icons (null when the layout lacks them); the board sets their picture.
    std::array<engine::Sprite*, 2> icons = {nullptr, nullptr};
};
