#pragma once
// What the home icons of the farm pass and the monthly pass share: the anchor with
// its timeline resting on frame 0, the button that opens the pass, the badge with
// the number of rewards waiting, the step bar and its label, and the notification
// that refreshes them.
#include "core/HomeIcon.h"
#include "home/ELayers.h"

class PassHomeIcon : public HomeIcon {
public:
    ~PassHomeIcon() override;

    // On release: "aab_oth_follow" and the pass's layer through the home scene.
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;

    // The icon's timeline, run on iconNode().
    engine::Timeline* timeline() const { return iconTimeline(); }

    // Held while bound: they belong to the home layout (null when missing).
    engine::Node* countBadge = nullptr;
    engine::Node* badgeText = nullptr;
    engine::Node* stepBar = nullptr;
    engine::Node* stepText = nullptr;

protected:
    // Built-in string table entry of the button's child that holds the step bar.
    static constexpr int kBarHolderEntry = 190;

    // The layer a tap asks for.
    virtual ELayers passLayer() const = 0;

    // Holds icon (which may be null) shown as visible says, rests the timeline of
    // timelineEntry on frame 0, adds the icon to parent (when there is one) under
    // the name of entry nameEntry, binds the button, the badge and the step bar,
    // and observes notification with DeskDisplay.
    void bindPass(engine::Node* icon, engine::Node* parent, bool visible, int timelineEntry, int nameEntry,
                  const char* notification);
};
