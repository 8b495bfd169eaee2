#pragma once
// The build select popup ("LayerBuildSelect"): up to three cards with the next
// items of the current building area in build order, each with its picture and
// star price. A purchase pays and records the item at once, flies the stars to the
// card, then closes and hands the item to the build view for its style.
#include "core/PopupKit.h"

namespace engine {
namespace ui {
class LoadingBar;
}  // namespace ui
}  // namespace engine

class FirmwareBuildBrazil;

class ninetyPraise : public PopupLayer {
public:
    static ninetyPraise* create();
    bool init() override;
    void DeskDisplay();

    // The items of an area in the order they are offered.
    static const std::vector<int>& buildOrder(int area);

    int getOfferedItem(int k) const { return (k >= 0 && k < 3) ? offeredItems_[k] : -1; }
    engine::Node* getCard(int k) const { return (k >= 0 && k < 3) ? cards_[k] : nullptr; }
    engine::Node* getBuyButton(int k) const;
    engine::ui::Text* getPriceText(int k) const { return (k >= 0 && k < 3) ? priceTexts_[k] : nullptr; }
    engine::ui::LoadingBar* getProgressBar() const { return progressBar_; }
    engine::ui::Text* getProgressText() const { return progressText_; }

protected:
    // Close (tag 0) and the buy buttons (tags 1 to 3).
    void onButton(engine::Node* button) override;

private:
    void buy(int k);
    void landStar(int i, int price, int k, int item, const engine::Vec2& at);
    FirmwareBuildBrazil* buildView() const;

    engine::ui::LoadingBar* progressBar_ = nullptr;
    engine::ui::Text* progressText_ = nullptr;
    engine::ui::Widget* closeButton_ = nullptr;
    engine::Node* cards_[3] = {};
    engine::ui::Widget* buyButtons_[3] = {};
    engine::ui::Text* priceTexts_[3] = {};
    engine::Node* cardPictures_[3] = {};
    int offeredItems_[3] = {-1, -1, -1};
    // A purchase was made: nothing else is sold, the popup goes after the flight.
    bool bought_ = false;
};
