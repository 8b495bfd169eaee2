// ColdMergeOrder: the orders popup. Seven card slots in a scroll view, as many
// shown as orders are open, the countdown to the next renewal (renewing when it
// runs out while the popup is open) and the paid renewal.
#include <string>

#include "core/GameClock.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/UILayout.h"
#include "engine/UIScrollView.h"
#include "engine/UIText.h"
#include "home/LayerHardlySprout.h"
#include "merge/orders/ColdMergeOrder.h"
#include "merge/orders/ItemMergeMadam.h"
#include "merge/orders/ItemOrderMore.h"
#include "merge/screens/LayerCreationStore.h"
#include "merge/screens/MergeScreenHelpers.h"

using namespace engine;

namespace {

// Built-in string table entries of the popup's layout and nodes.
constexpr int kLayoutEntry = 3271;
constexpr int kRefreshEntry = 377;
constexpr int kLine1Entry = 276;
constexpr int kLine2Entry = 378;
constexpr int kTitleTextEntry = 275;
constexpr int kCountdownEntry = 144;
constexpr int kScrollEntry = 289;
constexpr int kSlotEntry = 3160;  // followed by the slot number
constexpr int kRefreshText = 442;
constexpr int kLine1Text = 439;
constexpr int kLine2Text = 441;
constexpr int kTitleText = 440;

// The last shown card keeps one height whatever the number of orders, and the cards before it
// stack upward from there. Seven open orders put slot 0 at 1338.
constexpr float kTopSlotY = 1338.0f;
constexpr float kSlotStep = 204.18f;

}  // namespace

ColdMergeOrder* ColdMergeOrder::create() { return createObject<ColdMergeOrder>(); }

bool ColdMergeOrder::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_par_buy");
    Node* panel = openLayout(kLayoutEntry, kPopupOpenEndFrame);
    wireButton(panel, kPopupCloseButton, kTagClose);
    if (ui::Widget* refresh = wireButton(panel, kRefreshEntry, kTagRefresh))
        setDropString(textChild(refresh), kRefreshText);
    setDropString(textByEntry(panel, kLine1Entry), kLine1Text);
    setDropString(textByEntry(panel, kLine2Entry), kLine2Text);
    showMergeTitle(panel, kTitleTextEntry, kPopupTitleHolder, kTitleText);
    countdown_ = textByEntry(panel, kCountdownEntry);
    scroll_ = dynamic_cast<ui::ScrollView*>(childByEntry(panel, kScrollEntry));
    if (scroll_) scroll_->setScrollBarWidth(0);
    for (int i = 0; i < kSlots; ++i) {
        // Slot nodes are numbered from 0. Without the scroll view no slot is found, and a slot
        // that isn't found gets no card, so later loops test for null.
        slots_[i] = scroll_ ? scroll_->getChildByName(getEncEnterBothId(kSlotEntry) + std::to_string(i)) : nullptr;
        if (!slots_[i]) continue;
        cards_[i] = ItemMergeMadam::create();
        // The card starts without an order; the DeskDisplay call further down gives it one.
        // Binding has to come before getClaimButton, because it is what finds the button.
        cards_[i]->setRootThan(slots_[i], -1);
        if (ui::Widget* claim = cards_[i]->getClaimButton())
            wirePopupButton(claim, kTagFirstClaim + i,
                            [this](Ref* s, ui::Widget::TouchEventType t) { onPopupTouch(s, t); });
    }
    schedule(&ColdMergeOrder::CascadingTime, 1.0f);
    DeskDisplay();
    // The guide waits a third of a second and points at the second slot. Its layer is looked up
    // when the delay ends, not when the action is queued.
    runAction(Sequence::create(DelayTime::create(1.0 / 3.0), CallFunc::create([this] {
                                   if (LayerHardlySprout::instance && slots_[1])
                                       LayerHardlySprout::instance->BrokeShowFatOrderItemGuide(slots_[1]);
                               })));
    return true;
}

ColdMergeOrder::~ColdMergeOrder() { unschedule(&ColdMergeOrder::CascadingTime); }

void ColdMergeOrder::DeskDisplay() {
    // A negative time means the countdown has run out. The orders are renewed first and the time
    // is read again, so that the label shows the new period.
    int t = getRefreshQualityTime();
    if (t < 0) {
        MouseOrderData();
        t = getRefreshQualityTime();
    }
    // The counts follow what the player holds now.
    ItemOrderMore::refreshAeroplaneItemCount();
    const int n = getUnlockFunctionalityCount();
    // The scrolled height follows the number of open orders, with the step measured between the
    // first two slots. At a step of 204.18, three orders give 3 * 204.18 + 22 = 634.54.
    if (scroll_ && slots_[0] && slots_[1]) {
        const float step = slots_[0]->getPositionY() - slots_[1]->getPositionY();
        scroll_->setInnerContainerSize(
            Size(scroll_->getInnerContainerSize().width, step * static_cast<float>(n) + 22.0f));
    }
    for (int i = 0; i < kSlots; ++i) {
        if (!cards_[i]) continue;
        // With n = 3, slot 0 moves to 1338 - 4 * 204.18 = 521.28 and slot 2 to 112.92. With n = 7
        // the last slot stands at 112.92 too.
        slots_[i]->setPositionY(kTopSlotY - kSlotStep * static_cast<float>(kSlots - n + i));
        // A card past the end of the list gets -1, which hides its slot.
        cards_[i]->DeskDisplay(static_cast<size_t>(i) < datas.size() ? i : -1);
    }
    if (countdown_) countdown_->setString(RankTimeString(t));
}

void ColdMergeOrder::CascadingTime(float) {
    const int t = getRefreshQualityTime();
    // Zero is still shown as a time; the renewal waits for a tick that reads below zero. It needs
    // a full redraw because the orders themselves change, while an ordinary tick touches just the
    // label.
    if (t < 0) {
        MouseOrderData();
        DeskDisplay();
        return;
    }
    if (countdown_) countdown_->setString(RankTimeString(t));
}

void ColdMergeOrder::closePopup(const char* sound) {
    // The popup closes silently so that the caller's sound is the one heard, and not at all if
    // close refuses.
    if (close(CloseSound::Silent)) playScreenEffect(sound);
}

void ColdMergeOrder::onButton(Node* button) {
    if (isClosing()) return;
    const int tag = button->getTag();
    if (tag == kTagClose) {
        closePopup("aab_par_buy");
        return;
    }
    playScreenEffect("aab_oth_follow");
    if (tag == kTagRefresh) {
        // With too few coins nothing is spent and the merge store opens.
        if (paidRefresh())
            DeskDisplay();
        else if (Node* main = mergeMainLayer())
            main->addChild(LayerCreationStore::create(), 0, LayerCreationStore::kName);
        return;
    }
    const int k = tag - kTagFirstClaim;
    // Rejects a tag outside the seven claim buttons, and a slot that got no card.
    if (k < 0 || k >= kSlots || !cards_[k]) return;
    MergeOrderData reward;
    switch (claim(static_cast<size_t>(k), reward)) {
        case Claim::Missing: closePopup("aab_she_container"); break;
        case Claim::NoRoom: break;
        case Claim::Claimed:
            // The redraw comes first, so the flight starts from where the card stands afterwards.
            // By then place k may hold another order, which is why the flight uses reward and not
            // the list.
            DeskDisplay();
            cards_[k]->doLaunch(reward);
            break;
    }
}
