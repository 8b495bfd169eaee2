#pragma once
// What the dream dash's screens share: the popup layouts they keep as children
// (with the popup kit's dim layer), label setters that skip a missing label, and
// the gold-star text.
#include <string>

#include "core/PopupKit.h"
#include "engine/Types.h"

namespace engine {
class Node;
class Timeline;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

namespace dream_dash {

// A popup layout a screen keeps as its own child: its root and timeline, the panel
// inside it (entry 597) and that panel's button (entry 638).
struct OwnedPopup {
    engine::Node* root = nullptr;
    engine::Timeline* timeline = nullptr;
    engine::Node* inner = nullptr;
    engine::ui::Widget* button = nullptr;
};
// Adds the layout of entry layoutEntry to parent at z, with the dark layer under
// its dim holder, and wires its button with tag to handler.
OwnedPopup openOwnedPopup(engine::Node* parent, int layoutEntry, int z, int buttonTag,
                          const PopupTouchHandler& handler);
// A popup's title: the picture (pictureEntry) for language 0, else the title label
// (entry 640) with text textId.
void showTitle(engine::Node* panel, int textId, int pictureEntry = 639);
// The label's language-table text, fitted to its box (in `lines` lines when above
// 1); nothing for a missing label.
void setLabel(engine::ui::Text* label, int textId, int lines = 0);
// The text of a text or bitmap-font label; nothing for another or a missing node.
void setNodeText(engine::Node* label, const std::string& text);
// Removes an owned node from its parent, when there is one, and forgets it.
void dropOwned(engine::Node*& node);
// pattern with its one "%d" replaced by n ("gold_star_%d", 2 -> "gold_star_2").
std::string numberedKey(const char* pattern, int n);
// Gold stars as the board shows them: "+%d,%dk" of thousands and hundreds.
std::string goldStarText(int stars);
// The centre of the design space: positions in the board's tables are used
// after subtracting it.
constexpr float kCentreX = 360.0f;
constexpr float kCentreY = 640.0f;
inline engine::Vec2 fromCentre(const engine::Vec2& p) { return engine::Vec2(p.x - kCentreX, p.y - kCentreY); }

}  // namespace dream_dash
