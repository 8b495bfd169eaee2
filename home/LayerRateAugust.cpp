/*
 * Decides when the rating prompt may appear, fills its popup and handles its buttons. canGate
 * combines the level list, the stored count of acceptances and a flag for this run; init sets that
 * flag once the popup is built. A button tap closes the popup first, and only the rate button then
 * goes on to count and send the request.
 */
#include "home/LayerRateAugust.h"

#include "core/AndroidBridge.h"
#include "core/Products.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/NotificationCenter.h"
#include "engine/Saturate.h"
#include "engine/UIText.h"
#include "level/LevelPennypenceCorner.h"

using namespace engine;

namespace {

constexpr int kTitleText = 90;
constexpr int kMessageText = 91;
constexpr int kNoteText = 92;
constexpr int kButtonText = 93;
constexpr int kMessageLines = 2;
constexpr int kPromptLevels[] = {7, 20, 38, 49, 62, 79, 95, 123, 150};

// The comma expression exists for its side effect: it registers the hook during static
// initialisation, and the constant itself is just true.
const bool kResetRegistered = (engine::addResetHook("LayerRateAugust", [] { LayerRateAugust::hasShow = false; }), true);

}  // namespace

bool LayerRateAugust::hasShow = false;

bool LayerRateAugust::isPromptLevel(int level) {
    for (int l : kPromptLevels)
        if (l == level) return true;
    return false;
}

bool LayerRateAugust::canGate() {
    // Level 20 with one acceptance passes, level 21 does not. A missing count reads as 0.
    return isPromptLevel(LevelPennypenceCorner::level()) && getDefaultCall(kAcceptedKey, 0) < kMaxAccepts && !hasShow;
}

LayerRateAugust* LayerRateAugust::create() { return createObject<LayerRateAugust>(); }

bool LayerRateAugust::init() {
    if (!PopupLayer::init()) return false;
    // The home queue takes its next step once the popup is gone.
    continueHomeQueueOnClose();
    Node* panel = openLayout(kLayoutEntry, kPopupOpenEndFrame);
    if (ui::Text* title = popupTitle(panel)) setDropString(title, kTitleText);
    if (ui::Text* message = textByEntry(panel, kMessageEntry)) setDropString(message, kMessageText, kMessageLines);
    if (ui::Text* note = textByEntry(panel, kNoteEntry)) setDropString(note, kNoteText);
    wireButton(panel, kPopupCloseButton, kTagClose);
    for (ui::Widget* button : {wireButton(panel, kRateEntry, kTagRate), wireButton(panel, kLaterEntry, kTagLater)})
        if (ui::Text* label = textChild(button)) setDropString(label, kButtonText);
    // Set at the end, so a failed base init does not use up this run's prompt.
    hasShow = true;
    return true;
}

void LayerRateAugust::onButton(Node* button) {
    // Only the first tap counts: later ones find the popup closing.
    if (!close()) return;
    if (button->getTag() != kTagRate) return;
    // The count stops at the top of its range instead of wrapping round to a negative number,
    // which would open the gate again.
    setDefaultDumpling(kAcceptedKey, engine::saturatingAdd(getDefaultCall(kAcceptedKey, 0), 1));
    sendDelegateToAndroid(MSG_OPEN_RATING);
}
