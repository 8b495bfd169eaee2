// The jigsaw board layer: the picture, the track with its chests, the points and
// dice panels, the 3-D die and its roll, the piece unlock, the switch between the
// die and its flat picture, and the keyboard tilt tool.
#include <algorithm>
#include <string>

#include "core/Notifications.h"
#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/EventDispatcher.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Platform.h"
#include "engine/Sprite3D.h"
#include "engine/Timeline.h"
#include "engine/UIImageView.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "events/NodeCountOfferNurse.h"
#include "home/InteroperabilityLevelCard.h"
#include "home/LayerHardlySprout.h"
#include "inventory/RewardPopups.h"
#include "minigames/jigsaw/JigsawLayoutNames.h"
#include "minigames/jigsaw/JigsawTexts.h"
#include "minigames/jigsaw/LayerInterprocessShop.h"
#include "minigames/jigsaw/OrJigsawReward.h"
#include "minigames/jigsaw/QueueJigsawConvert.h"
#include "minigames/jigsaw/WouldJigsawPuntuation.h"
#include "minigames/jigsaw/surveyPooling.h"

using namespace engine;
using namespace jigsaw_layout;

namespace {
constexpr int kOpenEndFrame = 35;
constexpr int kCloseStart = 92;
constexpr int kCloseEnd = 120;
// Equals the 28 frames from kCloseStart to kCloseEnd at 60 frames a second; change them together
// or the layer goes before or after its closing animation ends.
constexpr double kCloseDelay = 0.4667;
constexpr float kTallPanelDrop = 160.0f;
constexpr float kTallBadgeDrop = 80.0f;
constexpr float kChestScale = 0.22f;
constexpr float kDieScale = 50.0f;
constexpr int kChestOpenFrame = 240;
constexpr int kChestClosedFrame = 105;
constexpr double kGuideDelay = 0.5;

// Tags of the board's buttons.
enum Tag { kTagClose = 0, kTagHelp = 1, kTagShop = 2, kTagDiceTip = 3, kTagRoll = 4, kTagChestTip = 5, kTagPlay = 8 };

// The roll: the die's spin on top of its end rotation, and the timings.
const Vec3 kSpin(2160, 1440, 1440);
// Equal to the two jumps together, 1.0 + 0.4, so the die stops turning as it lands for the second
// time. The rocking waits for the same time.
constexpr double kSpinTime = 1.4;
constexpr double kFirstJump = 1.0;
constexpr float kFirstJumpHeight = 300.0f;
constexpr double kSecondJump = 0.4;
constexpr float kSecondJumpHeight = 70.0f;
constexpr double kRockShort = 0.1333;
constexpr double kRockLong = 0.1833;

std::string indexedName(int prefixEntry, int i) { return getEncEnterBothId(prefixEntry) + std::to_string(i); }

void shiftY(Node* node, float dy) {
    if (node) node->setPositionY(node->getPositionY() + dy);
}

// Only the sign of delta counts. Adding 359 instead of subtracting 1 keeps the left side of % from
// going negative: 0 steps down to 359, and 359 steps up to 0.
int wrapDegrees(int value, int delta) { return (value + (delta < 0 ? 359 : 1)) % 360; }
}  // namespace

WouldJigsawPuntuation* WouldJigsawPuntuation::create() { return createObject<WouldJigsawPuntuation>(); }

WouldJigsawPuntuation::~WouldJigsawPuntuation() {
    // The observers registered in init hold this pointer, so they must go before the object does.
    NotificationCenter::instance().removeAllObservers(this);
    unschedule(&WouldJigsawPuntuation::CascadingTime);
}

