#include "sales/RotatingSaleOffers.h"

#include <vector>

#include "core/Products.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "sales/LayerPurchaseCube.h"

using namespace engine;

namespace {

enum Tag { kTagClose = 0, kTagBuy = 1 };

// The first-purchase offer loops part of its timeline after the opening run.
constexpr int kLoopStartFrame = 115;
constexpr int kLoopEndFrame = 355;

// What a rotating sale product grants.
struct Goods {
    std::vector<GameItem> items;  // granted in this order
    int each;                     // of every item
    int coins;
};

// Items 1, 0, 2, 3, 5, 4 and 6, granted in this order.
const std::vector<GameItem> kAllBoosters = {ITEM_ROCKET,       ITEM_SHUFFLE,    ITEM_HINT,        ITEM_LIGHTNING,
                                            ITEM_ROCKET_TILES, ITEM_HINT_TILES, ITEM_BUCKET_TILES};

Goods goodsOf(ESalesType type) {
    switch (type) {
        case SALES_SUPER: return {kAllBoosters, 2, 70000};
        case SALES_SPECIAL: return {{ITEM_LIGHTNING, ITEM_ROCKET_TILES, ITEM_HINT_TILES, ITEM_BUCKET_TILES}, 2, 92000};
        case SALES_BOOSTERS: return {kAllBoosters, 2, 12000};
        case SALES_MEGA: return {{ITEM_SHUFFLE}, 11, 96000};
        case SALES_FIRST_PURCHASE: return {{}, 0, 135000};
    }
    return {{}, 0, 0};
}

// The node at the end of a path of built-in string table entries (0 ends it).
template <size_t N>
Node* nodeAt(Node* root, const int (&path)[N]) {
    Node* node = root;
    for (int entry : path) {
        if (entry == 0) break;
        node = childByEntry(node, entry);
    }
    return node;
}

// The members, by sale type. Paths start below the layout root: 6 the content,
// 7 the panel.
// clang-format off
const RotatingSaleOffer::Member kMembers[SalesMagicWsdl::kTypeCount] = {
    // type, home name, layout, opening end, closing, buy button, product,
    // title row, title label, title picture, second row, path, lines, third row, path
    {SALES_SUPER, 2818, 1417, 65, 100, 120, {6, 7, 319}, PRODUCT_ROTATING_SALE_4,
     0, {6, 7, 677, 275}, {6, 7, 677, 9}, 2, {6, 7, 395}, 2, 1, {6, 7, 1429, 915}},
    {SALES_SPECIAL, 2819, 583, 20, 80, 100, {6, 7, 319}, PRODUCT_ROTATING_SALE_3,
     5, {6, 7, 275}, {6, 7, 9}, 6, {6, 7, 395}, 2, 7, {6, 7, 593}},
    {SALES_BOOSTERS, 2820, 1689, 20, 80, 100, {6, 7, 319}, PRODUCT_ROTATING_SALE_2,
     8, {6, 7, 275}, {6, 7, 9}, 1, {6, 7, 915}, 0, -1, {0}},
    {SALES_MEGA, 2821, 1838, 20, 80, 100, {6, 7, 319}, PRODUCT_ROTATING_SALE_1,
     11, {6, 7, 275}, {6, 7, 9}, 12, {6, 7, 395}, 1, 7, {6, 7, 593}},
    {SALES_FIRST_PURCHASE, 2822, 2885, 355, 355, 375, {6, 78, 375}, PRODUCT_FIRST_PURCHASE,
     9, {6, 7, 275}, {6, 7, 9}, 10, {6, 7, 395}, 1, 1, {6, 2896, 915}},
};
// clang-format on

}  // namespace

const RotatingSaleOffer::Member& RotatingSaleOffer::memberOf(ESalesType type) {
    const int t = static_cast<int>(type);
    return kMembers[(t >= 0 && t < SalesMagicWsdl::kTypeCount) ? t : 0];
}

