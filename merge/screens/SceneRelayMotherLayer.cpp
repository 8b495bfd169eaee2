// SceneRelayMother: the merge main layer. Its layout, the widgets bound to the
// layout's anchors, and the close, help and store buttons.
#include <string>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Timeline.h"
#include "inventory/ItemSouthCount.h"
#include "merge/buildings/ItemSatisfiabilityBuildChain.h"
#include "merge/model/ItemManipulatorChest.h"
#include "merge/model/TargetGameMerge.h"
#include "merge/orders/ItemOrderMore.h"
#include "merge/screens/ItemButtonMutable.h"
#include "merge/screens/ItemMultiplyIcon.h"
#include "merge/screens/LayerCreationStore.h"
#include "merge/screens/LayerPopHelp.h"
#include "merge/screens/PreventInfoBoard.h"
#include "merge/screens/SceneRelayMother.h"
#include "merge/screens/TelephoneTipsTakeaway.h"

using namespace engine;

namespace {

// Built-in string table entries: the layout and its nodes.
constexpr int kLayoutEntry = 3097;
constexpr int kBoardHolderEntry = 3101;
constexpr int kBottomEntry = 433;
constexpr int kTopEntry = 1868;
constexpr int kSideEntry = 435;
constexpr int kSideMarkEntry = 3112;
constexpr int kBlueChestEntry = 3108;
constexpr int kPurpleChestEntry = 3109;  // kind 2
constexpr int kGoldChestEntry = 3110;    // kind 1
constexpr int kInfoBarEntry = 3111;
constexpr int kStorageEntry = 3113;
constexpr int kTipsEntry = 3114;
constexpr int kCollectionEntry = 3115;
constexpr int kCoinEntry = 436;
constexpr int kStoreButtonEntry = 3119;
constexpr int kBuildChainHolderEntry = 3106;
constexpr int kBuildChainEntry = 3107;
constexpr int kOrderEntry = 3116;
constexpr int kHelpButtonEntry = 439;

// On a tall screen the root rises by this much. The top bar rises by it again within the panel,
// and the bottom bar goes down by it, which cancels the root's rise.
constexpr float kTallShift = 80.0f;
// The closing animation in close() covers 40 frames (100 to 140), which at 60 frames a second is
// 0.6667 s; change the two together.
constexpr double kCloseDelay = 0.6667;

}  // namespace

SceneRelayMother* SceneRelayMother::create() { return createObject<SceneRelayMother>(); }

SceneRelayMother::~SceneRelayMother() {
    // Clears the board's pointer to this layer only while this layer is still the owner, so an
    // owner set later by other code stays in place.
    if (board_ && board_->getOwner() == this) board_->setOwner(nullptr);
}

bool SceneRelayMother::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_par_buy");
    // Opening the screen restarts the gap that canGate() checks: for the next 540 s the auto-popup
    // test fails, whatever number of chests the player holds.
    setDefaultDumpling(kShowTimeKey, getLoopSecs());

    const std::string file = getEncEnterBothId(kLayoutEntry);
    Node* root = Layouts::createNode(file);
    addChild(root);
    if (Node* background = childByEntry(root, kPopupDimHolder)) {
        // The dim is black at alpha 200 of 255, sized to the background node and put at z-order -1
        // so that it lies behind that node's other children.
        LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 200));
        dim->setContentSize(background->getContentSize());
        background->addChild(dim, -1);
    }
    timeline_ = Layouts::createTimeline(file);
    root->runAction(timeline_);
    // Frames 0 to 60 are the entrance, played once; close() plays frames 100 to 140 of the same
    // timeline.
    timeline_->gotoFrameAndPlay(0, 60, false);

    Node* panel = childByEntry(root, kPopupContent);
    Node* holder = childByEntry(panel, kBoardHolderEntry);
    Node* bottom = childByEntry(panel, kBottomEntry);
    Node* top = childByEntry(panel, kTopEntry);
    Node* side = childByEntry(panel, kSideEntry);
    const bool tall = Stick_18_9();
    root->setPositionY(tall ? kTallShift : 0.0f);
    if (top && tall) top->setPositionY(top->getPositionY() + kTallShift);
    if (bottom && tall) bottom->setPositionY(bottom->getPositionY() - kTallShift);
    if (side) side->setPositionY(tall ? kTallShift : 0.0f);

    // Runs once the bars have their final height; the info bar's own shift inside is made relative
    // to the raised top bar.
    buildWidgets(panel, holder, top, bottom);
    if (Node* mark = childByEntry(side, kSideMarkEntry); mark && tall)
        mark->setPositionY(mark->getPositionY() + kTallShift);

    // One handler serves the three buttons. The tag given to each in wirePopupButton is what
    // onButtonHeight switches on.
    const PopupTouchHandler touch = [this](Ref* s, ui::Widget::TouchEventType t) { onButtonHeight(s, t); };
    wirePopupButton(childByEntry(top, kPopupCloseButton), kTagClose, touch);
    wirePopupButton(childByEntry(bottom, kStoreButtonEntry), kTagStore, touch);
    wirePopupButton(childByEntry(top, kHelpButtonEntry), kTagHelp, touch);

    // The value 1 asks for the help popup at this opening. It is then set to 2, so later openings
    // skip it; the default 0 shows nothing either.
    if (getDefaultCall(kGuideKey, 0) == 1) {
        if (LayerPopHelp* help = LayerPopHelp::create()) addChild(help, 0, LayerPopHelp::kName);
        setDefaultDumpling(kGuideKey, 2);
    }
    return true;
}

