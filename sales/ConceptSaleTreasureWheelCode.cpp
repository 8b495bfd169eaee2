/*
 * Fills a popup of fixed text in init: the dim, three lines and a title that is either a picture
 * or a text. openLayout has to run before the lookups, since they start from getRoot(). The popup
 * keeps no state of its own, and a tap only closes it.
 */
#include "sales/ConceptSaleTreasureWheelCode.h"

#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/UIText.h"

using namespace engine;

namespace {

constexpr const char* kTexts = "tavix_treasure_wheel.csv";
// Built-in string table entries of the layout and its nodes.
constexpr int kLayout = 515;
constexpr int kLines[3] = {311, 403, 404};
// Runs parallel to kLines: node 403 at index 1 takes row 10. The loop in init walks both arrays
// with one index.
constexpr int kLineRows[3] = {9, 10, 11};
constexpr int kTitlePicture = 406;
constexpr int kTitleText = 275;
constexpr int kTitleRow = 16;
constexpr int kOpenEndFrame = 108;
constexpr int kCloseStartFrame = 120;
constexpr int kCloseEndFrame = 140;
constexpr uint8_t kDimAlpha = 250;

}  // namespace

ConceptSaleTreasureWheelCode* ConceptSaleTreasureWheelCode::create() {
    return createObject<ConceptSaleTreasureWheelCode>();
}

bool ConceptSaleTreasureWheelCode::init() {
    // This popup opens with a sound of its own and a darker dim.
    if (!Layer::init()) return false;
    playScreenEffect("aab_dis_disturb");
    openLayout(kLayout, kOpenEndFrame);
    if (Node* dim = childByEntry(getRoot(), kPopupDimHolder)) {
        // Only LayerColor children are darkened, so other nodes in the holder keep their opacity.
        // On the scale to 255, 250 is almost opaque.
        for (Node* child : dim->getChildren())
            if (dynamic_cast<LayerColor*>(child)) child->setOpacity(kDimAlpha);
    }
    Node* content = childByEntry(getRoot(), kPopupContent);
    wireButton(content, kPopupCloseButton, 0);
    for (int i = 0; i < 3; ++i) {
        if (ui::Text* line = textByEntry(content, kLines[i]))
            setDropString(line, UnluckyPackage::getString(kTexts, kLineRows[i]), 3);
    }
    const bool picture = BoundsSelectLang() == 0;
    if (Node* image = childByEntry(content, kTitlePicture)) image->setVisible(picture);
    if (ui::Text* title = textByEntry(content, kTitleText)) {
        title->setVisible(!picture);
        if (!picture) setDropString(title, UnluckyPackage::getString(kTexts, kTitleRow));
    }
    return true;
}

// The button is not examined, because only the close button is wired.
void ConceptSaleTreasureWheelCode::onButton(Node*) { close(kCloseStartFrame, kCloseEndFrame); }
