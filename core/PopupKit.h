#pragma once
// The popup skeleton every popup is built on: PopupLayer holds the layout root,
// its timeline and the closing state; it opens the layout (opening sound, root
// raised on a tall screen, dim layer, opening frames), wires buttons to one touch
// handler with the press feedback (onButtonHeight), and closes (frames 80..100,
// closing sound, removal a third of a second later; on request the home popup
// queue takes its next step as the popup goes).
//
// A new popup writes only what is its own:
//
//   class LayerExample : public PopupLayer {
//   public:
//       static LayerExample* create() { return engine::createObject<LayerExample>(); }
//       bool init() override {
//           if (!PopupLayer::init()) return false;            // layer + opening sound
//           engine::Node* panel = openLayout(kLayoutEntry, kPopupOpenEndFrame);  // 0..20
//           setDropString(popupTitle(panel), kTitleText);
//           wireButton(panel, kPopupCloseButton, kTagClose);
//           wireButton(panel, kBuyButtonEntry, kTagBuy);
//           continueHomeQueueOnClose();  // when the home queue opened it
//           return true;
//       }
//   protected:
//       void onButton(engine::Node* button) override {      // end of a touch
//           if (button->getTag() == kTagBuy) buy();
//           close();                                          // once; later calls do nothing
//       }
//   };
//
// The opener creates the popup and adds it to a parent. All node names are
// built-in string table entries (getEncEnterBothId).
#include <cstdint>
#include <string>

#include "engine/Scene.h"
#include "engine/UIWidget.h"

namespace engine {
class Timeline;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

// How much higher a popup's layout root stands on a tall screen.
constexpr float kPopupTallRaise = 80.0f;
// The frames of the usual popup layout: it opens on frames 0..20 and closes on
// frames 80..100; a closing popup is removed a third of a second after the start.
constexpr int kPopupOpenEndFrame = 20;
constexpr int kPopupCloseStartFrame = 80;
constexpr int kPopupCloseEndFrame = 100;
constexpr double kPopupRemoveDelay = 1.0 / 3.0;
// Built-in string table entries of the node names the popup layouts share: the
// full-screen panel that takes the dim layer, the content node and the panel in it
// that hold the texts and buttons, and in the panel the close button and the title
// holder (its label "Text" is the title).
constexpr int kPopupDimHolder = 1;
constexpr int kPopupContent = 6;
constexpr int kPopupPanel = 7;
constexpr int kPopupCloseButton = 8;
constexpr int kPopupTitleHolder = 9;

// ---- a layout of its own: not a popup (icons, balloons, board pieces)
struct EntryLayout {
    engine::Node* root = nullptr;
    engine::Timeline* timeline = nullptr;
};
// The layout named by built-in string table entry `entry`, its timeline running on
// it, paused at frame 0. A missing layout gives an empty node, never null.
EntryLayout loadEntryLayout(int entry);

// A black layer of the given alpha the size of root's dim holder (entry 1), under
// the holder's children. False, and nothing added, when root has no dim holder.
bool addDimLayer(engine::Node* root, uint8_t alpha = 200);

// ---- finding nodes in a layout (all answer null for a null node or a missing child)
// The child of parent named by built-in string table entry `entry`.
engine::Node* childByEntry(engine::Node* parent, int entry);
// The same, when it is a label.
engine::ui::Text* textByEntry(engine::Node* parent, int entry);
// The panel below a layout root: content, then the panel named by panelEntry.
engine::Node* popupPanel(engine::Node* root, int panelEntry = kPopupPanel);
// The label named "Text" that a title holder or a button carries.
engine::ui::Text* textChild(engine::Node* node);
// The title label of a panel.
engine::ui::Text* popupTitle(engine::Node* panel);
// A panel's title by language: the picture named by pictureEntry shows for language
// 0 only, the label named by textEntry for every other language. Answers that label
// (null when the panel has none) for the caller to fill.
engine::ui::Text* languageTitle(engine::Node* panel, int pictureEntry, int textEntry);

// ---- buttons of widgets that are not popups (HUD buttons, icons)
using PopupTouchHandler = engine::ui::Widget::ccWidgetTouchCallback;

// How a button looks while a touch on it lasts.
struct PressLook {
    // The button at scale 0.9, back to scale 1 when the touch ends or is cancelled.
    bool scaleButton;
    // The button tinted (greyLevel, greyLevel, greyLevel), back to white.
    bool grey;
    uint8_t greyLevel;
    // The button's parent grown to 1.05 and back to 1, each by a 0.05 s scale action.
    bool growHolder;
};
// The popups' look: smaller and grey.
constexpr PressLook kPopupPress{true, true, 180, false};
// Only grey, the scale left as it is.
constexpr PressLook kGreyPress{false, true, 180, false};
// The holder grows, the button itself stays as it is.
constexpr PressLook kHolderGrowPress{false, false, 180, true};

// The press feedback of a button in the given look (the popups' unless told):
// pressed when a touch begins, back when it ends or is cancelled, nothing on a
// move. Answers the button when the touch ended (it should act), else null; null
// as well, nothing done, for a sender that is no node.
engine::Node* pressFeedback(engine::Ref* sender, engine::ui::Widget::TouchEventType type,
                            const PressLook& look = kPopupPress);
// Sends the touches of node to handler, when node is a widget, and gives it tag.
// Answers the widget; null (nothing done) when node is null or no widget.
engine::ui::Widget* wirePopupButton(engine::Node* node, int tag, const PopupTouchHandler& handler);
// The same, keeping the tag the layout gave.
engine::ui::Widget* wirePopupButton(engine::Node* node, const PopupTouchHandler& handler);

// ---- the home popup queue
// Asks the home scene for the next popup of its queue ("check_show_layer"). A
// popup the queue opened calls it, or sets continueHomeQueueOnClose, as it goes.
void continueHomeQueue();

enum class CloseSound { Play, Silent };

class PopupLayer : public engine::Layer {
public:
    // The layout root (a child of the popup) and its timeline; null before openLayout.
    engine::Node* getRoot() const { return root_; }
    engine::Timeline* getTimeline() const { return timeline_; }
    // Set from the first close() on.
    bool isClosing() const { return closing_; }

