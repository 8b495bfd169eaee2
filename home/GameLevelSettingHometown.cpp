/*
 * Ties a button in the home layout to the inbox's unread count. Binding runs a timeline on the
 * layout node, hooks the button and draws the first state; after that, each mail notification
 * recounts the mails and moves the timeline. A tap takes a separate path and adds a settings popup
 * to this node's parent, so it does nothing while the node is detached.
 */
#include "home/GameLevelSettingHometown.h"

#include "core/Notifications.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "core/VariableSettingGroup.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Timeline.h"
#include "home/ComponentInboxImprove.h"

using namespace engine;

namespace {

// The settings popup opened from home shows the inbox's unread mails on its inbox
// button and opens the inbox beside itself.
SettingsPlace inboxPlace() {
    // Neither callback captures anything, so both stay valid after the button is gone, and the
    // count is taken when asked.
    SettingsPlace place;
    place.unreadMails = [] { return ComponentInboxImprove::getUnreadJuiceCount(); };
    place.openInbox = [](Node* parent) {
        if (ComponentInboxImprove* inbox = ComponentInboxImprove::create()) parent->addChild(inbox, 0, "LayerInbox");
    };
    return place;
}

}  // namespace

GameLevelSettingHometown* GameLevelSettingHometown::create() { return createObject<GameLevelSettingHometown>(); }

bool GameLevelSettingHometown::init() { return Node::init(); }

GameLevelSettingHometown::~GameLevelSettingHometown() {
    NotificationCenter::instance().removeAllObservers(this);
    releaseBound();
}

// The button can outlive this node, so its listener, which captures this, is cleared before the
// reference is dropped. Nulling the pointers makes a second call harmless.
void GameLevelSettingHometown::releaseBound() {
    if (button_) {
        button_->addTouchEventListener(nullptr);
        button_->release();
    }
    if (timeline_) timeline_->release();
    if (root_) root_->release();
    button_ = nullptr;
    timeline_ = nullptr;
    root_ = nullptr;
}

void GameLevelSettingHometown::setRootThan(Node* root, Node* parent) {
    if (!root || !parent) {
        log("GameLevelSettingHometown::setRootThan: no %s to bind to", root ? "parent" : "layout node");
        return;
    }
    // Drops an earlier binding first, so binding again neither leaks references nor leaves the old
    // button calling here.
    releaseBound();
    root_ = root;
    root_->retain();
    timeline_ = Layouts::createTimeline(getEncEnterBothId(kLayoutEntry));
    timeline_->retain();
    root_->runAction(timeline_);
    if (!getParent()) parent->addChild(this);
    button_ = dynamic_cast<ui::Widget*>(childByEntry(root_, kButtonEntry));
    if (button_) {
        button_->retain();
        button_->addTouchEventListener(
            [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); });
    }
    DeskDisplay();
    NotificationCenter::instance().addObserver(this, &GameLevelSettingHometown::IfMailChanged, notify::kMailChanged);
}

void GameLevelSettingHometown::DeskDisplay() {
    if (!timeline_) return;
    // Going from 3 unread mails to 2 restarts the loop at frame 1; going from 1 to 0 stops it.
    if (ComponentInboxImprove::getUnreadJuiceCount() >= 1)
        timeline_->gotoFrameAndPlay(1, 200, true);
    else
        timeline_->gotoFrameAndPause(0);
}

void GameLevelSettingHometown::IfMailChanged(Ref*) { DeskDisplay(); }

void GameLevelSettingHometown::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    Node* parent = getParent();
    if (!parent) return;
    VariableSettingGroup::type = 0;
    if (VariableSettingGroup* popup = VariableSettingGroup::create(inboxPlace())) {
        parent->addChild(popup, 0, "LayerSetting");
    }
}
