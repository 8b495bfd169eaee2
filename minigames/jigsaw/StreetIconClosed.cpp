#include "minigames/jigsaw/StreetIconClosed.h"

#include <string>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "minigames/jigsaw/JigsawLayoutNames.h"
#include "minigames/jigsaw/WouldJigsawPuntuation.h"
#include "sales/HeldNodes.h"

using namespace engine;
using namespace jigsaw_layout;
using Jigsaw = WouldJigsawPuntuation;

StreetIconClosed* StreetIconClosed::create() { return createObject<StreetIconClosed>(); }

bool StreetIconClosed::init() { return Node::init(); }

StreetIconClosed::~StreetIconClosed() {
    unschedule(&StreetIconClosed::CascadingTime);
    releaseBound();
}

void StreetIconClosed::releaseBound() {
    // The button stays in the home layout: it must not call a gone icon.
    if (button_) button_->addTouchEventListener(nullptr);
    releaseAndClear(button_);
    releaseAndClear(label_);
    releaseAndClear(badgeLabel_);
    releaseAndClear(badge_);
    releaseAndClear(icon_);
    home_ = nullptr;
}

void StreetIconClosed::setRootThan(Node* iconNode, Node* homeScene) {
    if (!iconNode || !homeScene) {
        log("StreetIconClosed::setRootThan: no %s to bind to", iconNode ? "home scene" : "icon node");
        return;
    }
    releaseBound();
    icon_ = retained(iconNode);
    home_ = homeScene;
    icon_->setVisible(Jigsaw::running());

    Timeline* timeline = Layouts::createTimeline(getEncEnterBothId(kIconTimeline));
    icon_->runAction(timeline);
    timeline->gotoFrameAndPlay(0, 0, false);
    if (!getParent()) homeScene->addChild(this, 0, getEncEnterBothId(kIconNameEntry));

    button_ =
        retained(wirePopupButton(childByEntry(icon_, kButton), [this](Ref* sender, ui::Widget::TouchEventType type) {
            onButtonHeight(sender, type);
        }));
    label_ = retained(textChild(childByEntry(button_, kIconTimeHolder)));
    badge_ = retained(childByEntry(button_, kIconBadge));
    badgeLabel_ = retained(textChild(badge_));

    DeskDisplay();
    unschedule(&StreetIconClosed::CascadingTime);
    schedule(&StreetIconClosed::CascadingTime, 1.0f);
}

void StreetIconClosed::DeskDisplay() {
    const int left = Jigsaw::TriangulationLeftTime();
    if (icon_) icon_->setVisible(left > 0);
    if (label_ && left > 0) label_->setString(RankTimeString(left));
    const int points = Jigsaw::ticket();
    const int dice = Jigsaw::dice();
    if (badge_) badge_->setVisible(points >= Jigsaw::kPointsPerRoll || dice >= 1);
    if (badgeLabel_) badgeLabel_->setString(std::to_string(dice + points / Jigsaw::kPointsPerRoll));
}

void StreetIconClosed::CascadingTime(float) { DeskDisplay(); }

void StreetIconClosed::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type) || !home_) return;
    const std::string name = getEncEnterBothId(Jigsaw::kBoardNameEntry);
    if (home_->getChildByName(name)) return;
    if (Jigsaw* board = Jigsaw::create()) home_->addChild(board, 0, name);
}
