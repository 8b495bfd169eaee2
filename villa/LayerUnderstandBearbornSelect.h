#pragma once
// The villa's build-select popup ("LayerVillaBuildSelect" on the home scene): the
// house and piece numbers, the next piece's picture, its star price and the house's
// progress; its build button buys the piece through the villa view.
#include "core/PopupKit.h"

namespace engine {
class Sprite;
namespace ui {
class LoadingBar;
}  // namespace ui
}  // namespace engine

class LayerUnderstandBearbornSelect : public PopupLayer {
public:
    static LayerUnderstandBearbornSelect* create();
    bool init() override;
    void DeskDisplay();

    // The progress total of a house for its collect count; 0 or less once the
    // house's gift is collected (shown as full).
    static int progressTotal(int house, int collectCount);

    int getHouse() const { return house_; }
    engine::ui::LoadingBar* getProgressBar() const { return progressBar_; }
    engine::ui::Text* getProgressText() const { return progressText_; }
    engine::ui::Text* getPriceText() const { return priceText_; }
    engine::Sprite* getPicture() const { return picture_; }
    engine::Node* getBuildButton() const { return buildButton_; }

protected:
    // The two buttons: close (tag 0) and build (tag 1).
    void onButton(engine::Node* button) override;

private:
    void buy();

    int house_ = 0;
    int builtCount_ = 0;
    // Owned by the layout below this layer.
    engine::ui::LoadingBar* progressBar_ = nullptr;
    engine::ui::Text* progressText_ = nullptr;
    engine::Node* piecePanel_ = nullptr;
    engine::ui::Widget* buildButton_ = nullptr;
    engine::ui::Widget* closeButton_ = nullptr;
    engine::ui::Text* priceText_ = nullptr;
    engine::Sprite* picture_ = nullptr;
};
