/*
 * Passes a short message from any caller to the bubble on screen through a static string and a
 * notification, so callers need no pointer to it. HouseTips stores the text before it posts,
 * because onShow reads the string when the notification arrives. A bubble listens only after
 * setRootThan has bound it, and a newer text replaces the one before.
 */
#include "merge/screens/TelephoneTipsTakeaway.h"

#include "core/Notifications.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"

using namespace engine;

namespace {
// Built-in string table entry of the tip layout (its timeline).
constexpr int kLayoutEntry = 3093;
constexpr int kLastFrame = 87;

void hookReset() {
    // The static local registers the hook once, at the first HouseTips call; the comma expression
    // only gives the bool its value.
    static const bool hooked =
        (addResetHook("TelephoneTipsTakeaway", [] { TelephoneTipsTakeaway::contentString.clear(); }), true);
    (void)hooked;
}
}  // namespace

std::string TelephoneTipsTakeaway::contentString;

void TelephoneTipsTakeaway::HouseTips(const std::string& text) {
    hookReset();
    contentString = text;
    NotificationCenter::instance().postNotification(notify::kShowTips);
}

TelephoneTipsTakeaway* TelephoneTipsTakeaway::create() { return createObject<TelephoneTipsTakeaway>(); }

bool TelephoneTipsTakeaway::init() { return Node::init(); }

TelephoneTipsTakeaway::~TelephoneTipsTakeaway() {
    // Removes the observer first, then gives back the two references that setRootThan may have
    // taken; both pointers stay null if binding was refused.
    NotificationCenter::instance().removeAllObservers(this);
    if (label_) label_->release();
    if (node_) node_->release();
}

void TelephoneTipsTakeaway::setRootThan(Node* node, Node* parent) {
    // On refusal nothing is retained, added or observed. The log names the parent when the node
    // was given, otherwise the layout node.
    if (!node || !parent) {
        log("TelephoneTipsTakeaway::setRootThan: no %s to bind to", node ? "parent" : "layout node");
        return;
    }
    node_ = node;
    node_->retain();
    node->setLocalZOrder(10);
    timeline_ = Layouts::createTimeline(getEncEnterBothId(kLayoutEntry));
    node->runAction(timeline_);
    timeline_->gotoFrameAndPause(kLastFrame);
    parent->addChild(this, 0, "ItemTips");
    label_ = textChild(node);
    if (label_) label_->retain();
    NotificationCenter::instance().addObserver(this, &TelephoneTipsTakeaway::onShow, notify::kShowTips);
}

void TelephoneTipsTakeaway::onShow(Ref*) {
    if (timeline_) timeline_->gotoFrameAndPlay(0, kLastFrame, false);
    if (label_) setDropString(label_, contentString);
}
