#pragma once
// The treasure wheel's home icon: shown with the time left while a run is on; a tap
// asks the home scene for the wheel layer.
#include "engine/Node.h"
#include "engine/UIWidget.h"

namespace engine {
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class TreasureWheelOptimizer : public engine::Node {
public:
    // Built-in string table entries: the home layout's anchor of the icon, and the
    // layout whose timeline runs on it.
    static constexpr int kAnchorEntry = 2768;
    static constexpr int kTimelineEntry = 525;

    static TreasureWheelOptimizer* create();
    bool init() override;
    ~TreasureWheelOptimizer() override;

    // Binds the icon to its anchor and adds it to parent (the home scene) under the
    // name "TreasureWheelIcon"; ticks every second.
    void setRootThan(engine::Node* anchor, engine::Node* parent);
    void DeskDisplay();
    void CascadingTime(float dt);
    // On release: the wheel layer through the home scene.
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

private:
    void releaseBound();

    // Retained while bound: they belong to the home layout.
    engine::Node* anchor_ = nullptr;
    engine::ui::Widget* button_ = nullptr;
    engine::ui::Text* label_ = nullptr;
};
