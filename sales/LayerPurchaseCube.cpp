/*
 * Builds the purchase-complete popup for one rotating sale: create() records the sale type and
 * passes it to init(), which picks the matching layout, wires the single button and chooses
 * between a picture and a text title.
 */
#include "sales/LayerPurchaseCube.h"

#include "core/Texts.h"
#include "engine/Log.h"
#include "engine/UIText.h"
#include "sales/SalesMagicWsdl.h"

using namespace engine;

namespace {

// Built-in string table entries: the layout of each sale type, the button and
// the title label of the panel.
constexpr int kLayouts[SalesMagicWsdl::kTypeCount] = {1431, 1433, 1435, 1437, 1439};
constexpr int kButton = 319;
constexpr int kTitleLabel = 275;

// Main text table rows.
constexpr int kButtonRow = 3;
constexpr int kTitleRow = 17;

}  // namespace

int LayerPurchaseCube::type = 0;

LayerPurchaseCube* LayerPurchaseCube::create(int saleType) {
    // Set before init() checks the range, so a refused type is recorded too.
    type = saleType;
    return createObject<LayerPurchaseCube>(saleType);
}

bool LayerPurchaseCube::init(int saleType) {
    // Comes first because the type indexes kLayouts, which has entries for 0..4 only.
    if (saleType < 0 || saleType >= SalesMagicWsdl::kTypeCount) {
        log("LayerPurchaseCube: no purchase-complete popup for sale type %d", saleType);
        return false;
    }
    if (!PopupLayer::init()) return false;
    shownType_ = saleType;
    Node* panel = openLayout(kLayouts[shownType_], kPopupOpenEndFrame);

    ui::Widget* button = wireButton(panel, kButton, 0);
    if (ui::Text* label = textChild(button)) setDropString(label, kButtonRow);

    if (Node* picture = childByEntry(panel, kPopupTitleHolder)) {
        // Language value 0 uses the title drawn as a picture; others hide it and show the text
        // label.
        const bool pictureTitle = BoundsSelectLang() == 0;
        picture->setVisible(pictureTitle);
        if (ui::Text* title = textByEntry(panel, kTitleLabel)) {
            title->setVisible(!pictureTitle);
            if (!pictureTitle) setDropString(title, kTitleRow);
        }
    }
    return true;
}
