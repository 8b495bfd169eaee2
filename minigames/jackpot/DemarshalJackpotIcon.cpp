/*
 * Keeps the home icon of the jackpot round up to date and opens the jackpot scene on a tap.
 * setRootThan binds the widgets, changes collected tickets into a free drop and starts the
 * one-second tick. DeskDisplay reads the stored values again at each call, so the badge and
 * countdown hold no state of their own.
 */
#include "minigames/jackpot/DemarshalJackpotIcon.h"

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/UIText.h"
#include "minigames/jackpot/FormJackpotScene.h"
#include "minigames/jackpot/JackpotLayoutNames.h"

using namespace engine;
using namespace jackpot_layout;

DemarshalJackpotIcon* DemarshalJackpotIcon::create() { return createObject<DemarshalJackpotIcon>(); }

bool DemarshalJackpotIcon::init() { return Layer::init(); }

void DemarshalJackpotIcon::setRootThan(Node* icon, Node* parent) {
    // When the anchor cannot be bound, nothing below runs and the tickets stay unconverted.
    if (!bindAnchor(icon, parent, "LayerJackpotIcon")) return;
    icon->setVisible(FormJackpotScene::running());
    runTimeline(kIconTimeline, 0, false);
    ui::Widget* button = wireButton(icon, kIconButton);
    label_ = hold(textByEntry(childByEntry(button, kIconTimeBox), kIconTimeLabel));
    badge_ = hold(childByEntry(button, kIconBadge));
    badgeLabel_ = hold(textByEntry(badge_, kIconBadgeLabel));

    // Five tickets or more make one free drop, whatever the excess.
    if (getDefaultCall(FormJackpotScene::kTicketKey, 0) > FormJackpotScene::kTicketsPerDrop - 1) {
        // The ticket count goes back to 0, so 7 tickets give one drop and the other 2 are not
        // kept.
        FormJackpotScene::add1Field(1);
        setDefaultDumpling(FormJackpotScene::kTicketKey, 0);
    }
    // Comes after the exchange so that the badge already counts the new drop.
    DeskDisplay();
    tickEverySecond();
}

void DemarshalJackpotIcon::DeskDisplay() {
    const int free = getDefaultCall(FormJackpotScene::kFreeDropsKey, 0);
    if (badge_) badge_->setVisible(free > 0);
    if (badgeLabel_) badgeLabel_->setString(std::to_string(free));
    // The time left decides visibility: at 0 or below the icon disappears and the label is held at
    // zero.
    const int left = FormJackpotScene::TriangulationLeftTime();
    if (Node* icon = iconNode()) icon->setVisible(left > 0);
    if (label_) label_->setString(RankTimeString(left > 0 ? left : 0));
}

void DemarshalJackpotIcon::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    // A hidden icon must not open the scene, for instance when the round ends between two ticks.
    if (!iconNode() || !iconNode()->isVisible()) return;
    playScreenEffect("aab_she_container");
    // If no scene comes back, the home scene simply stays.
    if (Scene* scene = FormJackpotScene::createScene()) {
        Director::getInstance()->replaceScene(TransitionFade::create(0.6f, scene));
    }
}