bool WouldJigsawPuntuation::init() {
    if (!PopupLayer::init()) return false;
    AbstractConfigs();
    // Done before the widgets are filled, so the first display already shows the result: 12 points
    // and no dice open as 2 dice and 2/10.
    turnPointsIntoDice();

    setDimAlpha(255);
    openLayout(kBoardLayout, kOpenEndFrame, kPopupTallRaise);
    if (getRoot()) getRoot()->setGlobalZOrder(-1);
    buildWidgets();

    // Clears the face left by an earlier board. Until the next roll, onShow2dBuilding then leaves
    // the flat picture's texture as it is.
    rewardIndex = -1;
    schedule(&WouldJigsawPuntuation::CascadingTime, 1.0f);
    DeskDisplay();

    // Posted before this board subscribes, so it reaches other listeners only. The board needs no
    // call of its own, as buildWidgets has already hidden the flat picture.
    show3Summerresort();
    NotificationCenter& nc = NotificationCenter::instance();
    nc.addObserver(this, &WouldJigsawPuntuation::LooseShow3dDice, notify::kShow3dDice);
    nc.addObserver(this, &WouldJigsawPuntuation::onShow2dBuilding, notify::kShow2dDice);

    // The dice are counted when the delay ends, not now, so a die spent in the meantime is taken
    // into account.
    runAction(Sequence::create(DelayTime::create(kGuideDelay), CallFunc::create([this] {
                                   if (dice() > 0 && LayerHardlySprout::instance)
                                       LayerHardlySprout::instance->tryShowIcebergRollOperator(rollButton_);
                               })));

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); };
    EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

// Looks up the layout's nodes once and keeps them in members. A node that is not found leaves its
// member null, which is why the other methods test each pointer before use. It needs the root from
// openLayout and must run before DeskDisplay.
void WouldJigsawPuntuation::buildWidgets() {
    Node* root = getRoot();
    const bool tall = Stick_18_9();

    Node* board = childByEntry(root, kPopupContent);
    Node* picture = childByEntry(board, kPiecesHolder);
    Node* track = childByEntry(board, kTrack);
    for (int i = 0; i < kPieces; ++i) {
        pieces_[i] = picture ? picture->getChildByName(indexedName(kIndexedPrefix, i)) : nullptr;
        dots_[i] = track ? track->getChildByName(indexedName(kIndexedPrefix, i)) : nullptr;
    }
    for (int c = 0; c < 3; ++c) {
        Node* chest = track ? track->getChildByName(indexedName(kChestPrefix, c)) : nullptr;
        if (Node* graphic = childByEntry(chest, kChestGraphic)) {
            graphic->setScale(kChestScale);
            // The first two chests use one animation and the last has its own. Each chest gets a
            // separate timeline object, so one can stand open while another is closed.
            chestTimelines_[c] =
                Layouts::createTimeline(getEncEnterBothId(c < 2 ? kChestTimeline : kLastChestTimeline));
            graphic->runAction(chestTimelines_[c]);
        }
        chestTips_[c] = childByEntry(chest, kChestTip);
        // Scale 0 hides the bubble until showTip grows it.
        if (chestTips_[c]) chestTips_[c]->setScale(0.0f);
        // The three chests take tags 5, 6 and 7, so no other button may use those; kTagPlay starts
        // at 8 for this reason.
        wireButton(chest, kButton, kTagChestTip + c);
    }

    Node* dieArea = childByEntry(root, kDieArea);
    diePicture_ = dynamic_cast<ui::ImageView*>(childByEntry(dieArea, kDiePicture));
    if (diePicture_) diePicture_->setVisible(false);
    dieBoard_ = childByEntry(dieArea, kDieBoard);
    dieContainer_ = childByEntry(dieBoard_, kDieContainer);
    if (dieContainer_) {
        // The tilt sits on the container and the face rotation on the die inside it, so a roll and
        // the keyboard tool can each set a rotation without overwriting the other.
        dieContainer_->setRotation3D(Vec3(230, 60, 96));
        die_ = Sprite3D::create(kDieModel);
        die_->setTexture(kDieTexture);
        die_->setScale(kDieScale);
        // Draws the die above nodes left at global order 0, whatever their place in the tree. That
        // is why the flat picture takes over while a popup is up.
        die_->setGlobalZOrder(1);
        // The last face is stored, so a reopened board shows the die as the previous roll left it.
        die_->setRotation3D(endRotations[OdrSide()]);
        dieContainer_->addChild(die_);
    }

    Node* topBar = childByEntry(root, kTopBar);
    wireButton(childByEntry(topBar, kCloseHolder), kPopupCloseButton, kTagClose);
    wireButton(topBar, kHelpButton, kTagHelp);
    wireButton(childByEntry(topBar, kShopHolder), kShopButton, kTagShop);

    Node* pointsPanel = childByEntry(root, kPointsPanel);
    if (pointsPanel) {
        pointsPanelTimeline_ = Layouts::createTimeline(getEncEnterBothId(kPointsTimeline));
        pointsPanel->runAction(pointsPanelTimeline_);
        pointsPanelTimeline_->gotoFrameAndPlay(0, 0, false);
    }
    setJigsawText(textByEntry(childByEntry(pointsPanel, kPointsTextHolder), kPointsText), kRowPointsText, 3);
    if (ui::Widget* play = wireButton(pointsPanel, kPlayButton, kTagPlay)) setJigsawText(textChild(play), kRowPlay);
    pointsBar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(pointsPanel, kPointsBar));
    pointsLabel_ = textByEntry(pointsPanel, kPointsLabel);

    Node* dicePanel = childByEntry(root, kDicePanel);
    if (dicePanel) {
        dicePanelTimeline_ = Layouts::createTimeline(getEncEnterBothId(kDiceTimeline));
        dicePanel->runAction(dicePanelTimeline_);
        dicePanelTimeline_->gotoFrameAndPlay(0, 0, false);
    }
    Node* diceGroup = childByEntry(dicePanel, kDiceGroup);
    diceLabel_ = textByEntry(childByEntry(diceGroup, kDiceBadge), kDiceCount);
    diceTip_ = childByEntry(diceGroup, kDiceTip);
    if (diceTip_) diceTip_->setScale(0.0f);
    setJigsawText(textByEntry(diceTip_, kDiceTipText), kRowDiceTip, 2);
    wireButton(diceGroup, kHelpButton, kTagDiceTip);
    rollButton_ = wireButton(diceGroup, kRollButton, kTagRoll);

    Node* badgeParent = childByEntry(root, kBadgeHolderParent);
    // The shifts are relative to the layout's positions, so they may run only once per build. The
    // top bar goes up, while the lower panels and the badge go down.
    if (tall) {
        shiftY(topBar, kPopupTallRaise);
        shiftY(pointsPanel, -kTallPanelDrop);
        shiftY(dicePanel, -kTallPanelDrop);
        shiftY(badgeParent, -kTallBadgeDrop);
    }
    countdown_ = NodeCountOfferNurse::create();
    countdown_->setRootThan(childByEntry(badgeParent, kBadgeHolder), this, kBadgeLayout);
    // Fills the badge at once; the scheduled update would leave it without a time for the first
    // second.
    countdown_->DeskDisplay(std::max(0, TriangulationLeftTime()));
}

