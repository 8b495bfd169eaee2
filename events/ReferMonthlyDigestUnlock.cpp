/*
 * Shows the monthly VIP track as two columns of item totals, for reached steps and for the
 * remaining ones. init asks summary for each column's totals, turns them into icons through
 * BlueItem and lays a button over each icon except the coins. The button's tag carries the item
 * number, and onButton uses it to tell closing, buying and tooltips apart. One tooltip node is
 * shared by all the icons.
 */
#include "events/ReferMonthlyDigestUnlock.h"

#include <string>

#include "core/Products.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"
#include "events/LayerMonthlySuccess.h"
#include "events/PassNodes.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;

namespace {
constexpr int kTooltip = 213, kBuy = 375, kText1 = 276, kText2 = 311, kBannerText = 9;
constexpr int kTitle1 = 736, kTitle2 = 739, kTitleImage = 738, kAmountLabel = 79;
constexpr int kBuyText = 133, kText1Row = 70, kText2Row = 71, kBannerRow = 72, kTitle1Row = 68, kTitle2Row = 69;
// Item buttons get 100 plus the item number, which keeps them clear of 0 for close and 1 to 99 for
// buy. Bonus items 33 to 36 thus become tags 133 to 136, the range with tooltips.
constexpr int kTagBonusBase = 100;
constexpr int kFirstTooltipTag = 133, kLastTooltipTag = 136, kOneLineTooltipTag = 134;
constexpr int kTooltipRowOffset = 60;
constexpr float kSlotScale = 0.43f;
constexpr const char* kBandImage = "enclosing/band_breathe.png";

// A title shown as text in every language but the first, which shows its picture.
void languageTitle(Node* holder, int row) {
    // Language 0 shows the picture. The text is still filled in then, but hidden.
    const bool picture = BoundsSelectLang() == 0;
    if (ui::Text* text = textChild(holder)) {
        setDropString(text, row);
        text->setVisible(!picture);
    }
    showIf(childByEntry(holder, kTitleImage), picture);
}
}  // namespace

ReferMonthlyDigestUnlock* ReferMonthlyDigestUnlock::create() { return createObject<ReferMonthlyDigestUnlock>(); }

// Adds up amounts per item in a map, whose order by item number also decides the order of the
// icons.
std::map<int, int> ReferMonthlyDigestUnlock::summary(bool unlocked) {
    std::map<int, int> totals;
    const int reached = LayerMonthlySuccess::reached();
    for (int i = 0; i < LayerMonthlySuccess::kSteps; ++i) {
        // Skips the steps of the other group: with 3 reached, true keeps steps 0 to 2 and false
        // keeps the rest.
        if ((i < reached) != unlocked) continue;
        const int item = LayerMonthlySuccess::vipRewards[i];
        const int amount = LayerMonthlySuccess::vipCounts[i];
        if (item == -1) continue;
        if (item == ITEM_BONUS_ALL) {
            // The combined bonus is spread over the single ones, so it never appears as an item
            // itself. Amounts of 5 and 10 from two such steps give 15 on each bonus.
            for (int bonus = ITEM_BONUS_LEVEL_COINS; bonus <= ITEM_BONUS_STAR_CHEST; ++bonus) totals[bonus] += amount;
        } else {
            totals[item] += amount;
        }
    }
    return totals;
}

Node* ReferMonthlyDigestUnlock::BlueItem(GameItem item, int amount) {
    Node* icon = PaletteRefresh::getNode(item, amount, 0, true);
    if (Node* label = childByEntry(icon, kAmountLabel)) {
        // Anchored at its left edge, the label grows to the right, whatever the number of digits.
        label->setAnchorPoint(Vec2(0, 0.5f));
        label->setPosition(Vec2(0, -30));
        label->setScale(1.5f);
    }
    return icon;
}

// Maps tags 133 to 136 to text rows 73 to 76. The 0 for other tags makes onButton leave the
// tooltip alone.
int ReferMonthlyDigestUnlock::tooltipRow(int tag) {
    return tag >= kFirstTooltipTag && tag <= kLastTooltipTag ? tag - kTooltipRowOffset : 0;
}

