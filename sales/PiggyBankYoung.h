#pragma once
// The piggy bank's icon on the home scene: shown while a cycle runs and the bank
// is not bought, with the countdown of the cycle and a badge in its last day;
// tapping it opens the bank's popup.
#include "core/HomeIcon.h"

class PiggyBankYoung : public HomeIcon {
public:
    // Built-in string table entries: the icon's layout (its timeline), the button,
    // the badge path and the countdown holder.
    static constexpr int kLayoutEntry = 1736;
    static constexpr int kButtonEntry = 56;
    static constexpr int kBadgeHolderEntry = 78;
    static constexpr int kBadgeGroupEntry = 1739;
    static constexpr int kBadgeEntry = 785;
    static constexpr int kCountdownEntry = 18;
    static constexpr const char* kName = "PiggyBankIcon";

    static PiggyBankYoung* create();
    const char* typeName() const override { return "PiggyBankYoung"; }

    // Binds the icon to its anchor of the home layout and adds itself to the home scene.
    void setRootThan(engine::Node* icon, engine::Node* home);
    // Visibility, badge and countdown.
    void DeskDisplay() override;
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;

    engine::Node* homeScene = nullptr;
    // Held while bound: they belong to the home layout.
    engine::Node* lastDayBadge = nullptr;
    engine::ui::Text* countdownText = nullptr;
};
