/*
 * Shows the VIP rewards of the reached steps as a row of items and sends the purchase request.
 * init() fills the texts, sizes the list or centres its items depending on won(), and puts the
 * reward icons into the items. The layout supplies the items by name; steps without one are
 * skipped.
 */
#include "events/LayerBuyProcedureIcecarving.h"

#include <string>

#include "core/Products.h"
#include "core/Texts.h"
#include "engine/UIScrollView.h"
#include "engine/UIText.h"
#include "events/PassNodes.h"
#include "events/PrintFarmPass.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;

namespace {
constexpr int kText1 = 276, kText2 = 311, kTitle = 275;
constexpr int kBuyText = 133, kText1Row = 136, kText2Row = 137, kTitleRow = 135;
constexpr int kItemWidth = 113;
}  // namespace

LayerBuyProcedureIcecarving* LayerBuyProcedureIcecarving::create() {
    return createObject<LayerBuyProcedureIcecarving>();
}

bool LayerBuyProcedureIcecarving::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kLayoutEntry, kPopupOpenEndFrame);
    wireButton(panel, kPopupCloseButton, 0);
    setLabel(textChild(wireButton(panel, kBuyEntry, 1)), getStringById(kBuyText) + " $0.99");
    setLabel(childByEntry(panel, kText1), getStringById(kText1Row));
    setLabel(childByEntry(panel, kText2), getStringById(kText2Row));
    setLabel(childByEntry(panel, kTitle), getStringById(kTitleRow));

    const int won = PrintFarmPass::won();
    const int reached = PrintFarmPass::reached();
    rewardList = childByEntry(panel, kListEntry);
    auto* scroll = dynamic_cast<ui::ScrollView*>(rewardList);
    if (scroll) {
        scroll->setScrollBarWidth(0);
        if (won >= 90) {
            // The content gets half an item's width per reached step, in integer arithmetic: with
            // 20 reached it is 113 * 20 / 2 = 1130.
            scroll->setInnerContainerSize(
                Size(static_cast<float>(kItemWidth * reached / 2), scroll->getInnerContainerSize().height));
        }
    }
    // Without a scroll view or its inner container the list node itself is searched for the items.
    Node* holder = scroll && scroll->getInnerContainer() ? scroll->getInnerContainer() : rewardList;
    for (int i = 0; i < PrintFarmPass::kSteps; ++i) {
        Node* item = holder ? holder->getChildByName("Item_" + std::to_string(i)) : nullptr;
        if (!item && rewardList) item = rewardList->getChildByName("Item_" + std::to_string(i));
        if (!item) continue;
        if (won <= 49) {
            // Centres the reached items on x 250: with 3 reached they stand at 137, 250 and 363.
            item->setPosition(
                Vec2(static_cast<float>(250 + kItemWidth * i - (kItemWidth * reached - kItemWidth) * 0.5), 103.0f));
        }
        const int reward = PrintFarmPass::vipRewards[i];
        if (Node* icon = PaletteRefresh::getNode(static_cast<GameItem>(reward), 1, 5, false)) {
            icon->setPosition(Vec2(48, 53));
            icon->setScale(0.5f);
            if (Node* text = icon->getChildByName("Text")) text->setScale(1.3f);
            item->addChild(icon);
        }
        // A reward of -1 hides its item even when the step is reached. Its place in the row is
        // still counted, so a gap remains.
        item->setVisible(reward != -1 && i < reached);
    }
    return true;
}

void LayerBuyProcedureIcecarving::onButton(Node* button) {
    if (button->getTag() == 0) {
        close();
        return;
    }
    sendBuyRequest(PrintFarmPass::kProduct);
}
