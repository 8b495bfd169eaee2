/*
 * Builds the popup that shows the result of the last spin and pays it out within the same init
 * call. The amounts and the landed segment come from static state of LayerSaleSurferImplicit, so
 * that result must be in place before create() runs. The labels are filled first, then the grants
 * and the wheel's flags are written. The button grants nothing; it closes the popup and leaves a
 * delayed notification behind.
 */
#include "sales/AmericanSaleFifthWheelComplete.h"

#include <string>

#include "core/Notifications.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Actions.h"
#include "engine/NotificationCenter.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "sales/LayerSaleSurferImplicit.h"

using namespace engine;

namespace {

constexpr const char* kTexts = "tavix_treasure_wheel.csv";
// Built-in string table entries of the layout and its nodes.
constexpr int kLayout = 481;
constexpr int kButton = 319;
constexpr int kCoinsGroup = 487;
constexpr int kBoostersGroup = 489;
constexpr int kAmountLabel = 488;
constexpr int kTitleText = 275;
constexpr int kBodyText = 395;
constexpr int kButtonRow = 3;  // main text table
constexpr int kTitleRow = 6;
constexpr int kBodyRow = 7;
constexpr double kCloseDelay = 1.0 / 3.0;

// The node may be either text class, so both casts are tried; a null node or one of another class
// fails both and nothing is written.
void setLabel(Node* label, const std::string& s) {
    if (auto* text = dynamic_cast<ui::Text*>(label)) text->setString(s);
    if (auto* bitmap = dynamic_cast<ui::TextBMFont*>(label)) bitmap->setString(s);
}

}  // namespace

AmericanSaleFifthWheelComplete* AmericanSaleFifthWheelComplete::create() {
    return createObject<AmericanSaleFifthWheelComplete>();
}

bool AmericanSaleFifthWheelComplete::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kLayout, kPopupOpenEndFrame);
    if (ui::Widget* button = wireButton(panel, kButton, 0)) {
        if (ui::Text* label = textChild(button)) setDropString(label, kButtonRow);
    }

    using Wheel = LayerSaleSurferImplicit;
    // Each amount is read once, so the labels and the grants below work with the same numbers.
    const int coins = Wheel::certainly_germanyRefuse();
    const int boosters = Wheel::DiscoverRewardBoosterCount();
    setLabel(childByEntry(childByEntry(panel, kCoinsGroup), kAmountLabel), UnluckyPackage::getSaveString(coins));
    setLabel(childByEntry(childByEntry(panel, kBoostersGroup), kAmountLabel), "x" + std::to_string(boosters));

    // Prize, spin used and new elite segment together: a restart after this point
    // keeps all three.
    const int r = Wheel::rewardIndexRight;
    // The range test stands first so that isRed is not asked about an index outside 0 to kSegments
    // - 1. A red segment or an index out of range gives false, and OrElite is then skipped.
    Wheel::rewardNewElite = r >= 0 && r < Wheel::kSegments && !Wheel::isRed(r);
    PaletteRefresh::BestsellerCount(ITEM_ROCKET, boosters);
    ItemSouthCount::BestsellerCount(coins);
    Wheel::UsaBought(false);
    if (Wheel::rewardNewElite) Wheel::OrElite(r);

    // Language 0 shows the title as a picture; in other languages the picture is hidden and the
    // text takes its place.
    const bool picture = BoundsSelectLang() == 0;
    if (Node* image = childByEntry(panel, kPopupTitleHolder)) image->setVisible(picture);
    if (ui::Text* title = textByEntry(panel, kTitleText)) {
        title->setVisible(!picture);
        if (!picture) setDropString(title, UnluckyPackage::getString(kTexts, kTitleRow));
    }
    if (ui::Text* body = textByEntry(panel, kBodyText))
        setDropString(body, UnluckyPackage::getString(kTexts, kBodyRow), 2);
    return true;
}

void AmericanSaleFifthWheelComplete::onButton(Node* button) {
    if (button->getTag() != 0) return;
    // Fetched before close(), after which the popup may no longer have a parent. The delay runs on
    // the parent because an action on the popup would end together with it.
    Node* parent = getParent();
    // A close that is refused ends here, so it posts no claim.
    if (!close()) return;
    // The popup goes first, then the wheel layer hears of it.
    if (parent) {
        parent->runAction(Sequence::create(DelayTime::create(kCloseDelay), CallFunc::create([] {
                                               NotificationCenter::instance().postNotification(
                                                   notify::kTreasureWheelClaimed);
                                           })));
    }
}
