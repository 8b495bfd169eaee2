/*
 * Builds the quit popup from string table entries for its nodes and language texts for its labels;
 * its three buttons report to onButton, where the tag alone decides between closing and leaving
 * for home.
 */
#include "level/LayerHookLevel.h"

#include "core/Texts.h"
#include "engine/Engine.h"
#include "level/LevelExits.h"

using namespace engine;

bool LayerHookLevel::hasPlayed = false;

namespace {

const bool kResetRegistered = (engine::addResetHook("LayerHookLevel", [] { LayerHookLevel::hasPlayed = false; }), true);

// Built-in string table entries: the layout and its nodes.
constexpr int kLayoutEntry = 255;
constexpr int kMessageEntry = 261;
constexpr int kStayEntry = 262;
constexpr int kQuitEntry = 263;

// Language texts.
constexpr int kTitleText = 85;
constexpr int kMessageText = 86;
constexpr int kQuitText = 87;
constexpr int kStayText = 88;

}  // namespace

LayerHookLevel* LayerHookLevel::create() { return createObject<LayerHookLevel>(); }

bool LayerHookLevel::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kLayoutEntry, kPopupOpenEndFrame);
    setDropString(popupTitle(panel), kTitleText);
    setDropString(textByEntry(panel, kMessageEntry), kMessageText, 2);
    // The close button shares the stay tag, so both take the same path in onButton.
    wireButton(panel, kPopupCloseButton, kTagStay);
    setDropString(textChild(wireButton(panel, kStayEntry, kTagStay)), kStayText);
    setDropString(textChild(wireButton(panel, kQuitEntry, kTagQuit)), kQuitText);
    return true;
}

void LayerHookLevel::onButton(Node* button) {
    // A tap while the popup is already closing is dropped, so a second tap on quit does not post
    // another exit.
    if (isClosing()) return;
    if (button->getTag() == kTagStay) {
        close();
        return;
    }
    close(CloseSound::Silent);
    // Leaving unwon goes home; no life is taken and the saved board stays.
    goHomeFromLevel(LevelExit::Left);
}
