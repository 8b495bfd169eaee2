/*
 * Loads and wires popup layouts for the dream dash screens and sets label texts, passing over
 * labels that are missing.
 */
#include "dice/dreamdash/DreamDashNodes.h"

#include <cstdio>

#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/Layouts.h"
#include "engine/Scene.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"

using namespace engine;

namespace dream_dash {

namespace {
constexpr int kInnerPanel = 597;
constexpr int kPopupButton = 638;
constexpr int kTitleLabel = 640;
}  // namespace

// The button is looked up inside the inner panel, so a layout without that panel has no button
// either. Without a parent the root stays unattached.
OwnedPopup openOwnedPopup(Node* parent, int layoutEntry, int z, int buttonTag, const PopupTouchHandler& handler) {
    OwnedPopup out;
    EntryLayout l = loadEntryLayout(layoutEntry);
    out.root = l.root;
    out.timeline = l.timeline;
    if (parent) parent->addChild(out.root, z);
    addDimLayer(out.root);
    out.inner = childByEntry(out.root, kInnerPanel);
    out.button = wirePopupButton(childByEntry(out.inner, kPopupButton), buttonTag, handler);
    return out;
}

void showTitle(Node* panel, int textId, int pictureEntry) {
    setLabel(languageTitle(panel, pictureEntry, kTitleLabel), textId);
}

void setLabel(ui::Text* label, int textId, int lines) {
    if (!label) return;
    if (lines > 1)
        setDropString(label, textId, lines);
    else
        setDropString(label, textId);
}

// Clears the caller's own pointer through the reference. Other pointers into the removed node,
// such as its timeline, are left for the caller to clear.
void dropOwned(Node*& node) {
    if (node) node->removeFromParent();
    node = nullptr;
}

void setNodeText(Node* label, const std::string& text) {
    if (auto* t = dynamic_cast<ui::Text*>(label)) {
        setDropString(t, text);
    } else if (auto* f = dynamic_cast<ui::TextBMFont*>(label)) {
        f->setString(text);
    }
}

// The result is cut at 63 characters, the buffer less its terminator.
std::string numberedKey(const char* pattern, int n) {
    char key[64];
    std::snprintf(key, sizeof key, pattern, n);
    return key;
}

// Digits below the hundreds are dropped, not rounded: 12,375 stars give "+12,3k".
std::string goldStarText(int stars) {
    return "+" + std::to_string(stars / 1000) + "," + std::to_string(stars % 1000 / 100) + "k";
}

}  // namespace dream_dash
