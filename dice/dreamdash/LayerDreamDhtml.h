#pragma once
// The dream dash icon on the home scene: shown while the event runs, with its
// countdown and a badge with the dice available; a tap opens the league map until
// its guide was shown, then the board.
#include <vector>

#include "engine/Scene.h"
#include "engine/UIWidget.h"

namespace engine {
class Timeline;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class LayerDreamDhtml : public engine::Layer {
public:
    static constexpr int kAnchorEntry = 2774;
    static constexpr const char* kName = "LayerDreamIcon";

    static LayerDreamDhtml* create() { return engine::createObject<LayerDreamDhtml>(); }
    ~LayerDreamDhtml() override;
    const char* typeName() const override { return "LayerDreamDhtml"; }

    // Binds the icon to its anchor of the home layout and adds itself to the home
    // scene; the icon holds the anchor's nodes while it lives.
    void setRootThan(engine::Node* icon, engine::Node* parent);
    void DeskDisplay();
    void CascadingTime(float dt);
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::Node* getBadge() const { return badge_; }
    engine::ui::Text* getBadgeLabel() const { return badgeLabel_; }
    engine::ui::Text* getCountdownLabel() const { return countdown_; }

private:
    void hold(engine::Node* node);

    engine::Node* icon_ = nullptr;
    engine::ui::Widget* button_ = nullptr;
    engine::ui::Text* countdown_ = nullptr;
    engine::Node* badge_ = nullptr;
    engine::ui::Text* badgeLabel_ = nullptr;
    std::vector<engine::Ref*> held_;
};