// Redraws everything from the stored state and remembers nothing itself, so it can follow any
// change. It also moves the panel timelines, so an animation of theirs has to be started after
// this call.
void WouldJigsawPuntuation::DeskDisplay() {
    for (int i = 0; i < kPieces; ++i)
        if (pieces_[i]) pieces_[i]->setVisible(isMetadata(i));
    const int d = dice();
    if (diceLabel_) diceLabel_->setString(std::to_string(d));
    // Frames 370 and 20 are the last frames of the clips roll() plays for the final die, so both
    // routes end in the same picture. With dice left the dice panel loops instead.
    if (d < 1) {
        if (dicePanelTimeline_) dicePanelTimeline_->gotoFrameAndPause(370);
        if (pointsPanelTimeline_) pointsPanelTimeline_->gotoFrameAndPause(20);
    } else {
        if (dicePanelTimeline_) dicePanelTimeline_->gotoFrameAndPlay(30, 310, true);
        if (pointsPanelTimeline_) pointsPanelTimeline_->gotoFrameAndPause(70);
    }
    const int n = getUnlockBlank();
    // Opens at 5, 11 and 16 pieces, the same counts at which chestStep pays; change both together.
    const bool open[3] = {n > 4, n > 10, n == kPieces};
    for (int c = 0; c < 3; ++c)
        if (chestTimelines_[c]) chestTimelines_[c]->gotoFrameAndPause(open[c] ? kChestOpenFrame : kChestClosedFrame);
    // The dots show how many pieces are unlocked, not which: with pieces 3 and 9, dots 0 and 1
    // light up.
    for (int k = 0; k < kPieces; ++k)
        if (dots_[k]) dots_[k]->setVisible(n > k);
    const int points = ticket();
    // The cast comes before the division, as integers would give 0 for anything under 10. 7 points
    // fill 70 percent.
    if (pointsBar_) pointsBar_->setPercent(static_cast<float>(points) / kPointsPerRoll * 100.0f);
    if (pointsLabel_) pointsLabel_->setString(std::to_string(points) + "/10");
}

