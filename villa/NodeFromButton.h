#pragma once
// The home scene's button of the building areas, in place of the villa bar once
// the villa is done: the area's progress, its name and number, a badge with the
// items the star balance pays for; a tap slides into the build view.
#include "engine/Node.h"
#include "engine/UIWidget.h"

namespace engine {
namespace ui {
class LoadingBar;
class Text;
}  // namespace ui
}  // namespace engine

class NodeFromButton : public engine::Node {
public:
    static NodeFromButton* create();
    bool init() override;
    ~NodeFromButton() override;

    // Adds this node to scene as "NodeBuildButton", binds the button below anchor
    // and refreshes.
    void setRootThan(engine::Node* anchor, engine::Node* scene);
    void DeskDisplay();
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::Node* getButton() const { return button_; }
    engine::ui::Text* getAreaLabel() const { return areaLabel_; }
    engine::ui::LoadingBar* getProgressBar() const { return progressBar_; }
    engine::ui::Text* getProgressText() const { return progressText_; }
    engine::Node* getBadge() const { return badge_; }
    engine::ui::Text* getBadgeText() const { return badgeText_; }

private:
    // The anchor is retained while bound, which keeps the nodes below it.
    engine::Node* anchorNode_ = nullptr;
    engine::Node* button_ = nullptr;
    engine::ui::Text* areaLabel_ = nullptr;
    engine::ui::LoadingBar* progressBar_ = nullptr;
    engine::ui::Text* progressText_ = nullptr;
    engine::Node* badge_ = nullptr;
    engine::ui::Text* badgeText_ = nullptr;
};
