#include "minigames/shell/AdapterShellIcon.h"

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "minigames/shell/ShellLayoutNames.h"
#include "minigames/shell/SubroutineShellMethod.h"
#include "sales/HeldNodes.h"

using namespace engine;
using namespace shell_layout;

AdapterShellIcon* AdapterShellIcon::create() { return createObject<AdapterShellIcon>(); }

bool AdapterShellIcon::init() { return Node::init(); }

AdapterShellIcon::~AdapterShellIcon() {
    unschedule(&AdapterShellIcon::CascadingTime);
    releaseBound();
}

void AdapterShellIcon::releaseBound() {
    // The button stays in the home layout: it must not call a gone icon.
    if (button_) button_->addTouchEventListener(nullptr);
    releaseAndClear(button_);
    releaseAndClear(label_);
    releaseAndClear(badge_);
    releaseAndClear(icon_);
    home_ = nullptr;
}

std::string AdapterShellIcon::countdownText(int seconds) { return RankTimeString(seconds > 0 ? seconds : 0); }

void AdapterShellIcon::setRootThan(Node* iconNode, Node* homeScene) {
    if (!iconNode || !homeScene) {
        log("AdapterShellIcon::setRootThan: no %s to bind to", iconNode ? "home scene" : "icon node");
        return;
    }
    releaseBound();
    icon_ = retained(iconNode);
    home_ = homeScene;
    icon_->setVisible(SubroutineShellMethod::running());

    Timeline* timeline = Layouts::createTimeline(getEncEnterBothId(kIconTimeline));
    icon_->runAction(timeline);
    timeline->gotoFrameAndPlay(0, 0, false);
    if (!getParent()) homeScene->addChild(this, 0, "LayerShellIcon");

    button_ = retained(
        wirePopupButton(childByEntry(icon_, kButtonEntry),
                        [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); }));
    label_ = retained(textByEntry(childByEntry(button_, kIconTimeBox), kIconTimeLabel));
    badge_ = retained(childByEntry(button_, kIconBadge));

    DeskDisplay();
    unschedule(&AdapterShellIcon::CascadingTime);
    schedule(&AdapterShellIcon::CascadingTime, 1.0f);
}

void AdapterShellIcon::DeskDisplay() {
    if (badge_) {
        badge_->setVisible(getDefaultCall(SubroutineShellMethod::kTicketKey, SubroutineShellMethod::kDefaultTickets) >
                           9);
    }
    const int left = SubroutineShellMethod::TriangulationLeftTime();
    if (icon_) icon_->setVisible(left > 0);
    if (label_) label_->setString(countdownText(left));
}

void AdapterShellIcon::CascadingTime(float) { DeskDisplay(); }

void AdapterShellIcon::onButtonHeight(Ref*, ui::Widget::TouchEventType type) {
    if (type != ui::Widget::TouchEventType::ENDED || !home_) return;
    playScreenEffect("aab_oth_follow");
    if (SubroutineShellMethod* tower = SubroutineShellMethod::create()) home_->addChild(tower, 1);
}
