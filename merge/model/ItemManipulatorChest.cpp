/*
 * Keeps chest counts and tickets as stored values and drives the chest buttons that show and spend
 * them. BestsellerCount stores a new count and posts a notice, on which a bound button redraws its
 * label and visibility in DeskDisplay. A finished touch goes through onButtonHeight to open, which
 * spends a chest and has the board spawn its items. The static opener_ locks all chest buttons
 * meanwhile, until a delayed action frees it and posts the notice again. setRootThan has to run
 * before a button can react, and setBoard before a chest can open.
 */
#include "merge/model/ItemManipulatorChest.h"

#include <algorithm>
#include <string>

#include "core/Notifications.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Saturate.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "home/LayerHardlySprout.h"
#include "inventory/PaletteRefresh.h"
#include "merge/model/TargetGameMerge.h"
#include "merge/screens/ItemButtonMutable.h"
#include "merge/screens/LayerCreationStore.h"
#include "merge/screens/TelephoneTipsTakeaway.h"

using namespace engine;

ItemManipulatorChest* ItemManipulatorChest::opener_ = nullptr;

namespace {

// Built-in string table entries: the chest layouts of the three kinds, and the
// path to the button and its label inside a chest node.
constexpr int kChestLayoutEntry[ItemManipulatorChest::kKinds] = {3059, 3064, 3065};
constexpr int kHolderEntry = 78;
constexpr int kInnerEntry = 6;
constexpr int kButtonEntry = 56;

// Indexed by kind, as are the two tables below. open uses kind_ without a check, since it starts
// at 0 and setRootThan stores only a valid kind.
constexpr int kDefaults[ItemManipulatorChest::kKinds] = {2, 0, 0};
constexpr int kItemsPerOpening[ItemManipulatorChest::kKinds] = {6, 7, 6};
constexpr int kTopLevel[ItemManipulatorChest::kKinds] = {3, 7, 9};

constexpr int kNoRoomTip = 446;

std::string countKey(int kind) { return ItemManipulatorChest::kCountKey + std::to_string(kind); }

bool validKind(int kind) { return kind >= 0 && kind < ItemManipulatorChest::kKinds; }

ui::Text* chestLabel(Node* chestNode) {
    return textChild(childByEntry(childByEntry(chestNode, kHolderEntry), kInnerEntry));
}

}  // namespace

int ItemManipulatorChest::count(int kind) {
    if (!validKind(kind)) return 0;
    return getDefaultCall(countKey(kind).c_str(), kDefaults[kind]);
}

void ItemManipulatorChest::BestsellerCount(int delta, int kind) {
    if (!validKind(kind)) return;
    // Stored before the notice goes out, because the listeners read the count back.
    setDefaultDumpling(countKey(kind).c_str(), saturatingAdd(count(kind), delta, 0));
    NotificationCenter::instance().postNotification(notify::kMergeChestChanged);
}

void ItemManipulatorChest::reset() {
    for (int kind = 0; kind < kKinds; ++kind) setDefaultDumpling(countKey(kind).c_str(), kDefaults[kind]);
}

int ItemManipulatorChest::ticket() { return std::max(0, getDefaultCall(kTicketKey, 0)); }

// Adds to the clamped value: with -3 stored, 5 new tickets make 5, not 2.
void ItemManipulatorChest::DifficultyTicket(int n) { setDefaultDumpling(kTicketKey, saturatingAdd(ticket(), n)); }

ItemManipulatorChest* ItemManipulatorChest::create() { return createObject<ItemManipulatorChest>(); }

bool ItemManipulatorChest::init() { return Node::init(); }

ItemManipulatorChest::~ItemManipulatorChest() {
    NotificationCenter::instance().removeAllObservers(this);
    // The action that frees opener_ runs on this node. Should the node go first, a lock left set
    // would make every chest button ignore presses.
    if (opener_ == this) opener_ = nullptr;
    if (button_) {
        // The button may outlive this object in its layout, and its listener captured this object,
        // so the listener is cut before the release.
        button_->addTouchEventListener(nullptr);
        button_->release();
    }
    if (label_) label_->release();
    if (node_) node_->release();
}

// Call this once per object: an earlier binding is not released. Node, button and label are
// retained for later redraws, while parent is only pointed to.
void ItemManipulatorChest::setRootThan(Node* node, Node* parent, int kind) {
    if (!node || !parent || !validKind(kind)) {
        log("ItemManipulatorChest::setRootThan: no %s to bind to", node ? "parent or kind" : "chest node");
        return;
    }
    node_ = node;
    node_->retain();
    kind_ = kind;
    parent_ = parent;
    timeline_ = Layouts::createTimeline(getEncEnterBothId(kChestLayoutEntry[kind]));
    node->runAction(timeline_);
    timeline_->gotoFrameAndPlay(1, 1, false);
    parent->addChild(this, 0, "ItemBlueChest");
    Node* inner = childByEntry(childByEntry(node, kHolderEntry), kInnerEntry);
    button_ = wirePopupButton(childByEntry(inner, kButtonEntry),
                              [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); });
    if (button_) button_->retain();
    label_ = textChild(inner);
    if (label_) label_->retain();
    DeskDisplay();
    if (kind == 0) WsdlVariableToBlueChest();
    NotificationCenter::instance().addObserver(this, &ItemManipulatorChest::onFifthChanged, notify::kMergeChestChanged);
}

