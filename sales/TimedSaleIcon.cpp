/*
 * Implements the shared part of the timed sale icons around two values that each derived icon
 * supplies, its time left and its layer. Binding has to succeed before the label is available to
 * the redraw.
 */
#include "sales/TimedSaleIcon.h"

#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "engine/UIText.h"
#include "home/InteroperabilityLevelCard.h"

using namespace engine;

namespace {
// Built-in string table entries of the icon's nodes.
constexpr int kButton = 56;
constexpr int kLabelHolder = 18;
}  // namespace

bool TimedSaleIcon::bind(Node* anchor, Node* parent, int timelineEntry, int lastFrame, const char* name) {
    // Returns before the anchor is touched, so a failed bind starts no timeline and wires no
    // button.
    if (!bindAnchor(anchor, parent, name)) return false;
    anchor->setVisible(leftTime() > 0);
    runTimeline(timelineEntry, lastFrame);
    label_ = hold(textChild(childByEntry(wireButton(anchor, kButton), kLabelHolder)));
    return true;
}

void TimedSaleIcon::DeskDisplay() { showTimeLeft(leftTime(), label_); }

void TimedSaleIcon::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (pressFeedback(sender, type)) openLayer();
}

void TimedSaleIcon::openLayer() {
    playScreenEffect("aab_oth_follow");
    InteroperabilityLevelCard::showHoliday(layer());
}
