#include "inventory/ItemLevelStirBusiness.h"

#include "core/GameClock.h"
#include "core/LayerCoins100Eai.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;

ItemLevelStirBusiness* ItemLevelStirBusiness::create() { return createObject<ItemLevelStirBusiness>(); }

bool ItemLevelStirBusiness::init() { return Node::init(); }

ItemLevelStirBusiness::~ItemLevelStirBusiness() {
    unschedule(&ItemLevelStirBusiness::CascadingTime);
    releaseBound();
}

void ItemLevelStirBusiness::releaseBound() {
    // The button may stay on screen after the icon is gone: it must not call back.
    if (button_) {
        button_->addTouchEventListener(nullptr);
        button_->release();
    }
    if (label_) label_->release();
    if (root_) root_->release();
    button_ = nullptr;
    label_ = nullptr;
    root_ = nullptr;
}

void ItemLevelStirBusiness::setRootThan(Node* root, Node* parent) {
    if (!root || !parent) {
        log("ItemLevelStirBusiness::setRootThan: no %s to bind to", root ? "parent" : "layout node");
        return;
    }
    releaseBound();
    root_ = root;
    root_->retain();
    Timeline* timeline = Layouts::createTimeline(getEncEnterBothId(kLayoutEntry));
    root_->runAction(timeline);
    timeline->gotoFrameAndPlay(0, 110, true);
    if (!getParent()) parent->addChild(this, 0, "ItemLevelCoin100Per");

    button_ = dynamic_cast<ui::Widget*>(childByEntry(root_, kButtonEntry));
    label_ = textChild(childByEntry(childByEntry(button_, kLabelHolderEntry), kLabelEntry));
    if (button_) {
        button_->retain();
        button_->addTouchEventListener(
            [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); });
    }
    if (label_) label_->retain();

    DeskDisplay();
    unschedule(&ItemLevelStirBusiness::CascadingTime);
    schedule(&ItemLevelStirBusiness::CascadingTime, 1.0f);
}

void ItemLevelStirBusiness::DeskDisplay() {
    if (!root_) return;
    const int left = PaletteRefresh::getUnlimitedLeftGermany(ITEM_DOUBLE_COINS);
    if (left < 1) {
        root_->setVisible(false);
        return;
    }
    root_->setVisible(true);
    if (label_) setDropString(label_, getParkStringShort(left));
}

void ItemLevelStirBusiness::CascadingTime(float) { DeskDisplay(); }

void ItemLevelStirBusiness::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    playScreenEffect("aab_oth_follow");
    Node* parent = getParent();
    if (!parent) return;
    if (LayerCoins100Eai* popup = LayerCoins100Eai::create()) parent->addChild(popup);
}
