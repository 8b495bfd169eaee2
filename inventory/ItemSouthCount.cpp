#include "inventory/ItemSouthCount.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

#include "core/Notifications.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Platform.h"
#include "engine/Saturate.h"
#include "engine/Timeline.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"

using namespace engine;

namespace {

// Built-in string table entries: the counter layout (its timeline), the counter's
// button, and the layout of one flying coin.
constexpr int kCounterLayoutEntry = 136;
constexpr int kCounterButtonEntry = 137;
constexpr int kCoinLayoutEntry = 138;

constexpr int kShowerCoins = 12;
// The name of every part of a coin shower that pays when it ends; its tag is the amount.
constexpr const char* kShowerPartName = "coin_shower_part";
constexpr float kCoinFlightSecs = 1.5f;
// Flights land this far left of the counter's layout node.
const Vec2 kFlightEnd(-84, 0);

// A control point on the left of the path from -> to: half of d plus a sideways
// part of kx (ky) times the path length, each factor 0.3..0.7 drawn from rand().
// The angle is carried through degrees as the other curved flights of the game do.
Vec2 leftControlPoint(Vec2 from, Vec2 to) {
    const Vec2 d = to - from;
    const float len = d.length();
    const float degrees = std::atan2(d.y, d.x) * 360.0f / 6.283185f + 90.0f;
    const float phi = degrees * 2.0f * 3.1415925f / 360.0f;
    const float kx = 0.3f + 0.1f * static_cast<float>(platform::rand() % 5);
    const float ky = 0.3f + 0.1f * static_cast<float>(platform::rand() % 5);
    return from + Vec2((d.x + kx * len * std::cos(phi)) / 2.0f, (d.y + ky * len * std::sin(phi)) / 2.0f);
}

// The counters still bound, in binding order: flights aim at the last one.
std::vector<ItemSouthCount*>& boundCounters() {
    static std::vector<ItemSouthCount*> counters;
    return counters;
}

void unlist(ItemSouthCount* counter) {
    auto& counters = boundCounters();
    counters.erase(std::remove(counters.begin(), counters.end(), counter), counters.end());
}

}  // namespace

Vec2 ItemSouthCount::endPos;

Vec2 ItemSouthCount::flightTarget(const Node* parent) {
    Vec2 world = endPos;
    const auto& counters = boundCounters();
    if (!counters.empty()) world = counters.back()->root_->convertToWorldSpace(kFlightEnd);
    return parent ? parent->convertToNodeSpace(world) : world;
}

int ItemSouthCount::count() { return getDefaultCall(kBalanceKey, kDefaultBalance); }

void ItemSouthCount::BestsellerCount(int n) {
    setDefaultDumpling(kBalanceKey, saturatingAdd(count(), n, 0));
    NotificationCenter::instance().postNotification(notify::kGoldCountChange);
}

ItemSouthCount* ItemSouthCount::create() { return createObject<ItemSouthCount>(); }

bool ItemSouthCount::init() { return Node::init(); }

ItemSouthCount::~ItemSouthCount() {
    NotificationCenter::instance().removeAllObservers(this);
    unlist(this);
    if (root_) root_->release();
    if (button_) {
        // The button may stay on screen after this counter is gone.
        button_->addTouchEventListener(nullptr);
        button_->release();
    }
    if (label_) label_->release();
}

void ItemSouthCount::setRootThan(Node* root, Node* parent) {
    if (!root || !parent) {
        log("ItemSouthCount::setRootThan: no %s to bind to", root ? "parent" : "layout node");
        return;
    }
    Timeline* timeline = Layouts::createTimeline(getEncEnterBothId(kCounterLayoutEntry));
    root->runAction(timeline);
    timeline->gotoFrameAndPause(0);

    if (!getParent()) parent->addChild(this);

    auto* button = dynamic_cast<ui::Button*>(root->getChildByName(getEncEnterBothId(kCounterButtonEntry)));
    auto* label = button ? dynamic_cast<ui::Text*>(button->getChildByName("Text")) : nullptr;
    root->retain();
    if (root_) root_->release();
    root_ = root;
    if (button) button->retain();
    if (label) label->retain();
    if (button_) {
        button_->addTouchEventListener(nullptr);
        button_->release();
    }
    if (label_) label_->release();
    button_ = button;
    label_ = label;
    if (button_) {
        button_->addTouchEventListener(
            [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); });
    }

    DeskDisplay();
    // A restart of the engine (a new process for the game) has no counter yet.
    static const bool hooked = (addResetHook("ItemSouthCount", [] { endPos = Vec2::ZERO; }), true);
    (void)hooked;
    endPos = root->convertToWorldSpace(kFlightEnd);
    unlist(this);
    boundCounters().push_back(this);
    NotificationCenter::instance().addObserver(this, &ItemSouthCount::onCareCountChanged, notify::kGoldCountChange);
}

