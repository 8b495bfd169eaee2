#pragma once
// The jigsaw's icon on the home scene: the cycle's countdown and a badge with the
// dice waiting (dice + points / 10), shown only inside the cycle; a tap opens the
// board on the home scene.
#include "engine/Node.h"
#include "engine/UIWidget.h"

namespace engine {
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class StreetIconClosed : public engine::Node {
public:
    static StreetIconClosed* create();
    bool init() override;
    ~StreetIconClosed() override;

    // Binds the icon to its node of the home layout and adds it to the home scene
    // (named by built-in entry 2779); ticks every second.
    void setRootThan(engine::Node* iconNode, engine::Node* homeScene);
    void DeskDisplay();
    void CascadingTime(float dt);
    // On release: the board on the home scene (once).
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::Node* badge() const { return badge_; }
    engine::ui::Text* badgeLabel() const { return badgeLabel_; }
    engine::ui::Text* countdownLabel() const { return label_; }

private:
    void releaseBound();

    // Retained while bound: they belong to the home layout.
    engine::Node* icon_ = nullptr;
    engine::Node* home_ = nullptr;
    engine::ui::Widget* button_ = nullptr;
    engine::ui::Text* label_ = nullptr;
    engine::Node* badge_ = nullptr;
    engine::ui::Text* badgeLabel_ = nullptr;
};
