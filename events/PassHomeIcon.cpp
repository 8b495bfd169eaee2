/*
 * Does the binding, refreshing and tapping that the pass icons have in common. bindPass finds the
 * nodes and subscribes to a notification; each time it is posted, the subclass's DeskDisplay runs.
 * A tap goes to the layer that the subclass names in passLayer.
 */
#include "events/PassHomeIcon.h"

#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/NotificationCenter.h"
#include "engine/UIText.h"
#include "home/InteroperabilityLevelCard.h"

using namespace engine;

namespace {
constexpr int kButtonEntry = 56, kBadgeEntry = 186, kBarEntry = 176;
}  // namespace

// The observer's callback captures this object, so it has to be removed before the icon is gone; a
// later notification would otherwise call into a destroyed icon.
PassHomeIcon::~PassHomeIcon() { NotificationCenter::instance().removeAllObservers(this); }

void PassHomeIcon::bindPass(Node* icon, Node* parent, bool visible, int timelineEntry, int nameEntry,
                            const char* notification) {
    holdAnchor(icon);
    if (icon) icon->setVisible(visible);
    runTimeline(timelineEntry, kRestOnFirstFrame);
    if (parent && !getParent()) parent->addChild(this, 0, getEncEnterBothId(nameEntry));
    ui::Widget* button = wireButton(icon, kButtonEntry);
    countBadge = hold(childByEntry(button, kBadgeEntry));
    badgeText = hold(textChild(countBadge));
    Node* barHolder = childByEntry(button, kBarHolderEntry);
    stepBar = hold(childByEntry(barHolder, kBarEntry));
    stepText = hold(textChild(barHolder));
    NotificationCenter::instance().addObserver(
        this, [this](Ref*) { DeskDisplay(); }, notification);
}

void PassHomeIcon::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    playScreenEffect("aab_oth_follow");
    InteroperabilityLevelCard::showHoliday(passLayer());
}
