#pragma once
// The tournament icon of the home scene: shown while a round runs, with the
// player's place (1 to 29) and the time left; a tap opens the leaderboard. It
// refreshes every second, so it goes at the round's end and comes back on the
// first tick inside the next one.
#include "core/HomeIcon.h"

class TournamentInterfaceInvent : public HomeIcon {
public:
    // Built-in string table entries: the home layout's anchor, which also names the
    // icon on the home scene (as the other home icons are named after their
    // anchors; the monthly pass icon holds the name of entry 2785), the layout
    // whose timeline runs on it, and the icon's nodes.
    static constexpr int kAnchorEntry = 2767;
    static constexpr int kNameEntry = kAnchorEntry;
    static constexpr int kTimelineEntry = 752;
    static constexpr int kButtonEntry = 56;
    static constexpr int kPlaceEntry = 186;
    static constexpr int kTimeHolderEntry = 18;

    static TournamentInterfaceInvent* create();
    bool init() override;
    const char* typeName() const override { return "TournamentInterfaceInvent"; }

    // Binds the icon to its anchor of the home layout and adds it to parent (the
    // home scene); ticks every second.
    void setRootThan(engine::Node* iconNode, engine::Node* parent);
    void DeskDisplay() override;
    // On release: the leaderboard.
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;

    // The icon's timeline, run on iconNode().
    engine::Timeline* timeline() const { return iconTimeline(); }

    // Held while bound: they belong to the home layout.
    engine::Node* placeNode = nullptr;
    engine::ui::Text* placeText = nullptr;
    engine::ui::Text* timeText = nullptr;
};
