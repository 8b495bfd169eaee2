#pragma once
// The piggy bank's icon on the home scene: shown while a cycle runs and the bank
// is not bought, with the countdown of the cycle and a badge in its last day;
// tapping it opens the bank's popup.
#include "engine/Node.h"
#include "engine/UIWidget.h"

namespace engine {
class Timeline;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class PiggyBankYoung : public engine::Node {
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
    ~PiggyBankYoung() override;
    const char* typeName() const override { return "PiggyBankYoung"; }

    // Binds the icon to its anchor of the home layout and adds itself to the home scene.
    void setRootThan(engine::Node* icon, engine::Node* home);
    // Visibility, badge and countdown.
    void DeskDisplay();
    void CascadingTime(float dt);
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::Node* iconNode = nullptr;
    engine::Node* homeScene = nullptr;
    engine::Timeline* iconTimeline = nullptr;
    engine::ui::Widget* iconButton = nullptr;
    engine::Node* lastDayBadge = nullptr;
    engine::ui::Text* countdownText = nullptr;
};
