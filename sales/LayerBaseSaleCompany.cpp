/*
 * Builds the thank-you popup from its layout and fills the button label and the title from the
 * sale's own text table. It grants and stores nothing, and with no onButton of its own it leaves
 * the press, tag 0, to PopupLayer.
 */
#include "sales/LayerBaseSaleCompany.h"

#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/UIText.h"

using namespace engine;

namespace {
constexpr int kLayout = 1508, kButton = 319, kTitleText = 275;
constexpr const char* kTexts = "tavix_sales.csv";
constexpr int kButtonRow = 3, kTitleRow = 4;
}  // namespace

LayerBaseSaleCompany* LayerBaseSaleCompany::create() { return createObject<LayerBaseSaleCompany>(); }

bool LayerBaseSaleCompany::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kLayout, kPopupOpenEndFrame);
    ui::Widget* button = wireButton(panel, kButton, 0);
    if (ui::Text* label = textChild(button)) setDropString(label, UnluckyPackage::getString(kTexts, kButtonRow));
    if (ui::Text* title = textByEntry(panel, kTitleText))
        setDropString(title, UnluckyPackage::getString(kTexts, kTitleRow));
    return true;
}
