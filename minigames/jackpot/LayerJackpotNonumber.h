#pragma once
// The jackpot's panel in the level-win layer: the ticket the won level brought
// slides the five-step bar from the old count to the new one in 2 s, and a badge
// shows the free drops owned. When the tickets reach five the after-win chain's
// row turns them into a free drop a moment later and refreshes the panel; the bar
// keeps showing the count it slid to.
#include <string>

#include "engine/Scene.h"

namespace engine {
class Timeline;
namespace ui {
class LoadingBar;
class Text;
}  // namespace ui
}  // namespace engine

class LayerJackpotNonumber : public engine::Layer {
public:
    static LayerJackpotNonumber* create();
    bool init() override;
    // The after-win chain's jackpot row: while the round runs, adds the won level's
    // ticket and answers a new panel; else null.
    static engine::Node* afterWinPanel(int startCount);

    // The bar's animation, per frame until it is full (2 s); update(0) refreshes.
    void update(float dt) override;
    // Visible, timeline frames 0..35 once.
    void show();
    // The title, and the bar at its start.
    void updateSpring();

    // The counter text for t stored tickets at progress p (0..1): (min(t, 5) - 1 +
    // whole p) followed by "/5".
    static std::string counterText(int tickets, float progress);
    float progress() const { return progress_; }

    void onEnter() override;

private:
    void showProgress();
    // Five tickets become a free drop, and the panel shows it.
    void convertTickets();

    // Owned by the layout below this layer.
    engine::Node* root_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    engine::ui::Text* title_ = nullptr;
    engine::ui::Text* counter_ = nullptr;
    engine::ui::LoadingBar* bar_ = nullptr;
    engine::Node* badge_ = nullptr;
    engine::ui::Text* badgeLabel_ = nullptr;
    engine::Node* pointer_ = nullptr;
    float progress_ = 0.0f;
    int tickets_ = 0;  // the tickets the bar slides to, read once when the panel is built
    bool conversionPlanned_ = false;
};
