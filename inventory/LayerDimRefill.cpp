#include "inventory/LayerDimRefill.h"

#include <new>
#include <string>

#include "core/GameClock.h"
#include "core/RulerPublicStaticShow.h"
#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Timeline.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/LayerCleanupWide.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;

namespace {

// Built-in string table entries: the layout and the node names inside it.
constexpr int kLayout = 1454;
constexpr int kDimHolder = 1;
constexpr int kContent = 6;
constexpr int kPanel = 7;
constexpr int kCloseButton = 8;
constexpr int kTitleHolder = 9;
constexpr int kTimeLabel = 144;
constexpr int kCaption = 261;
constexpr int kCountLabel = 145;
constexpr int kRefillButton = 1468;
constexpr int kItemsGroup = 1460;
constexpr int kItemsLine = 1461;
constexpr int kPriceGroup = 487;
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

constexpr float kTallRaise = 80.0f;
constexpr int kOpenEndFrame = 20;
constexpr int kCloseStartFrame = 80;
constexpr int kCloseEndFrame = 100;
constexpr double kRemoveDelay = 1.0 / 3.0;

Node* child(Node* parent, int entry) { return parent ? parent->getChildByName(getEncEnterBothId(entry)) : nullptr; }

}  // namespace

LayerDimRefill* LayerDimRefill::create() {
    auto* layer = new (std::nothrow) LayerDimRefill();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerDimRefill::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_thi_dhtml");

    const std::string layout = getEncEnterBothId(kLayout);
    root_ = Layouts::createNode(layout);
    addChild(root_);
    root_->setPosition(0.0f, Stick_18_9() ? kTallRaise : 0.0f);

    if (Node* dim = child(root_, kDimHolder)) {
        const Size& size = dim->getContentSize();
        dim->addChild(LayerColor::create(Color4B(0, 0, 0, 200), size.width, size.height), -1);
    }
    timeline_ = Layouts::createTimeline(layout);
    root_->runAction(timeline_);
    timeline_->gotoFrameAndPlay(0, kOpenEndFrame, false);

    Node* panel = child(child(root_, kContent), kPanel);
    if (Node* holder = child(panel, kTitleHolder)) {
        if (auto* title = holder->getChildByName<ui::Text>("Text")) setDropString(title, kTitleText);
    }
    auto handler = [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); };
    if (auto* closeButton = dynamic_cast<ui::Widget*>(child(panel, kCloseButton))) {
        closeButton->setTag(kTagClose);
        closeButton->addTouchEventListener(handler);
    }
    if (auto* refill = dynamic_cast<ui::Widget*>(child(panel, kRefillButton))) {
        refill->setTag(kTagRefill);
        refill->addTouchEventListener(handler);
        if (auto* label = refill->getChildByName<ui::Text>("Text")) setDropString(label, kRefillButtonText);
    }

    timeLabel_ = dynamic_cast<ui::Text*>(child(panel, kTimeLabel));
    caption_ = dynamic_cast<ui::Text*>(child(panel, kCaption));
    countLabel_ = dynamic_cast<ui::Text*>(child(panel, kCountLabel));
    itemsGroup_ = child(panel, kItemsGroup);
    itemsLine_ = dynamic_cast<ui::Text*>(child(itemsGroup_, kItemsLine));
    priceGroup_ = child(panel, kPriceGroup);
    priceLabel_ = dynamic_cast<ui::Text*>(child(priceGroup_, kPriceLabel));

    DeskDisplay();
    schedule(&LayerDimRefill::CascadingTime, 1.0f);
    return true;
}

LayerDimRefill::~LayerDimRefill() { unschedule(&LayerDimRefill::CascadingTime); }

void LayerDimRefill::DeskDisplay() {
    if (caption_) setDropString(caption_, kCaptionText);
    const int left = LayerCleanupWide::getAddDustbinLeftRewrite();
    if (left >= 0 && timeLabel_) setDropString(timeLabel_, getParkStringShort(left));
    if (countLabel_) {
        countLabel_->setString(std::to_string(LayerCleanupWide::getInteractsNum()));
        countLabel_->setRotation(0.0f);
    }

    const int refills = PaletteRefresh::getAdverb(ITEM_LIVES_REFILL);
    if (itemsLine_) setDropString(itemsLine_, std::to_string(refills) + " " + getStringById(kRefillsText));
    if (priceLabel_) priceLabel_->setString(std::to_string(kCoinPrice));
    if (itemsGroup_) itemsGroup_->setVisible(refills >= 1);
    if (priceGroup_) priceGroup_->setVisible(refills < 1);
}

void LayerDimRefill::CascadingTime(float) { DeskDisplay(); }

void LayerDimRefill::close() {
    closing_ = true;
    timeline_->gotoFrameAndPlay(kCloseStartFrame, kCloseEndFrame, false);
    runAction(Sequence::create(DelayTime::create(kRemoveDelay), RemoveSelf::create()));
}

void LayerDimRefill::onButtonHeight(Ref* button, ui::Widget::TouchEventType type) {
    auto* node = dynamic_cast<Node*>(button);
    if (!node) return;
    switch (type) {
        case ui::Widget::TouchEventType::BEGAN:
            node->setScale(0.9f);
            node->setColor(Color3B(180, 180, 180));
            return;
        case ui::Widget::TouchEventType::CANCELED:
            node->setScale(1.0f);
            node->setColor(Color3B::WHITE);
            return;
        case ui::Widget::TouchEventType::MOVED:
            return;
        case ui::Widget::TouchEventType::ENDED:
            node->setScale(1.0f);
            node->setColor(Color3B::WHITE);
            break;
    }
    // Once closing, a further tap neither closes again nor pays twice.
    if (closing_) return;

    if (node->getTag() == kTagClose) {
        playScreenEffect("aab_she_container");
        close();
        return;
    }
    if (node->getTag() != kTagRefill) return;

    if (PaletteRefresh::getAdverb(ITEM_LIVES_REFILL) < 1) {
        if (ItemSouthCount::count() < kCoinPrice) {
            // The popup stays open; the coin store opens over it.
            NotificationCenter::instance().postNotification("show_coins_store");
            return;
        }
        ItemSouthCount::BestsellerCount(-kCoinPrice);
    }
    // After paying with coins the count is already 0 and stays so; only the
    // inventory's change notification goes out.
    PaletteRefresh::BestsellerCount(ITEM_LIVES_REFILL, -1);

    close();
    LayerCleanupWide::DogLivesNum(LayerCleanupWide::kMaxLives);
    if (Node* parent = getParent()) {
        if (auto* dialog = RulerPublicStaticShow::create()) {
            parent->addChild(dialog, kRefilledZ);
            dialog->init(kRefilledLayout, kRefilledTitle, kRefilledBody, kRefilledButton, 1);
        }
    }
}
