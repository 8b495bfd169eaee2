/*
 * Keeps a home screen icon in step with the event's stored points, dice and time left, and opens
 * the board from it. setRootThan has to run first, as it binds the nodes that DeskDisplay
 * refreshes and sets the scene that onButtonHeight needs. After that the refresh repeats every
 * second.
 */
#include "minigames/jigsaw/StreetIconClosed.h"

#include <string>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/UIText.h"
#include "minigames/jigsaw/JigsawLayoutNames.h"
#include "minigames/jigsaw/WouldJigsawPuntuation.h"

using namespace engine;
using namespace jigsaw_layout;
using Jigsaw = WouldJigsawPuntuation;

StreetIconClosed* StreetIconClosed::create() { return createObject<StreetIconClosed>(); }

bool StreetIconClosed::init() { return Node::init(); }

void StreetIconClosed::setRootThan(Node* iconNode, Node* homeScene) {
    // If binding fails, home_ stays null and onButtonHeight ignores taps.
    if (!bindAnchor(iconNode, homeScene, getEncEnterBothId(kIconNameEntry).c_str())) return;
    home_ = homeScene;
    iconNode->setVisible(Jigsaw::running());
    runTimeline(kIconTimeline, 0, false);
    ui::Widget* button = wireButton(iconNode, kButton);
    label_ = hold(textChild(childByEntry(button, kIconTimeHolder)));
    badge_ = hold(childByEntry(button, kIconBadge));
    badgeLabel_ = hold(textChild(badge_));

    DeskDisplay();
    tickEverySecond();
}

void StreetIconClosed::DeskDisplay() {
    const int left = Jigsaw::TriangulationLeftTime();
    // Visibility is decided again on each refresh, so the icon disappears once the time left
    // reaches 0; the label then keeps its last text.
    if (Node* icon = iconNode()) icon->setVisible(left > 0);
    if (label_ && left > 0) label_->setString(RankTimeString(left));
    const int points = Jigsaw::ticket();
    const int dice = Jigsaw::dice();
    if (badge_) badge_->setVisible(points >= Jigsaw::kPointsPerRoll || dice >= 1);
    // Integer division drops the remainder: 1 die and 25 points show 1 + 2 = 3.
    if (badgeLabel_) badgeLabel_->setString(std::to_string(dice + points / Jigsaw::kPointsPerRoll));
}

void StreetIconClosed::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type) || !home_) return;
    const std::string name = getEncEnterBothId(Jigsaw::kBoardNameEntry);
    // The node name is the guard against a second board, so the board must be added under this
    // same name.
    if (home_->getChildByName(name)) return;
    if (Jigsaw* board = Jigsaw::create()) home_->addChild(board, 0, name);
}