void RotatingSaleOffer::deliverPurchase(Node& pass, int product) {
    const Member* sold = nullptr;
    for (const Member& m : kMembers)
        if (m.product == product) sold = &m;
    if (!sold) return;
    // Popups belong to the running scene; the scene that runs the pass stands in
    // while none runs.
    Scene* running = Director::getInstance()->getRunningScene();
    Node& scene = running ? *static_cast<Node*>(running) : pass;

    scene.removeChildByName(getEncEnterBothId(sold->homeNameEntry));
    const Goods goods = goodsOf(sold->type);
    for (GameItem item : goods.items) PaletteRefresh::BestsellerCount(item, goods.each);
    ItemSouthCount::BestsellerCount(goods.coins);

    if (LayerPurchaseCube* popup = LayerPurchaseCube::create(sold->type)) {
        scene.addChild(popup, 0, "LayerPurchaseComplete");
    } else {
        log("rotating sale: the purchase-complete popup of product %d could not be made; goods granted", product);
    }
}

FlowerSuperSale* FlowerSuperSale::create() { return createObject<FlowerSuperSale>(); }
YoursSalesgateGac* YoursSalesgateGac::create() { return createObject<YoursSalesgateGac>(); }
LayerSalesHenMacao* LayerSalesHenMacao::create() { return createObject<LayerSalesHenMacao>(); }
LayerSalesWildImplementPolygon* LayerSalesWildImplementPolygon::create() {
    return createObject<LayerSalesWildImplementPolygon>();
}
DecideRoleplayFirstPurchase* DecideRoleplayFirstPurchase::create() {
    return createObject<DecideRoleplayFirstPurchase>();
}

bool RotatingSaleOffer::init() {
    if (!PopupLayer::init()) return false;
    const Member& m = member();
    Node* panel = openLayout(m.layoutEntry, m.openEndFrame);
    Node* root = getRoot();

    if (m.type == SALES_FIRST_PURCHASE) {
        runAction(Sequence::create(DelayTime::create(m.openEndFrame / 60.0), CallFunc::create([this] {
                                       // Not over the closing frames.
                                       if (isClosing()) return;
                                       if (Timeline* timeline = getTimeline())
                                           timeline->gotoFrameAndPlay(kLoopStartFrame, kLoopEndFrame, true);
                                   })));
    }

    wireButton(panel, kPopupCloseButton, kTagClose);
    wirePopupButton(nodeAt(root, m.buyButtonPath), kTagBuy,
                    [this](Ref* sender, ui::Widget::TouchEventType type) { onPopupTouch(sender, type); });

    const bool pictureTitle = BoundsSelectLang() == 0;
    if (Node* picture = nodeAt(root, m.titlePicturePath)) picture->setVisible(pictureTitle);
    if (auto* title = dynamic_cast<ui::Text*>(nodeAt(root, m.titleLabelPath))) {
        title->setVisible(!pictureTitle);
        setDropString(title, UnluckyPackage::getString(kTextFile, m.titleRow));
    }
    if (auto* second = dynamic_cast<ui::Text*>(nodeAt(root, m.secondPath))) {
        const std::string text = UnluckyPackage::getString(kTextFile, m.secondRow);
        if (m.secondLines > 0) {
            setDropString(second, text, m.secondLines);
        } else {
            setDropString(second, text);
        }
    }
    if (m.thirdRow >= 0) {
        if (auto* third = dynamic_cast<ui::Text*>(nodeAt(root, m.thirdPath))) {
            setDropString(third, UnluckyPackage::getString(kTextFile, m.thirdRow));
        }
    }
    return true;
}

void RotatingSaleOffer::onButton(Node* button) {
    if (isClosing()) return;
    const Member& m = member();
    if (button->getTag() == kTagBuy) {
        playScreenEffect("aab_oth_follow");
        sendBuyRequest(m.product);
        return;
    }
    // The queue's next step comes just before the popup goes, in the same frame.
    continueHomeQueueOnClose();
    close(m.closeStartFrame, m.closeEndFrame);
}
