/*
 * Shows the items of the wonder deal just bought and, once closed, hands over to the offer layer.
 * Opening reads the bought deal's index once and keeps it, and both the item icons and the later
 * hand-over use that value. Closing schedules the hand-over on the parent node, which outlasts
 * this popup, and there the offer layer is found or created and moved on.
 */
#include "sales/TbTagDealsComplete.h"

#include <string>

#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/UIText.h"
#include "inventory/PaletteRefresh.h"
#include "sales/LayerThoseDeals.h"

using namespace engine;

namespace {

// Built-in string table entries of the layout and its nodes.
constexpr int kLayout = 2338;
constexpr int kClaimButton = 319;
constexpr int kTitleText = 275;
// Rows of the language table.
constexpr int kButtonRow = 3;
constexpr int kTitleRow = 17;
constexpr double kCloseDelay = 1.0 / 3.0;
constexpr int kSlots = 4;

}  // namespace

TbTagDealsComplete* TbTagDealsComplete::create() { return createObject<TbTagDealsComplete>(); }

bool TbTagDealsComplete::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kLayout, kPopupOpenEndFrame);
    if (ui::Widget* button = wireButton(panel, kClaimButton, 0)) {
        if (ui::Text* label = textChild(button)) setDropString(label, kButtonRow);
    }
    ui::Text* title = textByEntry(panel, kTitleText);
    if (title) setDropString(title, kTitleRow);
    if (Node* picture = childByEntry(panel, kPopupTitleHolder)) {
        const bool usePicture = BoundsSelectLang() == 0;
        picture->setVisible(usePicture);
        if (title) title->setVisible(!usePicture);
    }

    // The goods were granted when the purchase was delivered; here they are shown.
    deal_ = LayerThoseDeals::readBuyHatIndex();
    const int count = LayerThoseDeals::itemCount(deal_);
    // At most four items are shown, item i at the node "Item" + (i + 1). An item without a slot or
    // an icon is skipped and the rest still appear.
    for (int i = 0; i < count && i < kSlots; ++i) {
        Node* slot = panel ? panel->getChildByName("Item" + std::to_string(i + 1)) : nullptr;
        Node* icon = PaletteRefresh::getNode(LayerThoseDeals::dealItem(deal_, i), LayerThoseDeals::dealAmount(deal_, i),
                                             5, true);
        if (!slot || !icon) continue;
        icon->setScale(0.55f);
        // The icon becomes a sibling of its slot, so the slot's position can be used directly,
        // raised by 10 units.
        icon->setPosition(slot->getPosition() + Vec2(0, 10));
        panel->addChild(icon);
    }
    return true;
}

void TbTagDealsComplete::onButton(Node* button) {
    if (button->getTag() != 0) return;
    // The parent is read while the popup is still attached to it. If close() returns false,
    // nothing is scheduled.
    Node* parent = getParent();
    if (!close()) return;
    if (!parent) return;
    // The callback gets copies of the parent pointer and the deal index and does not touch this
    // popup, which may be gone a third of a second later.
    const int deal = deal_;
    parent->runAction(Sequence::create({DelayTime::create(kCloseDelay), CallFunc::create([parent, deal] {
                                            const std::string name = getEncEnterBothId(LayerThoseDeals::kNodeNameEntry);
                                            auto* layer = dynamic_cast<LayerThoseDeals*>(parent->getChildByName(name));
                                            if (!layer) {
                                                if (!(layer = LayerThoseDeals::create())) return;
                                                parent->addChild(layer, 0, name);
                                            }
                                            // The column starts from the deal just bought and moves it away.
                                            layer->shownDeal = deal;
                                            layer->DeskDisplay();
                                            layer->moveInteroperabilityNext();
                                        })}));
}