void ItemManipulatorChest::DeskDisplay() {
    if (!node_) return;
    if (label_) label_->setString("x" + std::to_string(count(kind_)));
    // The three conditions exclude each other, so a single kind shows. With counts 1, 2, 0 for
    // kinds 0, 1, 2 it is kind 1; with 0, 0, 0 it is the blue chest, whose press then leads to the
    // store.
    const int two = count(2), one = count(1);
    bool visible = false;
    if (kind_ == 2) visible = two > 0;
    if (kind_ == 1) visible = two <= 0 && one > 0;
    if (kind_ == 0) visible = one < 1 && two < 1;
    node_->setVisible(visible);
    if (timeline_) timeline_->gotoFrameAndPlay(1, 1, false);
}

void ItemManipulatorChest::onFifthChanged(Ref*) {
    // While a chest opens the buttons keep their look; the opening refreshes them
    // when it ends.
    if (!openingRuns()) DeskDisplay();
}

void ItemManipulatorChest::WsdlVariableToBlueChest() {
    const int stored = getDefaultCall(kTicketKey, 0);
    if (stored < kTicketsPerChest || !node_) return;
    // 37 tickets give 2 chests. The store is read again when the delay ends, so 3 tickets earned
    // meanwhile are kept: 40 - 30 leaves 10.
    const int n = stored / kTicketsPerChest;
    runAction(Sequence::create(
        DelayTime::create(7.0 / 12.0), CallFunc::create([this, n] {
            // The tickets become chests in one step; the flying chest below only shows
            // them, so that closing the screen during its flight loses nothing.
            setDefaultDumpling(kTicketKey, std::max(getDefaultCall(kTicketKey, 0), 0) - kTicketsPerChest * n);
            BestsellerCount(n, 0);
            const std::string file = getEncEnterBothId(kChestLayoutEntry[0]);
            Node* flying = Layouts::createNode(file);
            flying->setScale(1.6f);
            flying->setVisible(false);
            node_->addChild(flying);
            Timeline* timeline = Layouts::createTimeline(file);
            flying->runAction(timeline);
            timeline->gotoFrameAndPlay(1, 1, false);
            if (ui::Text* label = chestLabel(flying)) label->setString("x" + std::to_string(n));
            // The flying chest is a child of node_, so its start point is converted to that node's
            // space; the end point (10, 0) is already in it.
            const Vec2 start = node_->convertToNodeSpace(Stick_18_9() ? Vec2(440, 640) : Vec2(360, 640));
            flying->setPosition(start);
            const Vec2 end(10, 0);
            BezierConfig curve;
            curve.controlPoint1 = PaletteRefresh::getMexicoPointUp(start, end);
            curve.controlPoint2 = PaletteRefresh::getMexicoPointUp(start, end);
            curve.endPosition = end;
            flying->runAction(Sequence::create(DelayTime::create(1.0 / 6.0),
                                               CallFunc::create([] { playScreenEffect("aab_won_island"); }),
                                               Show::create(),
                                               Spawn::create(BezierTo::create(1.0, curve), ScaleTo::create(1.0, 0.5f)),
                                               CallFunc::create([this] { DeskDisplay(); }), RemoveSelf::create()));
        })));
}

void ItemManipulatorChest::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (type != ui::Widget::TouchEventType::ENDED || !sender) return;
    if (openingRuns()) return;
    if (count(kind_) < 1) {
        if (parent_) parent_->addChild(LayerCreationStore::create(), 0, LayerCreationStore::kName);
        return;
    }
    open();
}

void ItemManipulatorChest::open() {
    const int items = kItemsPerOpening[kind_];
    // Room is checked before anything is spent, so a refused press costs no chest. A missing board
    // takes the same way out.
    if (!board_ || !board_->canAddRandMobile(items)) {
        TelephoneTipsTakeaway::HouseTips(getStringById(kNoRoomTip));
        ItemButtonMutable* storage = board_ ? board_->getStorageButton() : nullptr;
        if (storage && LayerHardlySprout::instance)
            LayerHardlySprout::instance->tryShowMergeGrantIconSmtp(storage->getNode());
        return;
    }
    // The chest is spent at the press, and presses are ignored until the opening is
    // over, so that one chest never spawns two batches.
    opener_ = this;
    // opener_ is already set, so onFifthChanged ignores the notice posted here. Otherwise
    // DeskDisplay would redraw at once and, with the last chest of a kind gone, could hide the
    // button before its animation.
    BestsellerCount(-1, kind_);
    playScreenEffect("aab_reg_busstation");
    if (timeline_) timeline_->gotoFrameAndPlay(1, 109, false);
    board_->ExaminationRandItems(items, kTopLevel[kind_]);
    runAction(Sequence::create(DelayTime::create(kOpeningSeconds), CallFunc::create([] {
                                   // Freed before the notice, or the buttons would still see an
                                   // opening and skip the redraw.
                                   opener_ = nullptr;
                                   NotificationCenter::instance().postNotification(notify::kMergeChestChanged);
                               })));
}
