#pragma once
// What the popups share: building their layout (the root raised on a tall screen,
// the dim layer, the opening frames), the press feedback of their buttons, wiring
// a button to the popup's touch handler, and the close.
//
// A popup keeps its own root, timeline and closing flag; these functions only do
// the common steps on them.
#include <string>

#include "engine/Scene.h"
#include "engine/UIWidget.h"

namespace engine {
class Timeline;
}  // namespace engine

// How much higher a popup's layout root stands on a tall screen.
constexpr float kPopupTallRaise = 80.0f;
// Built-in string table entry of the full-screen panel that takes the dim layer.
constexpr int kPopupDimHolder = 1;

// The child of parent named by built-in string table entry `entry`; null when
// parent is null or has no such child.
engine::Node* childByEntry(engine::Node* parent, int entry);

struct PopupParts {
    engine::Node* root = nullptr;          // the layout root, a child of the popup
    engine::Timeline* timeline = nullptr;  // the layout's timeline, run on the root
};

// ---- the opening, step by step
// The layout's node tree added to popup, placed tallRaise higher on a tall screen.
engine::Node* addPopupRoot(engine::Node* popup, const std::string& layoutFile, float tallRaise = kPopupTallRaise);
// A black alpha-200 layer the size of the root's dim holder, added under the
// holder's other children (z -1). False, nothing added, when there is no holder.
bool dimPopup(engine::Node* root);
// The layout's timeline run on root, playing frames 0..openEndFrame once.
engine::Timeline* playPopupOpening(engine::Node* root, const std::string& layoutFile, int openEndFrame);

// All three steps above, in that order. A missing layout gives an empty root and
// an empty timeline (never null).
PopupParts openPopupLayout(engine::Node* popup, const std::string& layoutFile, int openEndFrame,
                           float tallRaise = kPopupTallRaise);

// ---- the buttons
using PopupTouchHandler = engine::ui::Widget::ccWidgetTouchCallback;

// Sends the touches of node to handler, when node is a widget, and gives it tag.
// Returns the widget; null (nothing done) when node is null or no widget.
engine::ui::Widget* wirePopupButton(engine::Node* node, int tag, const PopupTouchHandler& handler);
// The same, keeping the tag the layout gave.
engine::ui::Widget* wirePopupButton(engine::Node* node, const PopupTouchHandler& handler);

// The press feedback of a popup button: scale 0.9 and grey (180, 180, 180) when a
// touch begins, back to scale 1 and white when it ends or is cancelled. Returns the
// button when the touch ended (the button should act), else null; null as well for
// a sender that is no node.
engine::Node* pressFeedback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

// ---- the close
enum class CloseSound { Play, Silent };

// Starts closing popup unless `closing` is already set: sets it, plays
// "aab_she_container" (unless silent), plays frames 80..100 of timeline (when there
// is one) and removes popup a third of a second later. Returns false, doing
// nothing, when the popup was already closing.
bool closePopup(engine::Node* popup, engine::Timeline* timeline, bool& closing, CloseSound sound = CloseSound::Play);
