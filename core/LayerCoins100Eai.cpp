/*
 * Builds the popup once, in init: the base popup is set up first, then the layout is opened, and
 * its buttons and labels are looked up under the returned panel and given their texts.
 */
#include "core/LayerCoins100Eai.h"

#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/UIText.h"

using namespace engine;

namespace {

// Built-in string table entries: the layout and the node names inside it.
constexpr int kLayout = 1922;
constexpr int kOkButton = 319;
constexpr int kBodyLabel = 1400;

// Main text table ids.
constexpr int kTitleText = 41;
constexpr int kBodyText = 42;
constexpr int kBodyLines = 2;
constexpr int kOkText = 3;

}  // namespace

LayerCoins100Eai* LayerCoins100Eai::create() { return createObject<LayerCoins100Eai>(); }

bool LayerCoins100Eai::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kLayout, kPopupOpenEndFrame);
    wireButton(panel, kPopupCloseButton, kTagClose);
    setDropString(textByEntry(panel, kBodyLabel), kBodyText, kBodyLines);
    // wireButton answers the button, so its caption is reached without a second lookup.
    setDropString(textChild(wireButton(panel, kOkButton, kTagOk)), kOkText);
    setDropString(popupTitle(panel), kTitleText);
    return true;
}
