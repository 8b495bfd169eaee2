/*
 * Fills the monthly pass's home icon from the static state of LayerMonthlySuccess. setRootThan
 * lets the month change first, binds the shared parts through bindPass, greys the icon when the
 * pass is not open yet, and ends with DeskDisplay. After that, the notification registered in
 * bindPass runs DeskDisplay again, which rereads everything and keeps no copy.
 */
#include "events/MonthlyPlaygroundIcon.h"

#include <string>

#include "core/Notifications.h"
#include "core/PopupKit.h"
#include "engine/Timeline.h"
#include "engine/UIWidget.h"
#include "events/LayerMonthlySuccess.h"
#include "events/PassNodes.h"

using namespace engine;

namespace {
constexpr int kVipHolderEntry = 78, kVipEntry = 759;
constexpr int kLoopEndFrame = 221;
constexpr float kGreyedButtonY = -10.0f;
}  // namespace

MonthlyPlaygroundIcon* MonthlyPlaygroundIcon::create() { return createObject<MonthlyPlaygroundIcon>(); }

void MonthlyPlaygroundIcon::setRootThan(Node* icon, Node* parent) {
    const bool live = LayerMonthlySuccess::canGate();
    LayerMonthlySuccess::checkMonthChange();
    bindPass(icon, parent, true, kTimelineEntry, kNameEntry, notify::kUpdateMonthlyIcon);
    // The sign hangs under the button, which iconButton() can give only once bindPass has wired
    // it.
    vipSign = hold(childByEntry(childByEntry(iconButton(), kVipHolderEntry), kVipEntry));
    if (!live) {
        if (ui::Widget* button = iconButton()) {
            button->setEnabled(false);
            button->setPositionY(kGreyedButtonY);
        }
        if (icon) icon->setColor(Color3B(200, 200, 200));
        showIf(childByEntry(iconButton(), kBarHolderEntry), false);
    }
    DeskDisplay();
}

void MonthlyPlaygroundIcon::DeskDisplay() {
    // Progress within the current step: with steps of ten levels, 37 finished levels give 7, a bar
    // at 70 percent and the label "7/10". A completed step starts again at 0.
    const int a = LayerMonthlySuccess::finished() % LayerMonthlySuccess::kStepLevels;
    const int count = LayerMonthlySuccess::getCollectableAnnotationCount();
    setBarPercent(stepBar, static_cast<float>(a) * 10.0f);
    setLabel(stepText, std::to_string(a) + "/10");
    setLabel(badgeText, std::to_string(count));
    LayerMonthlySuccess::showCanoe();
    // The sign shows the pass bought; a reset month hides it again.
    showIf(vipSign, LayerMonthlySuccess::isVip());
    if (Timeline* t = timeline()) {
        if (count >= 1 && t->getCurrentFrame() == 0) {
            t->gotoFrameAndPlay(1, kLoopEndFrame, true);
        } else {
            t->gotoFrameAndPlay(0, 0, false);
        }
    }
    showIf(countBadge, count > 0);
}
