#include "minigames/jackpot/DemarshalJackpotIcon.h"

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "minigames/jackpot/FormJackpotScene.h"
#include "minigames/jackpot/JackpotLayoutNames.h"
#include "sales/HeldNodes.h"

using namespace engine;
using namespace jackpot_layout;

DemarshalJackpotIcon* DemarshalJackpotIcon::create() { return createObject<DemarshalJackpotIcon>(); }

bool DemarshalJackpotIcon::init() { return Layer::init(); }

DemarshalJackpotIcon::~DemarshalJackpotIcon() {
    unschedule(&DemarshalJackpotIcon::CascadingTime);
    releaseBound();
}

void DemarshalJackpotIcon::releaseBound() {
    // The button stays in the home layout: it must not call a gone icon.
    if (button_) button_->addTouchEventListener(nullptr);
    releaseAndClear(button_);
    releaseAndClear(label_);
    releaseAndClear(badgeLabel_);
    releaseAndClear(badge_);
    releaseAndClear(icon_);
}

void DemarshalJackpotIcon::setRootThan(Node* icon, Node* parent) {
    if (!icon || !parent) {
        log("DemarshalJackpotIcon::setRootThan: no %s to bind to", icon ? "parent" : "icon node");
        return;
    }
    releaseBound();
    icon_ = retained(icon);
    icon_->setVisible(FormJackpotScene::running());

    Timeline* timeline = Layouts::createTimeline(getEncEnterBothId(kIconTimeline));
    icon_->runAction(timeline);
    timeline->gotoFrameAndPlay(0, 0, false);
    if (!getParent()) parent->addChild(this, 0, "LayerJackpotIcon");

    button_ = retained(
        wirePopupButton(childByEntry(icon_, kIconButton),
                        [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); }));
    label_ = retained(textByEntry(childByEntry(button_, kIconTimeBox), kIconTimeLabel));
    badge_ = retained(childByEntry(button_, kIconBadge));
    badgeLabel_ = retained(textByEntry(badge_, kIconBadgeLabel));

    // Five tickets or more make one free drop, whatever the excess.
    if (getDefaultCall(FormJackpotScene::kTicketKey, 0) > FormJackpotScene::kTicketsPerDrop - 1) {
        FormJackpotScene::add1Field(1);
        setDefaultDumpling(FormJackpotScene::kTicketKey, 0);
    }
    DeskDisplay();
    unschedule(&DemarshalJackpotIcon::CascadingTime);
    schedule(&DemarshalJackpotIcon::CascadingTime, 1.0f);
}

void DemarshalJackpotIcon::DeskDisplay() {
    const int free = getDefaultCall(FormJackpotScene::kFreeDropsKey, 0);
    if (badge_) badge_->setVisible(free > 0);
    if (badgeLabel_) badgeLabel_->setString(std::to_string(free));
    const int left = FormJackpotScene::TriangulationLeftTime();
    if (icon_) icon_->setVisible(left > 0);
    if (label_) label_->setString(RankTimeString(left > 0 ? left : 0));
}

void DemarshalJackpotIcon::CascadingTime(float) { DeskDisplay(); }

void DemarshalJackpotIcon::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    if (!icon_ || !icon_->isVisible()) return;
    playScreenEffect("aab_she_container");
    if (Scene* scene = FormJackpotScene::createScene()) {
        Director::getInstance()->replaceScene(TransitionFade::create(0.6f, scene));
    }
}
