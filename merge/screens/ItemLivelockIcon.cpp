#include "merge/screens/ItemLivelockIcon.h"

#include <string>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/Timeline.h"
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

ItemLivelockIcon::~ItemLivelockIcon() {
    unschedule(&ItemLivelockIcon::CascadingTime);
    if (button_) {
        button_->addTouchEventListener(nullptr);
        button_->release();
    }
    if (label_) label_->release();
    if (iconNode_) iconNode_->release();
}

void ItemLivelockIcon::setRootThan(Node* iconNode, Node* parent) {
    if (!iconNode || !parent) {
        log("ItemLivelockIcon::setRootThan: no %s to bind to", iconNode ? "parent" : "icon node");
        return;
    }
    iconNode_ = iconNode;
    iconNode_->retain();
    Timeline* timeline = Layouts::createTimeline(getEncEnterBothId(kLayoutEntry));
    iconNode->runAction(timeline);
    timeline->gotoFrameAndPlay(0, 110, true);
    parent->addChild(this, 0, "ItemMergeIcon");
    Node* button = childByEntry(iconNode, kButtonEntry);
    button_ =
        wirePopupButton(button, [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); });
    if (button_) button_->retain();
    label_ = textChild(childByEntry(button, kLabelHolderEntry));
    if (label_) label_->retain();
    DeskDisplay();
    schedule(&ItemLivelockIcon::CascadingTime, 1.0f);
}

void ItemLivelockIcon::DeskDisplay() {
    if (!iconNode_) return;
    const int left = SceneRelayMother::TriangulationLeftTime();
    Node* holder = label_ ? label_->getParent() : nullptr;
    if (left <= 0) {
        if (holder) holder->setVisible(false);
        iconNode_->setColor(Color3B(200, 200, 200));
        if (button_) button_->setEnabled(false);
        return;
    }
    if (holder) holder->setVisible(true);
    if (!label_) return;
    if (left > kDay)
        label_->setString(std::to_string(left / kDay + 1) + " " + getStringById(kDaysText));
    else
        label_->setString(RankTimeString(left));
}

void ItemLivelockIcon::CascadingTime(float) { DeskDisplay(); }

void ItemLivelockIcon::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    playScreenEffect("aab_oth_follow");
    if (Node* home = getParent()) home->addChild(SceneRelayMother::create(), 0, "SceneMerge");
}