    // Starts closing unless already closing: plays "aab_she_container" (unless
    // silent), frames 80..100 of the timeline, and removes the popup a third of a
    // second later. False, nothing done, when the popup was already closing.
    bool close(CloseSound sound = CloseSound::Play);
    // The same with other closing frames of the timeline.
    bool close(int startFrame, int endFrame, CloseSound sound = CloseSound::Play);
    // The same, removing the popup removeDelay seconds after the start.
    bool close(int startFrame, int endFrame, double removeDelay, CloseSound sound = CloseSound::Play);

    // The one touch handler of every wired button: scale 0.9 and grey (180, 180,
    // 180) when a touch begins, back to scale 1 and white when it ends or is
    // cancelled; at the end of a touch onButton(button). Taps while closing are
    // passed on too (onButton decides).
    void onPopupTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Every popup's button handler under its usual name: the same as onPopupTouch.
    // A popup writes none of its own; it overrides onButton.
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onPopupTouch(sender, type); }
    // When on, the home popup queue takes its next step (continueHomeQueue) as the
    // popup goes: after onClosed, just before the removal. Off unless set; may be
    // set or cleared any time before then.
    void continueHomeQueueOnClose(bool on = true) { continueHomeQueue_ = on; }
    // The layer, then the opening sound "aab_thi_dhtml".
    bool init() override;

protected:
    // Adds the layout's node tree (raised by tallRaise on a tall screen), puts a black
    // alpha-200 layer under the children of its dim holder (logged when there is
    // none), and plays the layout's timeline from frame 0 to openEndFrame once on
    // the root. Answers the panel (content, then panelEntry), null when the layout
    // lacks it. A missing layout gives an empty root and timeline, never null.
    engine::Node* openLayout(const std::string& layoutFile, int openEndFrame, float tallRaise = kPopupTallRaise,
                             int panelEntry = kPopupPanel);
    // The same with the layout named by a built-in string table entry.
    engine::Node* openLayout(int layoutEntry, int openEndFrame, float tallRaise = kPopupTallRaise,
                             int panelEntry = kPopupPanel);

    // Sends the touches of the child of parent named by `entry` to onPopupTouch and
    // gives it `tag`. Answers the widget; null, nothing done, when the child is
    // missing or no widget.
    engine::ui::Widget* wireButton(engine::Node* parent, int entry, int tag);
    // The same, keeping the tag the layout gave.
    engine::ui::Widget* wireButton(engine::Node* parent, int entry);

    // What the end of a touch on a wired button does. The default closes the popup.
    virtual void onButton(engine::Node* button);
    // Runs once a closing popup's time is up, just before it is removed.
    virtual void onClosed() {}
    // The alpha of the dim layer openLayout puts in (200 unless set before).
    void setDimAlpha(uint8_t alpha) { dimAlpha_ = alpha; }

private:
    // Owned by the tree below this layer (the timeline by the root it runs on).
    engine::Node* root_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    bool closing_ = false;
    bool continueHomeQueue_ = false;
    uint8_t dimAlpha_ = 200;
};
