#pragma once
// The shell event's panel in the level-win layer: the ticket just earned fills a
// ten-step bar in 2 s, from the old count to the new one (the after-win chain adds
// the ticket before it builds the panel).
#include <string>

#include "engine/Scene.h"

namespace engine {
class Timeline;
namespace ui {
class LoadingBar;
class Text;
}  // namespace ui
}  // namespace engine

class LayerTeachWin : public engine::Layer {
public:
    static LayerTeachWin* create();
    bool init() override;
    // The after-win chain's shell row: while the cycle runs and the tickets are 9 or
    // fewer, adds the won level's ticket and answers a new panel; else null.
    static engine::Node* afterWinPanel(int startCount);

    // The bar's animation, per frame until it is full.
    void update(float dt) override;
    // Visible, timeline frames 0..35 once.
    void show();
    // The title again.
    void updateSpring();

    // The count the bar starts from for t stored tickets: t - 1 below 10, else 9.
    static int baseCount(int tickets);
    // The counter text at progress p (0..1): (base + whole p) followed by "/10".
    static std::string counterText(int tickets, float progress);
    float progress() const { return progress_; }

private:
    void showProgress();

    // Owned by the layout below this layer.
    engine::Node* root_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    engine::ui::Text* title_ = nullptr;
    engine::ui::Text* counter_ = nullptr;
    engine::ui::LoadingBar* bar_ = nullptr;
    engine::Node* fullBadge_ = nullptr;
    engine::Node* pointer_ = nullptr;
    float progress_ = 0.0f;
};
