#pragma once
// What the popups share: building their layout (the root raised on a tall screen,
// the dim layer, the opening frames), the press feedback of their buttons, wiring
// a button to the popup's touch handler, and the close.
//
// A popup keeps its own root, timeline and closing flag; these functions only do
// the common steps on them. The popup headers include this one for the engine
// types they name.
#include <string>

#include "engine/Scene.h"
#include "engine/UIWidget.h"

namespace engine {
class Timeline;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

// How much higher a popup's layout root stands on a tall screen.
constexpr float kPopupTallRaise = 80.0f;
// Built-in string table entries of the node names the popup layouts share: the
// full-screen panel that takes the dim layer, the content node and the panel in it
// that hold the texts and buttons, and in the panel the close button and the title
// holder (its label "Text" is the title).
constexpr int kPopupDimHolder = 1;
constexpr int kPopupContent = 6;
constexpr int kPopupPanel = 7;
constexpr int kPopupCloseButton = 8;
constexpr int kPopupTitleHolder = 9;

// The child of parent named by built-in string table entry `entry`; null when
// parent is null or has no such child.
engine::Node* childByEntry(engine::Node* parent, int entry);
// The panel below a layout root: content, then the panel named by panelEntry;
// null when either is missing.
engine::Node* popupPanel(engine::Node* root, int panelEntry = kPopupPanel);
// The label named "Text" that a title holder or a button carries; null when node
// is null or has none.
engine::ui::Text* textChild(engine::Node* node);
// The title label of a panel; null when the panel has none.
engine::ui::Text* popupTitle(engine::Node* panel);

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
