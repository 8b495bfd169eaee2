// The flower sale's offer layer: three bundles with their basket slots, buy buttons
// and bought counts, the countdown, and the basket choice it opens (the sale state
// is in TouristFlowerSale.cpp).
#include <string>

#include "core/Products.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/UIText.h"
#include "events/NodeCountOfferNurse.h"
#include "inventory/PaletteRefresh.h"
#include "sales/TouristFlowerSale.h"
#include "sales/UncheckedFlowerBlueSelect.h"

using namespace engine;

namespace {

constexpr const char* kTexts = "tavix_flower_sale.csv";
constexpr int kTitleRow = 0, kBundleLabelRow = 1, kBundleTextRow = 2, kTextRow = 5;
// Built-in string table entries of the layer's layout and nodes.
constexpr int kLayout = 1157;
constexpr int kTitlePicture = 9;
constexpr int kTitleText = 275;
constexpr int kText = 395;
constexpr int kBadge = 448;
constexpr const char* kBadgeLayout = "rank/grandma/road_bright.csb";
constexpr int kBundleGroup = 78;
constexpr int kBundlePrefix = 73;
constexpr int kBundleLabelHolder = 1167;
constexpr int kBundleLabel = 915;
constexpr int kBundleText = 1174;
constexpr int kBuyButton = 375;
constexpr int kBoughtLabel = 1173;
constexpr int kSlotPrefix = 169;
constexpr int kSlotButton = 1176;

constexpr int kOpenEndFrame = 50;
constexpr int kTagClose = 0;
constexpr int kTagFirstBuy = 1;
// Slot tags run from 5 to 13, clear of the buy tags 1 to 3, so one handler can tell them apart by
// range.
constexpr int kTagFirstSlot = 5;
constexpr int kTimesBuyable = 2;
constexpr double kFirstChoiceDelay = 0.5;
constexpr float kItemScale = 0.47f;

// Has to agree with the function of the same name used by the delivery. A larger number here would
// make firstUnchosen wait for a basket whose table entries are empty.
int basketsOf(int bundle) { return bundle == 2 ? 3 : 2; }

}  // namespace

TouristFlowerSale* TouristFlowerSale::create() { return createObject<TouristFlowerSale>(); }

// Takes the countdown callback off the schedule before the object it runs on is gone.
TouristFlowerSale::~TouristFlowerSale() { unschedule(&TouristFlowerSale::CascadingTime); }

bool TouristFlowerSale::init() {
    if (!PopupLayer::init()) return false;
    // The home queue takes its next step once the popup is gone.
    continueHomeQueueOnClose();
    openLayout(kLayout, kOpenEndFrame);
    Node* panel = childByEntry(getRoot(), kPopupContent);

    if (ui::Text* title = languageTitle(panel, kTitlePicture, kTitleText))
        setDropString(title, UnluckyPackage::getString(kTexts, kTitleRow));
    if (ui::Text* text = textByEntry(panel, kText)) setDropString(text, UnluckyPackage::getString(kTexts, kTextRow));
    wireButton(panel, kPopupCloseButton, kTagClose);

    Node* bundles = childByEntry(panel, kBundleGroup);
    // A bundle missing from the layout leaves its button, label and slot pointers null, and the
    // later code tests for that.
    for (int m = 0; m < kBundles; ++m) {
        const auto at = static_cast<size_t>(m);
        Node* bundle =
            bundles ? bundles->getChildByName(getEncEnterBothId(kBundlePrefix) + std::to_string(m)) : nullptr;
        if (!bundle) continue;
        if (ui::Text* label = textByEntry(childByEntry(bundle, kBundleLabelHolder), kBundleLabel))
            setDropString(label, UnluckyPackage::getString(kTexts, kBundleLabelRow));
        if (ui::Text* text = textByEntry(bundle, kBundleText))
            setDropString(text, UnluckyPackage::getString(kTexts, kBundleTextRow));
        buyButtons_[at] = wireButton(bundle, kBuyButton, kTagFirstBuy + m);
        boughtLabels_[at] = textByEntry(bundle, kBoughtLabel);
        // All three slot names are tried for every bundle, and a slot that is not found stays
        // null.
        for (int i = 0; i < kSlots; ++i) {
            Node* slot = bundle->getChildByName(getEncEnterBothId(kSlotPrefix) + std::to_string(i));
            slots_[at][static_cast<size_t>(i)] = slot;
            // Slot 2 of bundle 1 gets tag 5 + 3 + 2 = 10.
            if (slot) wireButton(slot, kSlotButton, kTagFirstSlot + kSlots * m + i);
        }
    }

    if ((countdown_ = NodeCountOfferNurse::create())) {
        countdown_->setRootThan(childByEntry(panel, kBadge), this, kBadgeLayout);
        // Sets the time now, as the scheduled update has an interval of one second.
        countdown_->DeskDisplay(TriangulationLeftTime());
    }
    schedule(&TouristFlowerSale::CascadingTime, 1.0f);

    DeskDisplay();
    ShouldShowPopUp();
    return true;
}

ui::Widget* TouristFlowerSale::buyButton(int bundle) const {
    return bundle >= 0 && bundle < kBundles ? buyButtons_[static_cast<size_t>(bundle)] : nullptr;
}

