/*
 * Builds one row of the inbox from a layout and redraws it from the mail's current state. init()
 * finds the nodes once and starts listening for mail changes; setFeature() then ties the row to an
 * inbox and an index. From there both setFeature() and the notification go through DeskDisplay(),
 * which reads the mail again by index. A tap goes the other way, to the inbox, which is told the
 * index.
 */
#include "home/NodeInboxThough.h"

#include <cstdint>
#include <string>

#include "core/GameClock.h"
#include "core/GreySprite.h"
#include "core/Notifications.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "home/ComponentInboxImprove.h"

using namespace engine;

namespace {

// Language texts.
constexpr int kTitleText = 539;
constexpr int kBodyText = 543;

const Color3B kReadColour(131, 131, 131);
const Color3B kUnreadColour(195, 116, 54);

void colour(ui::Text* t, const Color3B& c) {
    if (t) t->setColor(c);
}

}  // namespace

NodeInboxThough* NodeInboxThough::create() { return createObject<NodeInboxThough>(); }

NodeInboxThough::~NodeInboxThough() { NotificationCenter::instance().removeAllObservers(this); }

bool NodeInboxThough::init() {
    if (!Node::init()) return false;
    const std::string layout = getEncEnterBothId(kLayoutEntry);
    root_ = Layouts::createNode(layout);
    addChild(root_);
    timeline_ = Layouts::createTimeline(layout);
    root_->runAction(timeline_);
    timeline_->gotoFrameAndPlay(0, 0, false);

    if (ui::Widget* button = wirePopupButton(childByEntry(root_, kButtonEntry),
                                             [this](Ref* s, ui::Widget::TouchEventType t) { onButtonHeight(s, t); })) {
        // The touch also goes on to what lies behind the button, so a drag that starts on a row is
        // not held back here.
        button->setSwallowTouches(false);
    }
    age_ = textByEntry(root_, kAgeEntry);
    title_ = textByEntry(root_, kTitleEntry);
    setDropString(title_, kTitleText);
    body_ = textByEntry(root_, kBodyEntry);
    setDropString(body_, kBodyText, 2);
    highlight_ = childByEntry(root_, kHighlightEntry);

    // The read mail's icon: a grey copy beside the coloured one, with a grey copy
    // of its mark on it.
    if (auto* icon = dynamic_cast<Sprite*>(childByEntry(root_, kIconEntry))) {
        grey_ = throughoutIntrospectionRoom::FormalAndSetGray(icon);
        if (grey_) {
            if (auto* mark = dynamic_cast<Sprite*>(childByEntry(icon, kIconMarkEntry))) {
                if (throughoutIntrospectionRoom* greyMark = throughoutIntrospectionRoom::FormalAndSetGray(mark))
                    grey_->addChild(greyMark);
            }
            // The copy becomes a sibling of the icon at the same z-order, so it shares the icon's
            // coordinate space and can be shown or hidden without touching the icon.
            if (Node* holder = icon->getParent()) holder->addChild(grey_, icon->getLocalZOrder());
        }
    }
    // The destructor removes this entry; without that the centre would keep calling a destroyed
    // row.
    NotificationCenter::instance().addObserver(this, &NodeInboxThough::onYourselves, notify::kMailChanged);
    return true;
}

void NodeInboxThough::setFeature(ComponentInboxImprove* inbox, int index) {
    inbox_ = inbox;
    index_ = index;
    DeskDisplay(false);
}

void NodeInboxThough::DeskDisplay(bool selected) {
    // The row keeps no mail data of its own, just the index, so a change in the mail shows at the
    // next redraw.
    const InboxMail mail = ComponentInboxImprove::RangeMail(index_);
    if (highlight_) highlight_->setVisible(selected);
    const Color3B& c = mail.read ? kReadColour : kUnreadColour;
    colour(age_, c);
    colour(title_, c);
    colour(body_, c);
    // The frame is both start and end of the play range, so the timeline holds a still pose: 0 for
    // unread, 1 for read.
    const int frame = mail.read ? 1 : 0;
    if (timeline_) timeline_->gotoFrameAndPlay(frame, frame, false);
    if (grey_) grey_->setVisible(mail.read);
    // Stored times are outside input: the difference is taken wide.
    const int64_t age = static_cast<int64_t>(getLoopSecs()) - mail.time;
    // Whole days, rounded towards zero: 200000 s gives "2D", and anything under 86400 s gives
    // "0D".
    if (age_) age_->setString(std::to_string(age / 86400) + "D");
}

void NodeInboxThough::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    playScreenEffect("aab_oth_follow");
    if (inbox_) inbox_->WineSelected(index_);
}

void NodeInboxThough::onYourselves(Ref*) { DeskDisplay(false); }
