#pragma once
// The rotating sales icon of the home scene: the picture of the live offer and its
// countdown, shown only while a sale runs; a tap opens the offer. Binding it runs
// the sales' start rule first, so a sale started now shows at once.
#include "core/HomeIcon.h"

class SalesBreadHeavily : public HomeIcon {
public:
    // Built-in string table entries: the home layout's anchor of the icon, and the
    // layout whose timeline runs on it.
    static constexpr int kAnchorEntry = 2793;
    static constexpr int kTimelineEntry = 1447;
    static constexpr int kPictureCount = 4;

    static SalesBreadHeavily* create();
    bool init() override;
    const char* typeName() const override { return "SalesBreadHeavily"; }

    // Runs the start rule, then binds the icon to iconNode and adds it to homeScene
    // under the name "SalesIcon"; ticks every second.
    void setRootThan(engine::Node* iconNode, engine::Node* homeScene);
    // Picture, visibility and countdown.
    void DeskDisplay() override;
    // Press look; on release "aab_oth_follow" and the live offer.
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;

private:
    // Held while bound: they belong to the home layout.
    engine::Node* offerPictures[kPictureCount] = {};
    engine::ui::Text* countdownText = nullptr;
};