// Null means either an index out of range or a slot the layout did not have; CandleSelectLayer
// accepts both.
Node* TouristFlowerSale::basketSlot(int bundle, int basket) const {
    if (bundle < 0 || bundle >= kBundles || basket < 0 || basket >= kSlots) return nullptr;
    return slots_[static_cast<size_t>(bundle)][static_cast<size_t>(basket)];
}

// Rebuilds the variable parts from the stored list, so it can be called again after any change to
// a choice or a bought count.
void TouristFlowerSale::DeskDisplay() {
    for (int b = 0; b < kBundles; ++b) {
        const auto at = static_cast<size_t>(b);
        // Entries 9, 10 and 11 hold the bought counts of bundles 0, 1 and 2. The second purchase
        // disables the button.
        if (ui::Widget* buy = buyButtons_[at]) buy->setEnabled(config(9 + at) < kTimesBuyable);
        for (int i = 0; i < kSlots; ++i) {
            Node* slot = slots_[at][static_cast<size_t>(i)];
            if (!slot) continue;
            const int c = getBasketIndex(b, i);
            if (c < 0) {
                slot->removeChildByName("content", true);
                continue;
            }
            // Bundle 2, basket 1, choice 3 gives 24 + 4 + 3 = 31, which is 15 of item 5.
            const int index = b * 12 + i * 4 + c;
            Node* item = PaletteRefresh::getNode(GameItem(selectItems[index]), selectItemsCounts[index], 5, true);
            // The old icon is removed first, otherwise repeated refreshes would stack icons in the
            // slot.
            slot->removeChildByName("content", true);
            if (!item) continue;
            const Size size = slot->getContentSize();
            item->setPosition(Vec2(size.width / 2, size.height / 2));
            item->setScale(kItemScale);
            slot->addChild(item, 0, "content");
        }
        if (ui::Text* bought = boughtLabels_[at]) setDropString(bought, std::to_string(CowBuyTimes(b)) + "/2");
    }
}

void TouristFlowerSale::CascadingTime(float) {
    if (countdown_) countdown_->DeskDisplay(TriangulationLeftTime());
}

// One chosen basket in any bundle is enough to suppress the automatic opening.
void TouristFlowerSale::ShouldShowPopUp() {
    for (size_t i = 0; i < 9; ++i)
        if (config(i) >= 0) return;
    // This is called from init(), before the layer has been added to a parent, and
    // CandleSelectLayer needs that parent. The delay gives the caller time to add it.
    runAction(Sequence::create({DelayTime::create(kFirstChoiceDelay),
                                CallFunc::create([this] { CandleSelectLayer(basketSlot(0, 0), 0, 0); })}));
}

void TouristFlowerSale::CandleSelectLayer(Node* slot, int bundle, int basket) {
    Node* parent = getParent();
    if (!parent) {
        log("TouristFlowerSale: the basket choice needs the layer on a scene");
        return;
    }
    // Returning here also leaves the static fields below untouched, so a choice that is already
    // open keeps its bundle and basket.
    if (parent->getChildByName(kSelectName)) return;
    // The target is handed over in static fields, which are written before the popup is created.
    // Without a slot node the position falls back to (360, 640).
    UncheckedFlowerBlueSelect::index = bundle;
    UncheckedFlowerBlueSelect::subIndex = basket;
    UncheckedFlowerBlueSelect::pos = slot ? slot->convertToWorldSpaceAR(Vec2(0, 0)) : Vec2(360, 640);
    if (UncheckedFlowerBlueSelect* choice = UncheckedFlowerBlueSelect::create())
        parent->addChild(choice, 0, kSelectName);
}

// Baskets are tested in order and any negative entry counts as unchosen. For bundles 0 and 1 the
// third entry is ignored, as it stays at -1 without blocking the purchase.
int TouristFlowerSale::firstUnchosen(int bundle) {
    for (int basket = 0; basket < basketsOf(bundle); ++basket)
        if (config(static_cast<size_t>(bundle * kSlots + basket)) < 0) return basket;
    return -1;
}

void TouristFlowerSale::onButton(Node* button) {
    // Taps that arrive while the layer is closing are dropped, so they can neither send a purchase
    // nor open a choice.
    if (isClosing()) return;
    const int tag = button->getTag();
    if (tag == kTagClose) {
        close();
        return;
    }
    if (tag >= kTagFirstBuy && tag < kTagFirstBuy + kBundles) {
        playScreenEffect("aab_oth_follow");
        const int bundle = tag - kTagFirstBuy;
        // The request goes out only when every basket of the bundle has a choice. Otherwise the
        // first open basket is offered, and the player has to tap buy again afterwards.
        const int missing = firstUnchosen(bundle);
        if (missing < 0)
            sendBuyRequest(PRODUCT_FLOWER_SALE_1 + bundle);
        else
            CandleSelectLayer(basketSlot(bundle, missing), bundle, missing);
        return;
    }
    if (tag >= kTagFirstSlot && tag < kTagFirstSlot + kBundles * kSlots) {
        playScreenEffect("aab_oth_follow");
        // Reverses the tag built in init(): tag 10 gives 5, so bundle 5 / 3 = 1 and basket 5 % 3 =
        // 2.
        const int l = tag - kTagFirstSlot;
        CandleSelectLayer(basketSlot(l / kSlots, l % kSlots), l / kSlots, l % kSlots);
    }
}
