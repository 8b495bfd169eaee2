#include "dice/dreamdash/LayerDreamDhtml.h"

#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "dice/dreamdash/GameDreamHat.h"

using namespace engine;

namespace {
constexpr int kTimelineEntry = 2505;
constexpr int kCountdownGroup = 18;
}  // namespace

int LayerDreamDhtml::leftTime() const { return GameDreamHat::TriangulationLeftTime(); }

int LayerDreamDhtml::diceAvailable() const { return GameDreamHat::availableDice(); }

void LayerDreamDhtml::setRootThan(Node* icon, Node* parent) {
    // The countdown and the badge sit in the icon's button.
    bindCounters(bindIcon(icon, parent, kTimelineEntry, kName), kCountdownGroup);
}

void LayerDreamDhtml::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    playScreenEffect("aab_oth_follow");
    // The league map until its guide was shown, then the board: as the home queue opens it.
    GameDreamHat::enterSuspend();
}
