#pragma once
// The popup that drops a won level's coins into the piggy bank: it deposits 3,000
// to 3,999 coins the moment it is created, shows them flying into the bank while
// the deposit counter runs down to 0, then hands over (the level end hands in the
// call that opens the level-win popup) and removes itself. The first time ever it stops halfway with a guide text until
// the backdrop is tapped.
#include <functional>
#include <utility>

#include "core/PopupKit.h"

namespace engine {
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class IslandPiggyWonderfulSave : public PopupLayer {
public:
    // Built-in string table entries: the layout and its nodes.
    static constexpr int kLayoutEntry = 1742;
    static constexpr int kPanelEntry = 6;
    static constexpr int kGuideGroupEntry = 1746;
    static constexpr int kTotalGroupEntry = 1747;
    static constexpr int kTotalHolderEntry = 809;
    static constexpr int kDepositGroupEntry = 487;
    static constexpr int kDepositLabelEntry = 1750;
    static constexpr int kBackdropEntry = 1;

    static IslandPiggyWonderfulSave* create();
    const char* typeName() const override { return "IslandPiggyWonderfulSave"; }
    bool init() override;

    // What runs when the popup hands over, just before it goes.
    void setOnHandOver(std::function<void()> onHandOver) { onHandOver_ = std::move(onHandOver); }

    engine::Node* guideGroup = nullptr;
    engine::ui::Text* totalText = nullptr;
    engine::ui::Text* depositText = nullptr;
    int deposit = 0;

protected:
    // The backdrop tap of the first run.
    void onButton(engine::Node* button) override;

private:
    void plainRun();
    void firstRun();
    // The countdown of the deposit on depositText, after `lead` seconds.
    void countDown(double lead);
    // After `delay` seconds: the hand-over call runs and this popup goes.
    void handOver(double delay);

    engine::ui::Widget* backdrop_ = nullptr;
    bool tapped_ = false;
    std::function<void()> onHandOver_;
};