void WouldJigsawPuntuation::openOnParent(Node* popup, const std::string& name) {
    Node* parent = getParent();
    // The name keeps a second popup of the same kind off the screen. The caller has already
    // created the popup by then, so its init has run even when it is not added.
    if (!popup || !parent || parent->getChildByName(name)) return;
    parent->addChild(popup, 0, name);
}

void WouldJigsawPuntuation::onButton(Node* button) {
    // The layer stays in the tree while it closes, so this drops every tap in that time, a second
    // close included.
    if (closingBoard_) return;
    const int tag = button->getTag();
    switch (tag) {
        case kTagClose:
            closingBoard_ = true;
            if (getTimeline()) getTimeline()->gotoFrameAndPlay(kCloseStart, kCloseEnd, false);
            runAction(Sequence::create(DelayTime::create(kCloseDelay), RemoveSelf::create()));
            playScreenEffect("aab_she_container");
            return;
        case kTagHelp:
            playScreenEffect("aab_oth_follow");
            // The die switches to its flat form before the popup goes on top, because the 3-D one
            // would draw through it.
            AtomicDDice();
            openOnParent(surveyPooling::create(), surveyPooling::kName);
            return;
        case kTagShop:
            playScreenEffect("aab_oth_follow");
            AtomicDDice();
            openOnParent(LayerInterprocessShop::create(), getEncEnterBothId(kShopNameEntry));
            return;
        case kTagRoll: roll(); return;
        case kTagPlay:
            playScreenEffect("aab_oth_follow");
            AtomicDDice();
            InteroperabilityLevelCard::showHoliday(ELAYER_LEVEL);
            return;
        default: break;
    }
    if (tag == kTagDiceTip) {
        showTip(diceTip_);
    } else if (tag >= kTagChestTip && tag < kTagChestTip + 3) {
        // Tags 5 to 7 become chest indexes 0 to 2.
        showTip(chestTips_[tag - kTagChestTip]);
    }
}

void WouldJigsawPuntuation::showTip(Node* bubble) {
    playScreenEffect("aab_oth_follow");
    if (!bubble) return;
    bubble->setScale(0.0f);
    // Stops a run still in progress, so a repeated tap restarts the bubble from nothing and two
    // sequences never fight over its scale.
    bubble->stopAllActions();
    bubble->runAction(Sequence::create(ScaleTo::create(0.2, 1.0f), DelayTime::create(2.0), ScaleTo::create(0.2, 0.0f)));
}

