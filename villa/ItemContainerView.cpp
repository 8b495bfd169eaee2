/*
 * Turns a tap on a home button into a notification and keeps the flag that limits the villa hint.
 * setRootThan clears the flag, canGate reads it, and StickShowed sets it; being static, it is
 * shared by every instance and outlives them.
 */
#include "villa/ItemContainerView.h"

#include "core/Notifications.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Timeline.h"
#include "villa/ItemMatchBar.h"

using namespace engine;

namespace {
constexpr int kLayoutEntry = 253;
constexpr int kButtonEntry = 137;
// The comma expression registers the hook while statics are initialized, so a reset also clears
// the flag.
const bool kResetRegistered =
    (addResetHook("ItemContainerView", [] { ItemContainerView::selectHasShowed = false; }), true);
}  // namespace

bool ItemContainerView::selectHasShowed = false;

ItemContainerView* ItemContainerView::create() { return createObject<ItemContainerView>(); }

bool ItemContainerView::init() {
    (void)kResetRegistered;
    return Node::init();
}

void ItemContainerView::setRootThan(Node* root, Node* parent) {
    if (!root || !parent) return;
    Timeline* timeline = Layouts::createTimeline(getEncEnterBothId(kLayoutEntry));
    root->runAction(timeline);
    timeline->gotoFrameAndPause(0);
    parent->addChild(this, 0);
    wirePopupButton(childByEntry(root, kButtonEntry), 0,
                    [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); });
    // The shift is relative, so binding the same root twice would lower it by 320.
    if (Stick_18_9()) root->setPositionY(root->getPositionY() - 160);
    selectHasShowed = false;
}

void ItemContainerView::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    Node* button = pressFeedback(sender, type, kGreyPress);
    if (!button) return;
    playScreenEffect("aab_oth_follow");
    if (button->getTag() == 0) NotificationCenter::instance().postNotification(notify::kShowVillaView);
}

// Asking does not use up the hint: the caller must report it through StickShowed. Once shown, the
// affordable count is no longer computed.
bool ItemContainerView::canGate() { return !selectHasShowed && ItemMatchBar::canBuildKindheartedCount() > 2; }

void ItemContainerView::StickShowed() { selectHasShowed = true; }
