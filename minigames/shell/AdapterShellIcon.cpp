/*
 * Shows the shell event's stored state on the home scene and opens its tower. setRootThan has to
 * come first: it binds the icon, looks up the label and badge, draws once through DeskDisplay and
 * starts the one-second tick. DeskDisplay reads the stored values afresh on each call and keeps
 * none of them. A tap adds a new tower layer to the scene remembered at binding.
 */
#include "minigames/shell/AdapterShellIcon.h"

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/UIText.h"
#include "minigames/shell/ShellLayoutNames.h"
#include "minigames/shell/SubroutineShellMethod.h"

using namespace engine;
using namespace shell_layout;

AdapterShellIcon* AdapterShellIcon::create() { return createObject<AdapterShellIcon>(); }

bool AdapterShellIcon::init() { return Node::init(); }

std::string AdapterShellIcon::countdownText(int seconds) { return RankTimeString(seconds > 0 ? seconds : 0); }

void AdapterShellIcon::setRootThan(Node* iconNode, Node* homeScene) {
    // When binding fails nothing below runs, so home_ is not set here and a tap on an icon never
    // bound is ignored.
    if (!bindAnchor(iconNode, homeScene, "LayerShellIcon")) return;
    home_ = homeScene;
    iconNode->setVisible(SubroutineShellMethod::running());
    runTimeline(kIconTimeline, 0, false);
    ui::Widget* button = wireButton(iconNode, kButtonEntry);
    label_ = hold(textByEntry(childByEntry(button, kIconTimeBox), kIconTimeLabel));
    badge_ = hold(childByEntry(button, kIconBadge));

    DeskDisplay();
    tickEverySecond();
}

void AdapterShellIcon::DeskDisplay() {
    // With no stored ticket value the default of 10 applies, which is above 9 and shows the badge.
    if (badge_) {
        badge_->setVisible(getDefaultCall(SubroutineShellMethod::kTicketKey, SubroutineShellMethod::kDefaultTickets) >
                           9);
    }
    const int left = SubroutineShellMethod::TriangulationLeftTime();
    if (Node* icon = iconNode()) icon->setVisible(left > 0);
    if (label_) label_->setString(countdownText(left));
}

void AdapterShellIcon::onButtonHeight(Ref*, ui::Widget::TouchEventType type) {
    // Only the release counts; the other touch phases would otherwise open a tower each.
    if (type != ui::Widget::TouchEventType::ENDED || !home_) return;
    playScreenEffect("aab_oth_follow");
    if (SubroutineShellMethod* tower = SubroutineShellMethod::create()) home_->addChild(tower, 1);
}