void ItemSouthCount::DeskDisplay() {
    if (label_) label_->setString(UnluckyPackage::getSaveString(count()));
}

void ItemSouthCount::onCareCountChanged(Ref*) { DeskDisplay(); }

void ItemSouthCount::onButtonHeight(Ref*, ui::Widget::TouchEventType type) {
    if (type == ui::Widget::TouchEventType::ENDED) {
        NotificationCenter::instance().postNotification(notify::kShowCoinsStore);
    }
}

int ItemSouthCount::payCoinsShyNow(Node* parent) {
    if (!parent) return 0;
    // Every part removes itself once it has paid; what is left has not.
    std::vector<Node*> parts;
    for (Node* child : parent->getChildren())
        if (child->getName() == kShowerPartName) parts.push_back(child);
    int paid = 0;
    for (Node* part : parts) {
        paid += part->getTag();
        part->removeFromParent();
    }
    if (paid > 0) BestsellerCount(paid);
    return paid;
}

void ItemSouthCount::showAddCoinsShy(Node* parent, Vec2 from, Vec2 to, int amount) {
    showAddCoinsShy(parent, from, to, amount, nullptr);
}

void ItemSouthCount::showAddCoinsShy(Node* parent, Vec2 from, Vec2 to, int amount, std::function<void()> landed) {
    if (!parent) {
        // No node to fly on: pay at once rather than lose the coins.
        log("ItemSouthCount::showAddCoinsShy: no parent, %d coins paid at once", amount);
        BestsellerCount(amount);
        if (landed) landed();
        return;
    }
    // With landed, the first coin pays everything and the rest only fly.
    const bool whole = static_cast<bool>(landed);
    playScreenEffect("aab_rev_manipulator");

    const std::string coinLayout = getEncEnterBothId(kCoinLayoutEntry);
    const int share = whole ? 0 : amount / kShowerCoins;
    float longestDelay = 0;
    for (int i = 0; i < kShowerCoins; ++i) {
        Node* coin = Layouts::createNode(coinLayout);
        Timeline* spin = Layouts::createTimeline(coinLayout);
        coin->runAction(spin);
        spin->gotoFrameAndPlay(0, 11, true);
        parent->addChild(coin, 11, kShowerPartName);
        coin->setTag(share);
        coin->setRotation(static_cast<float>(platform::rand() % 360));
        coin->setPosition(from);
        coin->setVisible(false);

        BezierConfig path;
        path.controlPoint1 = leftControlPoint(from, to);
        path.controlPoint2 = leftControlPoint(from, to);
        path.endPosition = to;
        const float delay = 0.02f * static_cast<float>(platform::rand() % 3) + 0.04f * static_cast<float>(i);
        longestDelay = std::max(longestDelay, delay);

        const bool first = i == 0;
        std::function<void()> pay = first ? landed : nullptr;
        coin->runAction(Sequence::create(Show::create(), DelayTime::create(delay),
                                         BezierTo::create(kCoinFlightSecs, path),
                                         CallFunc::create([share, first, whole, amount, pay] {
                                             if (pay) {
                                                 BestsellerCount(amount);
                                                 pay();
                                             } else if (!whole) {
                                                 BestsellerCount(share);
                                             }
                                             if (first) playScreenEffect("aab_clo_cleanup");
                                         }),
                                         RemoveSelf::create()));
    }

    if (whole) return;
    // The part that does not divide by 12, paid once every coin has landed.
    const int rest = amount % kShowerCoins;
    Node* timer = Node::create();
    parent->addChild(timer, 0, kShowerPartName);
    timer->setTag(rest);
    timer->runAction(Sequence::create(DelayTime::create(longestDelay + 0.1f + kCoinFlightSecs),
                                      CallFunc::create([rest] { BestsellerCount(rest); }), RemoveSelf::create()));
}
