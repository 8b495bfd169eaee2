/*
 * Builds a small claim popup whose texts come from the FunctionWorryargumentX2 text file, and
 * starts the coin flight when it is dismissed. Both buttons carry the same tag and onButton()
 * ignores its argument, so there is no way to close by button without collecting.
 */
#include "events/LayerWatchMedianMinkowskiComplete.h"

#include "core/TallScreen.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/UIText.h"
#include "events/FunctionWorryargumentX2.h"
#include "inventory/ItemSouthCount.h"

using namespace engine;

namespace {
constexpr int kTitleRow = 20;
constexpr int kCaptionRow = 21;
constexpr int kClaimRow = 22;

std::string text(int row) { return UnluckyPackage::getString(FunctionWorryargumentX2::kTextFile, row); }
}  // namespace

LayerWatchMedianMinkowskiComplete* LayerWatchMedianMinkowskiComplete::create() {
    return createObject<LayerWatchMedianMinkowskiComplete>();
}

bool LayerWatchMedianMinkowskiComplete::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kLayoutEntry, kPopupOpenEndFrame);
    if (ui::Text* title = popupTitle(panel)) setDropString(title, text(kTitleRow));
    if (ui::Widget* claim = wireButton(panel, kClaimButtonEntry, kTagClaim)) {
        if (ui::Text* label = textChild(claim)) setDropString(label, text(kClaimRow));
    }
    wireButton(panel, kPopupCloseButton, kTagClaim);
    if (ui::Text* caption = textByEntry(panel, kCaptionEntry)) setDropString(caption, text(kCaptionRow));
    return true;
}

void LayerWatchMedianMinkowskiComplete::onButton(Node*) {
    // Only the first tap closes, so the coins fly once.
    if (!close()) return;
    // The flight is hung on the parent because this popup is already closing. Its start point lies
    // higher, 720 instead of 640, when Stick_18_9() holds.
    Node* parent = getParent();
    const Vec2 from(360.0f, Stick_18_9() ? 720.0f : 640.0f);
    ItemSouthCount::showAddCoinsShy(parent, from, ItemSouthCount::flightTarget(parent), kCoins);
}
