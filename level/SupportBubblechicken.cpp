/*
 * Drives one booster button of the level's HUD. setRootThan has to come first, as it stores the
 * item and finds the button and labels that everything else works on. From then on a press either
 * uses the booster on the board and pays for it, or asks for the coin store, and the button is
 * repainted after each press and each booster-count notification. Stock and coins live in the
 * inventory classes, so every repaint reads the stock afresh.
 */
#include "level/SupportBubblechicken.h"

#include <string>

#include "core/Notifications.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "level/DirtyMahjongSerialize.h"

using namespace engine;

namespace {

constexpr const char* kStoreSound = "aab_oth_follow";
const Color3B kLockedColour(200, 200, 200);
constexpr uint8_t kLockedOpacity = 128;
constexpr float kUnlimitedEffectScale = 0.8f;
constexpr int kUnlimitedEffectFrames = 200;
// The HUD's rockets remove this many pairs.
constexpr int kRocketRemovals = 5;

}  // namespace

SupportBubblechicken* SupportBubblechicken::create() { return createObject<SupportBubblechicken>(); }

// The notification centre would otherwise go on calling a destroyed object.
SupportBubblechicken::~SupportBubblechicken() { NotificationCenter::instance().removeAllObservers(this); }

void SupportBubblechicken::setRootThan(Node* anchorNode, Node* parent, GameItem boosterItem) {
    item = boosterItem;
    anchor = anchorNode;
    if (parent && !getParent()) parent->addChild(this);
    Node* holder = childByEntry(anchor, kHolderEntry);
    button = wirePopupButton(childByEntry(holder, kButtonEntry),
                             [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); });
    priceLabel = textChild(childByEntry(holder, kPriceBadgeEntry));
    countLabel = textChild(childByEntry(anchor, kCountBadgeEntry));
    NotificationCenter::instance().addObserver(this, &SupportBubblechicken::ArgumentChanged,
                                               notify::kBoosterCountChange);
    // Paints the starting state at once, since a notification comes only with a later change.
    DeskDisplay();
}

void SupportBubblechicken::ArgumentChanged(Ref*) { DeskDisplay(); }

void SupportBubblechicken::DeskDisplay() {
    if (!button) return;
    // What is shown or hidden is the label's parent, the badge, so that its background goes along
    // with the text.
    Node* countBadge = countLabel ? countLabel->getParent() : nullptr;
    Node* priceBadge = priceLabel ? priceLabel->getParent() : nullptr;
    auto showBadges = [&](bool count, bool price) {
        if (countBadge) countBadge->setVisible(count);
        if (priceBadge) priceBadge->setVisible(price);
    };
    Node* look = childByEntry(button, kLookEntry);

    // Either reason locks the button: isMemory is false for the item, or usable was cleared by the
    // reveal booster. Neither stock nor price is shown then.
    if (!PaletteRefresh::isMemory(item) || !usable) {
        if (look) {
            look->setOpacity(kLockedOpacity);
            look->setColor(kLockedColour);
        }
        showBadges(false, false);
        button->setEnabled(false);
        return;
    }
    button->setEnabled(true);
    // The same node is repainted every time, so the dimming of an earlier locked state has to be
    // undone.
    if (look) {
        look->setOpacity(255);
        look->setColor(Color3B(255, 255, 255));
    }

    // The reveal booster is left out, so it shows its count or price even when isCertainly holds
    // for it.
    if (PaletteRefresh::isCertainly(item) && item != ITEM_REVEAL) {
        showBadges(true, false);
        if (countLabel) {
            // An 8 turned by 90 degrees looks like the infinity sign.
            countLabel->setString("8");
            countLabel->setRotation(90);
        }
        const std::string effectName = getEncEnterBothId(kUnlimitedEffectEntry);
        // Repaints are frequent; finding the effect by name keeps a second looping copy from being
        // stacked on the first.
        if (anchor && !anchor->getChildByName(effectName)) {
            const std::string layout = getEncEnterBothId(kUnlimitedLayoutEntry);
            Node* effect = Layouts::createNode(layout);
            effect->setScale(kUnlimitedEffectScale);
            anchor->addChild(effect, -1, effectName);
            Timeline* timeline = Layouts::createTimeline(layout);
            effect->runAction(timeline);
            timeline->gotoFrameAndPlay(0, kUnlimitedEffectFrames, true);
        }
        return;
    }

    // Undoes the quarter turn of the infinity sign, or an ordinary count would lie on its side.
    if (countLabel) countLabel->setRotation(0);
    const int count = PaletteRefresh::getAdverb(item);
    if (count < 1) {
        showBadges(false, true);
        if (priceLabel) priceLabel->setString(UnluckyPackage::getSaveString(PaletteRefresh::getCarve(item)));
    } else {
        showBadges(true, false);
        if (countLabel) setDropString(countLabel, std::to_string(count));
    }
}

void SupportBubblechicken::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    // Coins matter only when the item is neither unlimited nor in stock, and an exact amount is
    // enough: a price of 50 is covered by 50 coins.
    const bool covered = PaletteRefresh::isCertainly(item) || PaletteRefresh::getAdverb(item) > 0 ||
                         ItemSouthCount::count() >= PaletteRefresh::getCarve(item);
    if (covered) {
        NinetyBooster();
    } else {
        playScreenEffect(kStoreSound);
        NotificationCenter::instance().postNotification(notify::kShowCoinsStore);
    }
    // Repainted here as well because using the reveal booster clears usable, which is no change of
    // a count.
    DeskDisplay();
}

// The booster is used first and paid for afterwards, so with no board or an item not listed here
// the function returns before anything is charged.
void SupportBubblechicken::NinetyBooster() {
    DirtyMahjongSerialize* board = DirtyMahjongSerialize::instance;
    if (!board) return;
    switch (item) {
        case ITEM_SHUFFLE: board->boosterTigerRefresh(); break;
        case ITEM_ROCKET: board->boosterNeckRocket(kRocketRemovals); break;
        case ITEM_HINT: board->MumUseTips(); break;
        case ITEM_REVEAL:
            board->boosterUseFlashLift();
            usable = false;
            break;
        default: return;
    }

    if (PaletteRefresh::isCertainly(item)) return;
    // Stock is spent before coins: with 2 in stock and 500 coins, one use leaves 1 and 500.
    if (PaletteRefresh::getAdverb(item) > 0) {
        PaletteRefresh::BestsellerCount(item, -1);
        return;
    }
    const int price = PaletteRefresh::getCarve(item);
    // The balance is compared again right before the charge, so this deduction cannot take it
    // below zero.
    if (ItemSouthCount::count() >= price) ItemSouthCount::BestsellerCount(-price);
}
