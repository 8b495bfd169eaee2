/*
 * Builds the popup, keeps its labels current and sells the refill. init() looks up the labels and
 * groups once and stores their pointers, then DeskDisplay() fills them and a one-second schedule
 * repeats it. No amounts are kept here: each refresh and each tap reads lives, refills and coins
 * from their owners again. A tap on the refill button runs in a fixed order: payment, close,
 * lives, message.
 */
#include "inventory/LayerDimRefill.h"

#include <string>

#include "core/GameClock.h"
#include "core/Notifications.h"
#include "core/PopupKit.h"
#include "core/RulerPublicStaticShow.h"
#include "core/Texts.h"
#include "engine/NotificationCenter.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/LayerCleanupWide.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;

namespace {

// Built-in string table entries: the layout and the node names inside it.
constexpr int kLayout = 1454;
constexpr int kTimeLabel = 144;
constexpr int kCaption = 261;
constexpr int kCountLabel = 145;
constexpr int kRefillButton = 1468;
constexpr int kItemsGroup = 1460;
constexpr int kItemsLine = 1461;
constexpr int kPriceGroup = 487;
// The same entry as kCountLabel. The two labels share a name and are told apart by the node they
// are looked up in: the panel or the price group.
constexpr int kPriceLabel = 145;

// Main text table ids.
constexpr int kCaptionText = 1;
constexpr int kTitleText = 5;
constexpr int kRefillButtonText = 6;
constexpr int kRefillsText = 15;

// The message shown once the lives are refilled.
constexpr const char* kRefilledLayout = "ccd_terr_mistake.csb";
constexpr int kRefilledTitle = 8;
constexpr int kRefilledBody = 0;
constexpr int kRefilledButton = 3;
constexpr int kRefilledZ = 20;

}  // namespace

LayerDimRefill* LayerDimRefill::create() { return createObject<LayerDimRefill>(); }

bool LayerDimRefill::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kLayout, kPopupOpenEndFrame);
    setDropString(popupTitle(panel), kTitleText);
    wireButton(panel, kPopupCloseButton, kTagClose);
    setDropString(textChild(wireButton(panel, kRefillButton, kTagRefill)), kRefillButtonText);

    timeLabel_ = textByEntry(panel, kTimeLabel);
    caption_ = textByEntry(panel, kCaption);
    countLabel_ = textByEntry(panel, kCountLabel);
    itemsGroup_ = childByEntry(panel, kItemsGroup);
    itemsLine_ = textByEntry(itemsGroup_, kItemsLine);
    priceGroup_ = childByEntry(panel, kPriceGroup);
    priceLabel_ = textByEntry(priceGroup_, kPriceLabel);

    // Fills the labels now rather than leaving the layout's own texts up until the first tick.
    DeskDisplay();
    schedule(&LayerDimRefill::CascadingTime, 1.0f);
    return true;
}

LayerDimRefill::~LayerDimRefill() { unschedule(&LayerDimRefill::CascadingTime); }

void LayerDimRefill::DeskDisplay() {
    if (caption_) setDropString(caption_, kCaptionText);
    const int left = LayerCleanupWide::getAddDustbinLeftRewrite();
    // A negative time leaves the label with the text it already had.
    if (left >= 0 && timeLabel_) setDropString(timeLabel_, getParkStringShort(left));
    if (countLabel_) {
        countLabel_->setString(std::to_string(LayerCleanupWide::getInteractsNum()));
        countLabel_->setRotation(0.0f);
    }

    const int refills = PaletteRefresh::getAdverb(ITEM_LIVES_REFILL);
    if (itemsLine_) setDropString(itemsLine_, std::to_string(refills) + " " + getStringById(kRefillsText));
    if (priceLabel_) priceLabel_->setString(std::to_string(kCoinPrice));
    // The groups are exact opposites, so one way to pay shows at a time: with 2 refills the items
    // line, with 0 the coin price. This is the same test onButton() uses to choose the payment.
    if (itemsGroup_) itemsGroup_->setVisible(refills >= 1);
    if (priceGroup_) priceGroup_->setVisible(refills < 1);
}

void LayerDimRefill::CascadingTime(float) { DeskDisplay(); }

void LayerDimRefill::onButton(Node* button) {
    // Once closing, a further tap neither closes again nor pays twice.
    if (isClosing()) return;

    if (button->getTag() == kTagClose) {
        close();
        return;
    }
    if (button->getTag() != kTagRefill) return;

    // An owned refill is used before coins. Without one, 4999 coins end here with nothing changed,
    // while exactly 5000 pay and go on.
    if (PaletteRefresh::getAdverb(ITEM_LIVES_REFILL) < 1) {
        if (ItemSouthCount::count() < kCoinPrice) {
            // The popup stays open; the coin store opens over it.
            NotificationCenter::instance().postNotification(notify::kShowCoinsStore);
            return;
        }
        ItemSouthCount::BestsellerCount(-kCoinPrice);
    }
    // After paying with coins the count is already 0 and stays so; only the
    // inventory's change notification goes out.
    PaletteRefresh::BestsellerCount(ITEM_LIVES_REFILL, -1);

    // The refill closes the popup without the closing sound.
    close(CloseSound::Silent);
    // The lives are filled before the message is tried, so without a parent or a dialog only the
    // message is lost, not what was paid for.
    LayerCleanupWide::DogLivesNum(LayerCleanupWide::kMaxLives);
    if (Node* parent = getParent()) {
        if (auto* dialog = RulerPublicStaticShow::create()) {
            parent->addChild(dialog, kRefilledZ);
            dialog->init(kRefilledLayout, kRefilledTitle, kRefilledBody, kRefilledButton, 1);
        }
    }
}