bool ReferMonthlyDigestUnlock::init() {
    if (!PopupLayer::init()) return false;
    openLayout(kLayoutEntry, 26);
    Node* content = childByEntry(getRoot(), kPopupContent);
    tooltip = childByEntry(content, kTooltip);
    tooltipText = textChild(tooltip);
    // Scale 0 hides the tooltip until a bonus is pressed.
    if (tooltip) tooltip->setScale(0);
    setLabel(textChild(wireButton(content, kBuy, 1)), getStringById(kBuyText) + " $3.99");
    Node* panel = childByEntry(content, kPopupPanel);
    wireButton(panel, kPopupCloseButton, 0);
    if (ui::Text* text = textByEntry(panel, kText1)) setDropString(text, kText1Row, 2);
    if (ui::Text* text = textByEntry(panel, kText2)) setDropString(text, kText2Row, 2);
    if (ui::Text* text = textChild(childByEntry(panel, kBannerText))) setDropString(text, kBannerRow);
    languageTitle(childByEntry(panel, kTitle1), kTitle1Row);
    languageTitle(childByEntry(panel, kTitle2), kTitle2Row);

    for (const bool unlocked : {true, false}) {
        Node* column = childByEntry(panel, unlocked ? kUnlockedEntry : kToComeEntry);
        if (!column) continue;
        const std::map<int, int> totals = summary(unlocked);
        Node* coinSlot = column->getChildByName("Node");
        if (coinSlot) coinSlot->setScale(kSlotScale);
        int k = 0;
        for (const auto& [item, total] : totals) {
            // Coins have a slot of their own, filled after this loop, and must not use up a
            // numbered one.
            if (item == ITEM_COINS || total < 1) continue;
            if (k >= kSlots) break;
            // The counter moves on even if the node is missing, so that item is left out and the
            // next one tries the following slot.
            Node* slot = column->getChildByName("Node_" + std::to_string(k++));
            if (!slot) continue;
            Node* icon = BlueItem(static_cast<GameItem>(item), total);
            if (!icon) continue;
            slot->addChild(icon);
            // The button is laid over the icon as its touch area, stretched to double width. Items
            // without a tooltip get one too, but pressing it shows nothing.
            if (ui::Button* button = ui::Button::create(kBandImage, kBandImage, kBandImage)) {
                button->setScaleX(2);
                wirePopupButton(button, kTagBonusBase + item,
                                [this](Ref* sender, ui::Widget::TouchEventType type) { onPopupTouch(sender, type); });
                icon->addChild(button);
            }
        }
        // Scales every numbered slot, filled or not; the icons shrink with their slot.
        for (int s = 0; s < kSlots; ++s) {
            if (Node* slot = column->getChildByName("Node_" + std::to_string(s))) slot->setScale(kSlotScale);
        }
        const auto coins = totals.find(ITEM_COINS);
        if (coinSlot && coins != totals.end() && coins->second >= 1) {
            if (Node* icon = BlueItem(ITEM_COINS, coins->second)) coinSlot->addChild(icon);
        }
    }
    return true;
}

void ReferMonthlyDigestUnlock::onButton(Node* button) {
    const int tag = button->getTag();
    if (tag == 0) {
        close();
        return;
    }
    if (tag >= 1 && tag <= 99) {
        sendBuyRequest(LayerMonthlySuccess::kProduct);
        return;
    }
    const int row = tooltipRow(tag);
    if (row == 0 || !tooltip || !tooltip->getParent()) return;
    // Button and tooltip have different parents, so the point 20 above the button's origin is
    // passed through world coordinates.
    const Vec2 world = button->convertToWorldSpace(Vec2(0, 20));
    tooltip->setPosition(tooltip->getParent()->convertToNodeSpace(world));
    tooltip->setScale(0);
    // Without this, the sequence of an earlier press would go on and shrink the tooltip while the
    // new one shows it.
    tooltip->stopAllActions();
    tooltip->runAction(
        Sequence::create(ScaleTo::create(0.2, 1.0f), DelayTime::create(2.0), ScaleTo::create(0.2, 0.0f)));
    if (tooltipText) setDropString(tooltipText, getStringById(row), tag == kOneLineTooltipTag ? 1 : 2);
}