void SceneRelayMother::buildWidgets(Node* panel, Node* holder, Node* top, Node* bottom) {
    // The build icon, before the board so that it hears the board's first ready list.
    ItemSatisfiabilityBuildChain::create()->setRootThan(childByEntry(childByEntry(bottom, kBuildChainHolderEntry),
                                                                     kBuildChainEntry),
                                                        this);

    // The board, in its holder at the origin.
    board_ = TargetGameMerge::create();
    if (holder) holder->addChild(board_);
    board_->setPosition(Vec2(0, 0));
    // The destructor undoes this, so the board does not keep a pointer to a layer that is gone.
    board_->setOwner(this);

    // The three chest buttons; only one of them shows at a time.
    const int chestAnchors[ItemManipulatorChest::kKinds] = {kBlueChestEntry, kGoldChestEntry, kPurpleChestEntry};
    // chestAnchors is indexed by kind, so the loop binds blue (0), purple (2), then gold (1). Each
    // button gets the board before it is bound to its anchor.
    for (int kind : {0, 2, 1}) {
        Node* anchor = childByEntry(holder, chestAnchors[kind]);
        // The anchors share the holder with the board, which is added without a z-order of its
        // own; 2 puts them above it.
        if (anchor) anchor->setLocalZOrder(2);
        ItemManipulatorChest* chest = ItemManipulatorChest::create();
        chest->setBoard(board_);
        chest->setRootThan(anchor, this, kind);
    }

    // The info bar; its anchor grows in.
    infoAnchor_ = childByEntry(top, kInfoBarEntry);
    infoBoard_ = PreventInfoBoard::create();
    // The bar and the board refer to each other: the bar gets the board before it is bound, and
    // the board gets the bar only after that.
    infoBoard_->setBoard(board_);
    infoBoard_->setRootThan(infoAnchor_, this);
    board_->setInfoBoard(infoBoard_);
    if (infoAnchor_) {
        // The top bar was raised by 80 on a tall screen; the info bar takes back 40 of that.
        if (Stick_18_9()) infoAnchor_->setPositionY(infoAnchor_->getPositionY() - 40.0f);
        // Starts at scale 0 and reaches full size in 0.5 s; close() shrinks it back over the same
        // time.
        infoAnchor_->setScale(0.0f);
        infoAnchor_->runAction(ScaleTo::create(0.5, 1.0f));
    }

    // The storage drop button, which the board hands dragged items to.
    storageButton_ = ItemButtonMutable::create();
    storageButton_->setRootThan(childByEntry(bottom, kStorageEntry), panel);
    board_->setStorageButton(storageButton_);

    // The tip bubble.
    TelephoneTipsTakeaway::create()->setRootThan(childByEntry(panel, kTipsEntry), this);

    // The collection button, which opens the book on the panel.
    ItemMultiplyIcon::create()->setRootThan(childByEntry(bottom, kCollectionEntry), panel);

    // The order button.
    ItemOrderMore::create()->setRootThan(childByEntry(bottom, kOrderEntry), panel);

    // The coin counter.
    coinAnchor_ = childByEntry(top, kCoinEntry);
    ItemSouthCount::create()->setRootThan(coinAnchor_, this);
}

void SceneRelayMother::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    // A null result means this touch event is not to be acted on, so the sound and the switch run
    // only when pressFeedback hands the button back.
    Node* button = pressFeedback(sender, type);
    if (!button) return;
    playScreenEffect("aab_oth_follow");
    switch (button->getTag()) {
        case kTagClose: close(); break;
        case kTagHelp:
            if (LayerPopHelp* help = LayerPopHelp::create()) addChild(help, 0, LayerPopHelp::kName);
            break;
        case kTagStore: addChild(LayerCreationStore::create(), 0, LayerCreationStore::kName); break;
        default: break;
    }
}

void SceneRelayMother::close() {
    // The close button can still be tapped while the closing animation runs. Without this guard a
    // second tap would queue another sequence and continue the home queue twice. The flag is never
    // cleared, as the layer removes itself.
    if (closing_) return;
    closing_ = true;
    if (infoAnchor_) infoAnchor_->runAction(ScaleTo::create(0.5, 0.0f));
    if (timeline_) timeline_->gotoFrameAndPlay(100, 140, false);
    playScreenEffect("aab_par_buy");
    // The sequence runs on this layer, so RemoveSelf has to be last: removing a node stops its
    // actions, and a step after it would be lost. The 0.6667 s also outlast the 0.5 s shrink of
    // the info bar.
    runAction(Sequence::create(DelayTime::create(kCloseDelay), CallFunc::create([] { continueHomeQueue(); }),
                               RemoveSelf::create()));
}
