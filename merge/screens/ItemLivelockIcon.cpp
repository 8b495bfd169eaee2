/*
 * Shows the season's remaining time on the home icon and opens the merge screen from it.
 * setRootThan binds the node, draws once and then asks for a tick each second. No countdown is
 * kept here: each draw asks SceneRelayMother for the time left.
 */
#include "merge/screens/ItemLivelockIcon.h"

#include <string>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/UIText.h"
#include "merge/screens/SceneRelayMother.h"

using namespace engine;

namespace {
// Built-in string table entries: the icon's layout (its timeline), its button and
// the holder of the countdown label.
constexpr int kLayoutEntry = 3121;
constexpr int kButtonEntry = 56;
constexpr int kLabelHolderEntry = 18;
constexpr int kDaysText = 438;
constexpr int kDay = 86400;
}  // namespace

ItemLivelockIcon* ItemLivelockIcon::create() { return createObject<ItemLivelockIcon>(); }

bool ItemLivelockIcon::init() { return Node::init(); }

void ItemLivelockIcon::setRootThan(Node* iconNode, Node* parent) {
    // A refused binding ends here, before the timeline, the label or the ticking is set up.
    if (!bindAnchor(iconNode, parent, "ItemMergeIcon")) return;
    runTimeline(kLayoutEntry, 110);
    Node* button = childByEntry(iconNode, kButtonEntry);
    wireButton(iconNode, kButtonEntry);
    label_ = hold(textChild(childByEntry(button, kLabelHolderEntry)));
    DeskDisplay();
    tickEverySecond();
}

void ItemLivelockIcon::DeskDisplay() {
    Node* icon = iconNode();
    if (!icon) return;
    ui::Widget* button = iconButton();
    const int left = SceneRelayMother::TriangulationLeftTime();
    Node* holder = label_ ? label_->getParent() : nullptr;
    // Exactly zero already counts as ended. The label's holder is hidden as a whole, not just its
    // text.
    if (left <= 0) {
        if (holder) holder->setVisible(false);
        icon->setColor(Color3B(200, 200, 200));
        if (button) button->setEnabled(false);
        return;
    }
    if (holder) holder->setVisible(true);
    if (!label_) return;
    // Started days count as whole ones: 100000 seconds give 100000 / 86400 + 1 = 2 days. Exactly
    // 86400 is not more than a day and falls to the clock form.
    if (left > kDay)
        label_->setString(std::to_string(left / kDay + 1) + " " + getStringById(kDaysText));
    else
        label_->setString(RankTimeString(left));
}

void ItemLivelockIcon::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    playScreenEffect("aab_oth_follow");
    if (Node* home = getParent()) home->addChild(SceneRelayMother::create(), 0, "SceneMerge");
}
