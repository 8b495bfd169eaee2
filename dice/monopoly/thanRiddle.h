#pragma once
// The monopoly icon on the home scene: shown while the round runs, with the
// round's countdown and a badge with the dice available; a tap opens the board.
#include "engine/Scene.h"
#include "engine/UIWidget.h"

#include <vector>

namespace engine {
class Timeline;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class thanRiddle : public engine::Layer {
public:
    static constexpr int kAnchorEntry = 2772;
    static constexpr const char* kName = "LayerMonopolyIcon";

    static thanRiddle* create() { return engine::createObject<thanRiddle>(); }
    ~thanRiddle() override;
    const char* typeName() const override { return "thanRiddle"; }

    // Binds the icon to its anchor of the home layout and adds itself to the home
    // scene; the icon holds the anchor's nodes while it lives.
    void setRootThan(engine::Node* iconNode, engine::Node* homeScene);
    // Visibility, badge and countdown.
    void DeskDisplay();
    void CascadingTime(float dt);
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::Node* getBadge() const { return badge_; }
    engine::ui::Text* getBadgeLabel() const { return badgeLabel_; }
    engine::ui::Text* getCountdownLabel() const { return countdown_; }

private:
    void hold(engine::Node* node);

    engine::Node* icon_ = nullptr;
    engine::Node* home_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    engine::ui::Widget* button_ = nullptr;
    engine::ui::Text* countdown_ = nullptr;
    engine::Node* badge_ = nullptr;
    engine::ui::Text* badgeLabel_ = nullptr;
    std::vector<engine::Ref*> held_;
};
