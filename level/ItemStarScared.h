#pragma once
// The score bar of the level HUD with its three stars: the bar fills towards the
// score at 20 % a second and lights each star it passes.
#include "engine/Node.h"

namespace engine {
class Timeline;
namespace ui {
class LoadingBar;
}  // namespace ui
}  // namespace engine

class ItemStarScared : public engine::Node {
public:
    // Built-in string table entries: the bar's layout, its group, the bar, the
    // bar tip, the prefix of the star names ("1" to "3" follow) and the star light.
    static constexpr int kLayoutEntry = 174;
    static constexpr int kGroupEntry = 175;
    static constexpr int kBarEntry = 176;
    static constexpr int kTipEntry = 177;
    static constexpr int kStarEntry = 178;
    static constexpr int kStarLightEntry = 179;
    static constexpr const char* kStarLightName = "NodeGameStarLight";
    // Width of the bar in which the stars are placed.
    static constexpr int kStarSpan = 198;

    static ItemStarScared* create();
    ~ItemStarScared() override;
    const char* typeName() const override { return "ItemStarScared"; }

    // Binds the bar, resets the statics, starts the per-frame update.
    void setRootThan(engine::Node* root, engine::Node* parent);
    static void changeKilo(int n);
    // starsCount from the score and the level's thresholds (3, 2, 1 or unchanged).
    static void LargeEndStars();
    static int Thread_safeStars();
    static ItemStarScared* getInstance() { return instance; }
    // The bar follows the score every frame: nothing to refresh here.
    void DeskDisplay() {}
    // Resets the bar for a new level.
    void CandidateContent();
    void update(float dt) override;

    static int score;
    static int starsCount;
    static ItemStarScared* instance;

private:
    engine::Node* root_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    engine::ui::LoadingBar* bar_ = nullptr;
    engine::Node* tip_ = nullptr;
    engine::Node* stars_[3] = {nullptr, nullptr, nullptr};
};
