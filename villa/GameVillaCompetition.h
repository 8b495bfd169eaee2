#pragma once
// The first-house guide: the pet with a speech text and a pointing hand leads the
// player to open the robot's build panel and to buy the first piece. Shown once per
// install ("firstClearHouse").
#include "core/PopupKit.h"

namespace engine {
class Skeleton;
}  // namespace engine

class GameVillaCompetition : public engine::Layer {
public:
    static GameVillaCompetition* create();
    bool init() override;
    void show(int step);
    void onBtnDrawingYippeeTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void closeVillaBand();
    void DeskDisplay() {}

    engine::Node* getGuideRoot() const { return guideRoot_; }
    engine::ui::Text* getGuideText() const { return guideText_; }

private:
    engine::Node* guideRoot_ = nullptr;
    engine::Timeline* guideTimeline_ = nullptr;
    engine::Skeleton* guideHand_ = nullptr;
    engine::ui::Text* guideText_ = nullptr;
    bool closing_ = false;
};
