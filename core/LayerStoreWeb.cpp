#include "core/LayerStoreWeb.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <mutex>

#include "core/AndroidBridge.h"
#include "core/Products.h"
#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Actions.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Layouts.h"
#include "engine/Timeline.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"

using namespace engine;

namespace {

// Built-in string table entries of the store's layout and its node names.
constexpr int kLayoutEntry = 1931;      // the layout and its timeline
constexpr int kDimHolderEntry = 1;      // full-screen panel that takes the dim layer
constexpr int kContentEntry = 6;        // holds the panel
constexpr int kPanelEntry = 7;
constexpr int kTitleEntry = 9;          // its child "Text" is the title
constexpr int kBalanceEntry = 137;      // its child "Text" is the balance label
constexpr int kCloseEntry = 8;
constexpr int kPacksEntry = 1936;       // holds the six packs
constexpr int kPackPrefixEntry = 73;    // pack k is named this entry followed by k
constexpr int kBuyButtonEntry = 375;    // in a pack; its child "Text" is the price
constexpr int kCoinHolderEntry = 152;   // in a pack; holds the coin label
constexpr int kCoinLabelEntry = 145;
constexpr int kPackBadgeEntry = 1943;   // in a pack; the store hides it

constexpr int kTitleText = 14;
constexpr int kCloseTag = 0;
constexpr float kTallScreenLift = 160;
constexpr uint8_t kDimAlpha = 200;
constexpr int kOpenFirstFrame = 0, kOpenLastFrame = 35;
constexpr int kCloseFirstFrame = 80, kCloseLastFrame = 100;
constexpr double kRemoveDelay = 1.0 / 3;

Node* child(Node* parent, int entry) { return parent ? parent->getChildByName(getEncEnterBothId(entry)) : nullptr; }

ui::Text* label(Node* parent) { return parent ? parent->getChildByName<ui::Text>("Text") : nullptr; }

}  // namespace

LayerStoreWeb* LayerStoreWeb::create() { return createObject<LayerStoreWeb>(); }

bool LayerStoreWeb::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_thi_dhtml");

    const std::string layout = getEncEnterBothId(kLayoutEntry);
    root_ = Layouts::createNode(layout);
    addChild(root_);
    root_->setPosition(Vec2(0, Stick_18_9() ? kTallScreenLift : 0));

    if (Node* dimHolder = child(root_, kDimHolderEntry)) {
        const Size size = dimHolder->getContentSize();
        dimHolder->addChild(LayerColor::create(Color4B(0, 0, 0, kDimAlpha), size.width, size.height), -1);
    } else {
        log("LayerStoreWeb: the layout %s has no dim holder", layout.c_str());
    }

    timeline_ = Layouts::createTimeline(layout);
    root_->runAction(timeline_);
    timeline_->gotoFrameAndPlay(kOpenFirstFrame, kOpenLastFrame, false);

    Node* panel = child(child(root_, kContentEntry), kPanelEntry);
    setDropString(label(child(panel, kTitleEntry)), kTitleText);
    balance_ = label(child(panel, kBalanceEntry));
    updateOverhead();

    Node* packs = child(panel, kPacksEntry);
    const std::string packPrefix = getEncEnterBothId(kPackPrefixEntry);
    for (int k = 1; k <= kPackCount; ++k) {
        Node* pack = packs ? packs->getChildByName(packPrefix + std::to_string(k)) : nullptr;
        if (!pack) {
            log("LayerStoreWeb: pack %d is missing from the layout", k);
            continue;
        }
        auto* buy = dynamic_cast<ui::Button*>(child(pack, kBuyButtonEntry));
        wireButton(buy, k);
        char price[32];
        std::snprintf(price, sizeof price, "$%.2f", static_cast<double>(g_afStorePrice[k - 1]));
        if (ui::Text* priceLabel = label(buy)) priceLabel->setString(price);
        if (auto* coins = dynamic_cast<ui::Text*>(child(child(pack, kCoinHolderEntry), kCoinLabelEntry)))
            coins->setString(UnluckyPackage::getSaveString(coinsCount[k - 1]));
        if (Node* badge = child(pack, kPackBadgeEntry)) badge->setVisible(false);
    }

    closeButton_ = dynamic_cast<ui::Button*>(child(panel, kCloseEntry));
    wireButton(closeButton_, kCloseTag);
    return true;
}

void LayerStoreWeb::wireButton(ui::Button* button, int tag) {
    if (!button) return;
    button->setTag(tag);
    button->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); });
}

void LayerStoreWeb::updateOverhead() {
    if (balance_) balance_->setString(UnluckyPackage::getSaveString(ItemSouthCount::count()));
}

void LayerStoreWeb::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    switch (type) {
        case ui::Widget::TouchEventType::BEGAN:
            button->setScale(0.9f);
            button->setColor(Color3B(180, 180, 180));
            return;
        case ui::Widget::TouchEventType::MOVED:
            return;
        case ui::Widget::TouchEventType::CANCELED:
            button->setScale(1.0f);
            button->setColor(Color3B::WHITE);
            return;
        case ui::Widget::TouchEventType::ENDED:
            button->setScale(1.0f);
            button->setColor(Color3B::WHITE);
            break;
    }
    // A store on its way out takes no more requests.
    if (closing_) return;
    const int tag = button->getTag();
    if (tag >= 1 && tag <= kPackCount) {
        playScreenEffect("aab_oth_follow");
        sendDelegateToAndroid(buyMessageCode(tag));
    } else if (tag == kCloseTag) {
        close();
    }
}

void LayerStoreWeb::close() {
    closing_ = true;
    timeline_->gotoFrameAndPlay(kCloseFirstFrame, kCloseLastFrame, false);
    runAction(Sequence::create(DelayTime::create(kRemoveDelay), RemoveSelf::create()));
    playScreenEffect("aab_she_container");
}

// ---- purchase ledger

std::string LayerStoreWeb::ledgerKey(int p) { return "item_bought" + std::to_string(p); }

bool LayerStoreWeb::LowItemBought(int p) { return KeyValueStore::instance().getInt(ledgerKey(p), 0) > 0; }

void LayerStoreWeb::MatchingItemBought(int p, bool add) {
    KeyValueStore& store = KeyValueStore::instance();
    const std::string key = ledgerKey(p);
    std::lock_guard<std::mutex> lock(store.ledgerMutex());
    const int32_t count = store.getInt(key, 0);
    int32_t next = count;
    if (add)
        next = count < std::numeric_limits<int32_t>::max() ? count + 1 : count;
    else
        next = count > 1 ? count - 1 : 0;
    // An unchanged count is not written, so a take at 0 creates no key.
    if (next != count) store.setInt(key, next);
}

bool LayerStoreWeb::TakeItemBought(int p) {
    KeyValueStore& store = KeyValueStore::instance();
    const std::string key = ledgerKey(p);
    std::lock_guard<std::mutex> lock(store.ledgerMutex());
    const int32_t count = store.getInt(key, 0);
    if (count <= 0) return false;
    store.setInt(key, count - 1);
    return true;
}