void WouldJigsawPuntuation::roll() {
    // A roll costs a die: without one the tap is ignored.
    if (rolling_ || dice() < 1) return;
    // The die is spent and saved before the animation starts, so closing the board during the roll
    // does not bring it back.
    changeInheritance(-1);
    DeskDisplay();
    // DeskDisplay has just parked both panels in their empty state. For the last die the change is
    // played as an animation that ends on those same frames.
    if (dice() == 0) {
        if (dicePanelTimeline_) dicePanelTimeline_->gotoFrameAndPlay(350, 370, false);
        if (pointsPanelTimeline_) pointsPanelTimeline_->gotoFrameAndPlay(0, 20, false);
    }

    playScreenEffect("aab_sea_catalog");
    // Read before DeadLastSide overwrites it, as the spin has to start from the old face.
    const int previous = OdrSide();
    const int face = platform::rand() % kFaces;
    rewardIndex = face;
    DeadLastSide(face);
    // Stays set until rollResult runs, so rolls cannot overlap and rewardIndex still holds this
    // roll's face when the result is read.
    rolling_ = true;
    if (rollButton_) rollButton_->setEnabled(false);

    if (die_) {
        // The die rests showing the last face; the spin starts from that rest so
        // that every roll turns the full spin.
        die_->stopAllActions();
        die_->setRotation3D(endRotations[previous]);
        // The added spin is whole turns, 6 about x and 4 about y and z, so the die ends on its
        // face. Face 1 goes to (2160, 1530, 1440), which looks the same as (0, 90, 0).
        die_->runAction(EaseSineOut::create(RotateTo::create(kSpinTime, kSpin + endRotations[face])));
    }
    if (dieContainer_) {
        // Both jumps have a zero offset, so the container lands where it started and nothing
        // drifts from roll to roll.
        dieContainer_->runAction(Sequence::create(JumpBy::create(kFirstJump, Vec2(0, 0), kFirstJumpHeight, 1),
                                                  JumpBy::create(kSecondJump, Vec2(0, 0), kSecondJumpHeight, 1)));
    }
    // The callback that ends the roll hangs on this sequence, so it needs a node in any case;
    // without the die board the layer itself rocks. The turns of -10, 20 and -10 add up to 0.
    Node* rocked = dieBoard_ ? dieBoard_ : static_cast<Node*>(this);
    rocked->runAction(Sequence::create(DelayTime::create(kSpinTime), RotateBy::create(kRockShort, Vec3(0, -10, 0)),
                                       RotateBy::create(kRockLong, Vec3(0, 20, 0)),
                                       RotateBy::create(kRockShort, Vec3(0, -10, 0)),
                                       CallFunc::create([this] { rollResult(); })));
}

void WouldJigsawPuntuation::rollResult() {
    rolling_ = false;
    if (rollButton_) rollButton_->setEnabled(true);
    GameItem item = ITEM_COINS;
    int amount = 0;
    const bool piece = faceReward(rewardIndex, item, amount) && item == ITEM_JIGSAW_PIECE;
    // Posted before either popup is created, while rewardIndex still holds the face rolled, so the
    // flat picture matches the die that just stopped.
    AtomicDDice();
    // Once the flag is set, later piece faces on a complete picture go to the reward popup, which
    // turns them into coins.
    if (piece && getUnlockBlank() == kPieces && !hasToolShow()) {
        // The picture is complete: once per cycle the convert popup instead.
        openOnParent(QueueJigsawConvert::create(), QueueJigsawConvert::kName);
        setConvertSomebody(true);
        return;
    }
    openOnParent(OrJigsawReward::create(), OrJigsawReward::kName);
}

// Picks a random start and walks forward, wrapping at 16, to the first locked piece. With start 14
// and pieces 14, 15 and 0 unlocked it takes piece 1. The check for a full picture guarantees that
// one is found, so piece is a valid index after the loop.
void WouldJigsawPuntuation::GlobalRandPiece() {
    if (getUnlockBlank() >= kPieces) return;
    const int start = platform::rand() % kPieces;
    int piece = -1;
    for (int i = 0; i < kPieces && piece < 0; ++i)
        if (!isMetadata((start + i) % kPieces)) piece = (start + i) % kPieces;
    // Stored before the animation, so the piece is kept if the board closes early and chestStep
    // counts it.
    setDerived(piece, true);

    Node* node = pieces_[piece];
    // With no node to animate, the chest step runs directly, so a chest due at this count is still
    // paid.
    if (!node) {
        chestStep();
        return;
    }
    node->setVisible(true);
    node->setScale(0.0f);
    node->setRotation(10.0f);
    // Growing takes 0.8 seconds. The turn waits 0.4 and then needs 0.3, so it is finished before
    // the growing ends, and only then does the chest step run.
    node->runAction(
        Sequence::create(Spawn::create(ScaleTo::create(0.8, 1.05f),
                                       Sequence::create(DelayTime::create(0.4), RotateTo::create(0.2, -10.0f),
                                                        RotateTo::create(0.1, 0.0f))),
                         CallFunc::create([this] { chestStep(); })));
}

