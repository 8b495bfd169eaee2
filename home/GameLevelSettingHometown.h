#pragma once
// The settings button of the home scene. Its timeline is also the mail signal: it
// loops while unread mails wait in the inbox and stands at frame 0 otherwise,
// following "mail_changed". A tap opens the settings popup as from home.
#include "engine/Node.h"
#include "engine/UIWidget.h"

namespace engine {
class Timeline;
}  // namespace engine

class GameLevelSettingHometown : public engine::Node {
public:
    // Built-in string table entries: the button's layout (its timeline) and the button.
    static constexpr int kLayoutEntry = 146;
    static constexpr int kButtonEntry = 147;

    static GameLevelSettingHometown* create();
    bool init() override;
    ~GameLevelSettingHometown() override;

    // Binds the button to its anchor: runs the timeline on root, adds itself to
    // parent, wires the button, shows the mail signal and follows "mail_changed".
    void setRootThan(engine::Node* root, engine::Node* parent);
    // The mail signal.
    void DeskDisplay();
    void IfMailChanged(engine::Ref* sender);
    // At the end of a touch: a settings popup opened from home ("LayerSetting").
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::Timeline* getTimeline() const { return timeline_; }

private:
    void releaseBound();

    // Retained while bound: they belong to the home layout.
    engine::Node* root_ = nullptr;
    engine::ui::Widget* button_ = nullptr;
    // Runs on root_; held as well, for the refresh after root_ stops its actions.
    engine::Timeline* timeline_ = nullptr;
};
