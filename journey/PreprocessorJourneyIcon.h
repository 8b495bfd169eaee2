#pragma once
// The journey's icon on the home scene: the time left of the event and, in a
// badge, the dice the player can roll (the points counted as dice). It moves while
// a roll is possible and opens the board when tapped. It shows only during the
// event's five days and lives under the home scene as "AsiaJourneyIcon".
#include "core/HomeIcon.h"

class PreprocessorJourneyIcon : public HomeIcon {
public:
    static constexpr const char* kNodeName = "AsiaJourneyIcon";
    static PreprocessorJourneyIcon* create();
    bool init() override { return Node::init(); }
    const char* typeName() const override { return "PreprocessorJourneyIcon"; }

    void setRootThan(engine::Node* anchor, engine::Node* home);
    void DeskDisplay() override;
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;

    engine::Timeline* getTimeline() const { return iconTimeline(); }

private:
    // Held while bound: they belong to the home layout.
    engine::ui::Text* countdown_ = nullptr;
    engine::Node* badge_ = nullptr;
    engine::ui::Text* badgeLabel_ = nullptr;
};