// Pays by the number of unlocked pieces alone and keeps no record of chests paid. It must
// therefore run once per new piece: a second call at 5, 11 or 16 would pay the same chest again.
void WouldJigsawPuntuation::chestStep() {
    playScreenEffect("aab_che_family");
    DeskDisplay();
    Node* parent = getParent();
    if (!parent) return;
    // The chests: at 5 pieces two rewards, at 11 and 16 three, each icon flying
    // from its own slot.
    struct Chest {
        int pieces;
        Item rewards[3];
    };
    static const Chest kChests[] = {
        {5, {{ITEM_HINT, 2}, {ITEM_ROCKET, 1}, {ITEM_COINS, 0}}},
        {11, {{ITEM_SHUFFLE, 1}, {ITEM_HINT, 3}, {ITEM_ROCKET_TILES, 1}}},
        {kPieces, {{ITEM_SHUFFLE, 2}, {ITEM_ROCKET, 2}, {ITEM_ROCKET_TILES, 1}}},
    };
    const int n = getUnlockBlank();
    for (const Chest& chest : kChests) {
        // An exact match, not a minimum, so passing from 5 to 6 pieces pays nothing more.
        if (chest.pieces != n) continue;
        // A count of 0 in the third place marks a chest with two rewards and selects the smaller
        // popup; the coins entry there is only a filler.
        if (chest.rewards[2].count == 0) {
            if (LayerAllReward2* popup = LayerAllReward2::create()) {
                for (int i = 0; i < 2; ++i) popup->addBoard(chest.rewards[i].item, chest.rewards[i].count);
                parent->addChild(popup);
            }
        } else if (LayerHiReward3* popup = LayerHiReward3::create()) {
            const Vec2 own(LayerHiReward3::kDefaultTarget, LayerHiReward3::kDefaultTarget);
            for (const Item& reward : chest.rewards) popup->addBoard(reward.item, reward.count, own);
            parent->addChild(popup);
        }
    }
}

void WouldJigsawPuntuation::LooseShow3dDice(Ref*) {
    // The guide points at the roll button, so it is tried only when there is a die to roll.
    if (dice() > 0 && LayerHardlySprout::instance)
        LayerHardlySprout::instance->tryShowJigsawHamiltonianAgainFax(rollButton_);
    if (die_) die_->setVisible(true);
    if (diePicture_) diePicture_->setVisible(false);
}

void WouldJigsawPuntuation::onShow2dBuilding(Ref*) {
    // The die is hidden even if the layout has no flat picture, so it never covers a popup.
    if (die_) die_->setVisible(false);
    if (!diePicture_) return;
    diePicture_->setVisible(true);
    // Right after opening the index is -1, and the picture keeps the texture it already has.
    if (rewardIndex >= 0 && rewardIndex < kFaces) diePicture_->loadTexture(facePictures[rewardIndex]);
}

void WouldJigsawPuntuation::onKeyReleased(EventKeyboard::KeyCode code, Event*) {
    using K = EventKeyboard::KeyCode;
    switch (code) {
        case K::KEY_A: tiltX = wrapDegrees(tiltX, -1); break;
        case K::KEY_Q: tiltX = wrapDegrees(tiltX, 1); break;
        case K::KEY_S: tiltY = wrapDegrees(tiltY, -1); break;
        case K::KEY_W: tiltY = wrapDegrees(tiltY, 1); break;
        case K::KEY_D: tiltZ = wrapDegrees(tiltZ, -1); break;
        case K::KEY_E: tiltZ = wrapDegrees(tiltZ, 1); break;
        default: break;
    }
    // Runs after any key release, so even a key without a case sets the container to the current
    // tilt. The die's own rotation is not touched.
    if (dieContainer_)
        dieContainer_->setRotation3D(
            Vec3(static_cast<float>(tiltX), static_cast<float>(tiltY), static_cast<float>(tiltZ)));
}

void WouldJigsawPuntuation::CascadingTime(float) {
    // Past the window the badge shows zero, never a negative time.
    if (countdown_) countdown_->DeskDisplay(std::max(0, TriangulationLeftTime()));
}
