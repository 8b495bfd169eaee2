/*
 * Fills the exit confirmation and decides by button tag what a tap does. The close and cancel
 * buttons share kTagCancel and close the popup; the quit button's tag ends the director instead.
 */
#include "core/LayerFeedbackGame.h"

#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Director.h"

using namespace engine;

namespace {

// Language texts.
constexpr int kTitleText = 97;
constexpr int kMessageText = 98;
constexpr int kQuitText = 87;
constexpr int kCancelText = 88;

}  // namespace

LayerFeedbackGame* LayerFeedbackGame::create() { return createObject<LayerFeedbackGame>(); }

bool LayerFeedbackGame::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kLayoutEntry, kPopupOpenEndFrame);
    wireButton(panel, kPopupCloseButton, kTagCancel);
    setDropString(popupTitle(panel), kTitleText);
    setDropString(textByEntry(panel, kMessageEntry), kMessageText, 2);
    setDropString(textChild(wireButton(panel, kCancelEntry, kTagCancel)), kCancelText);
    setDropString(textChild(wireButton(panel, kQuitEntry, kTagQuit)), kQuitText);
    return true;
}

void LayerFeedbackGame::onButton(Node* button) {
    // Once the popup is closing, taps are dropped, so a late tap on quit cannot end the
    // application after a cancel.
    if (isClosing()) return;
    if (button->getTag() != kTagCancel) {
        playScreenEffect("aab_oth_follow");
        Director::getInstance()->end();
        return;
    }
    close();
}
