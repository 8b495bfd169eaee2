// The treasure express layer: the track, the cursor run, the landing flight into
// the collected slots, the buttons and the departure after a purchase.
#include <algorithm>
#include <string>

#include "core/Notifications.h"
#include "core/Products.h"
#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "events/BenefitJumperTreasureExpress.h"
#include "home/LayerHardlySprout.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;

namespace {

const char* const kTexts = "tavix_treasure_express.csv";
// Built-in string table entries of the layout and its nodes.
constexpr int kLayoutEntry = 347;
constexpr int kTrainOuter = 351, kTrainMid = 289, kTrainEntry = 353, kTrainTimeline = 354;
constexpr int kSlotRow = 355, kSlotPrefix = 356, kSlotContainer = 357, kSlotAmount = 145;
constexpr int kTitlePicture = 9, kTitleText = 275;
constexpr int kTrack = 362, kCursor = 363, kCursorTimeline = 364, kCaption = 365, kSpin = 367;
constexpr int kNote = 368, kTip = 369, kSpare = 370, kCellPrefix = 292, kCellLabel = 374;
constexpr int kBuy = 375, kHelp = 376, kRefresh = 377, kFreeLabel = 378, kFreeCount = 379, kCoinSign = 380;
constexpr int kBadgeGroup = 382, kBadge = 385;
enum Tag { kTagClose = 0, kTagSpin = 1, kTagBuy = 2, kTagRefresh = 3, kTagHelp = 4 };
// Rows of the text table.
constexpr int kRowTitle = 0, kRowSpin = 3, kRowNote = 9, kRowFree = 11, kRowTickets = 12;
constexpr int kRowAllCollected = 14, kRowFewTickets = 15, kRowSpare = 16;

// Amounts up to 100 read as "X" plus the number, larger ones go through getSaveString without the
// sign: 100 gives "X100", 101 gives getSaveString(101).
std::string cellAmountText(int amount) {
    return amount <= 100 ? "X" + std::to_string(amount) : UnluckyPackage::getSaveString(amount);
}

void setLabel(ui::Text* label, const std::string& s) {
    if (label) setDropString(label, s);
}

// The pop of a note: shown from scale 0 to 1 in 0.33 s with a back-out ease.
FiniteTimeAction* popIn(Node* node) {
    // The node is hidden while its scale drops to 0, then eased up and held for 1.5 s. showTip()
    // appends its shrink after that hold; popNote() appends nothing, so the note stays on screen.
    return Sequence::create(CallFunc::create([node] {
                                node->setVisible(false);
                                node->setScale(0.0f);
                                node->setVisible(true);
                            }),
                            EaseBackOut::create(ScaleTo::create(0.33, 1.0f)), DelayTime::create(1.5));
}

}  // namespace

BenefitJumperTreasureExpress* BenefitJumperTreasureExpress::create() {
    return createObject<BenefitJumperTreasureExpress>();
}

BenefitJumperTreasureExpress::~BenefitJumperTreasureExpress() = default;

// Builds the layer in a fixed order: the layout and its opening frames, then the nodes and
// timelines kept in members, then the buttons. DeskDisplay() comes last, since it draws through
// those members.
bool BenefitJumperTreasureExpress::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_thi_dhtml");

    const std::string layout = getEncEnterBothId(kLayoutEntry);
    root_ = Layouts::createNode(layout);
    addChild(root_);
    if (Stick_18_9()) root_->setPositionY(kPopupTallRaise);
    if (Node* holder = childByEntry(root_, kPopupDimHolder)) {
        const Size& size = holder->getContentSize();
        holder->addChild(LayerColor::create(Color4B(0, 0, 0, 200), size.width, size.height), -1);
    }
    timeline_ = Layouts::createTimeline(layout);
    root_->runAction(timeline_);
    timeline_->gotoFrameAndPlay(0, 35, false);

    Node* panel = childByEntry(root_, kPopupContent);
    train_ = childByEntry(childByEntry(childByEntry(panel, kTrainOuter), kTrainMid), kTrainEntry);
    // The train's timeline runs on the train node itself and rests at frame 0 until OfferMove()
    // loops frames 60 to 140.
    if (train_) {
        trainTimeline_ = Layouts::createTimeline(getEncEnterBothId(kTrainTimeline));
        train_->runAction(trainTimeline_);
        trainTimeline_->gotoFrameAndPause(0);
    }
    Node* slotRow = childByEntry(train_, kSlotRow);
    for (int k = 0; k < kSlotCount; ++k)
        if (slotRow) slots_[k] = slotRow->getChildByName(getEncEnterBothId(kSlotPrefix) + std::to_string(k));

    Node* main = childByEntry(panel, kPopupPanel);
    Node* titlePicture = childByEntry(main, kTitlePicture);
    ui::Text* titleText = textByEntry(main, kTitleText);
    if (titlePicture) titlePicture->setVisible(BoundsSelectLang() == 0);
    if (titleText) {
        titleText->setVisible(BoundsSelectLang() != 0);
        setDropString(titleText, UnluckyPackage::getString(kTexts, kRowTitle));
    }

    track_ = childByEntry(main, kTrack);
    cursor_ = childByEntry(track_, kCursor);
    if (cursor_) {
        cursorTimeline_ = Layouts::createTimeline(getEncEnterBothId(kCursorTimeline));
        cursor_->runAction(cursorTimeline_);
        cursorTimeline_->gotoFrameAndPause(0);
    }
    ticketsCaption_ = textByEntry(track_, kCaption);
    ticketsBadge_ = textByEntry(childByEntry(root_, kBadgeGroup), kBadge);
    for (int c = 0; c < kCellCount; ++c)
        if (track_) cells_[c] = track_->getChildByName(getEncEnterBothId(kCellPrefix) + std::to_string(c));

    auto handler = [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); };
    spinButton_ = wirePopupButton(childByEntry(track_, kSpin), kTagSpin, handler);
    buyButton_ = wirePopupButton(childByEntry(main, kBuy), kTagBuy, handler);
    helpButton_ = wirePopupButton(childByEntry(main, kHelp), kTagHelp, handler);
    refreshButton_ = wirePopupButton(childByEntry(main, kRefresh), kTagRefresh, handler);
    closeButton_ = wirePopupButton(childByEntry(main, kPopupCloseButton), kTagClose, handler);
    setLabel(textChild(spinButton_), UnluckyPackage::getString(kTexts, kRowSpin));
    if (spinButton_) {
        spinButton_->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.5, 0.98f, 1.02f), ScaleTo::create(0.5, 1.02f, 0.98f))));
    }

    note_ = childByEntry(track_, kNote);
    if (note_) {
        if (ui::Text* t = textChild(note_)) setDropString(t, UnluckyPackage::getString(kTexts, kRowNote), 3);
        note_->setScale(0.0f);
    }
    tip_ = childByEntry(track_, kTip);
    if (tip_) tip_->setVisible(false);
    if (Node* spare = childByEntry(track_, kSpare)) {
        spare->setVisible(false);
        if (ui::Text* t = textChild(spare)) setDropString(t, UnluckyPackage::getString(kTexts, kRowSpare), 2);
    }
    freeLabel_ = childByEntry(refreshButton_, kFreeLabel);
    if (auto* t = dynamic_cast<ui::Text*>(freeLabel_)) setDropString(t, UnluckyPackage::getString(kTexts, kRowFree));
    freeCount_ = textByEntry(refreshButton_, kFreeCount);
    coinSign_ = childByEntry(refreshButton_, kCoinSign);

    DeskDisplay();
    // The division must stay in floating point, as 1 / 3 would give 0. The overlay is looked up
    // when the delay ends, so if there is none by then no guide is shown.
    runAction(Sequence::create(DelayTime::create(1.0 / 3), CallFunc::create([this] {
                                   if (LayerHardlySprout* overlay = LayerHardlySprout::instance)
                                       overlay->CanadianShowTreasureMoscowSpinGuide(spinButton_);
                               })));
    return true;
}

// An index outside the track, or a cell the layout lacks, gives (0, 0), so callers need no check
// of their own.
Vec2 BenefitJumperTreasureExpress::cellPosition(int c) const {
    Node* node = (c >= 0 && c < kCellCount) ? cells_[c] : nullptr;
    return node ? node->getPosition() : Vec2();
}

void BenefitJumperTreasureExpress::drawCellLabels() {
    for (int c = 0; c < kCellCount; ++c) setLabel(textByEntry(cells_[c], kCellLabel), cellAmountText(cellAmount(c)));
}

void BenefitJumperTreasureExpress::setEnabled(ui::Widget* button, bool enabled) {
    if (button) button->setEnabled(enabled);
}

// Redraws what depends on the stored state. It decides the enabled state of spin, buy and refresh
// from the collected count, but does not touch the close button, which the spin and the departure
// have to release themselves.
void BenefitJumperTreasureExpress::DeskDisplay() {
    const int t = tickets();
    setLabel(ticketsCaption_,
             UnluckyPackage::getString(kTexts, kRowTickets) + std::to_string(t) + "/" + std::to_string(kSpinCost));
    setLabel(ticketsBadge_, "x" + std::to_string(t));
    if (cursor_) cursor_->setPosition(cellPosition(cursor()));

    const int n = collected();
    // Spinning and buying exclude each other: with 3 cells collected spin is enabled, with 4 it is
    // off and buy and refresh are on.
    setEnabled(buyButton_, n > 3);
    setEnabled(refreshButton_, n > 3);
    setEnabled(spinButton_, n < 4);

    const int free = config(kFreeRefreshes);
    if (coinSign_) coinSign_->setVisible(free < 1);
    if (freeLabel_) freeLabel_->setVisible(free > 0);
    if (freeCount_) {
        freeCount_->setVisible(free > 0);
        setDropString(freeCount_, std::to_string(free) + "/1");
    }

    for (int k = 0; k < kSlotCount; ++k) {
        Node* container = childByEntry(slots_[k], kSlotContainer);
        ui::Text* amount = textByEntry(slots_[k], kSlotAmount);
        // Icons from the last redraw are removed first, for empty slots too; without this they
        // would pile up, and a departed train would come back loaded.
        if (container) container->removeAllChildren();
        if (k >= n) {
            if (amount) amount->setVisible(false);
            continue;
        }
        const int c = cell(k);
        const int value = cellAmount(c);
        if (container) {
            if (Node* icon = PaletteRefresh::getNode(GameItem(rewardItems[c]), value, 0, false)) {
                if (Node* label = icon->getChildByName("Text")) label->setVisible(false);
                icon->setScale(0.6f);
                container->addChild(icon);
            }
        }
        if (amount) {
            amount->setVisible(true);
            const std::string grouped = UnluckyPackage::getSaveString(value);
            setDropString(amount, rewardItems[c] == 14 ? grouped : "x" + grouped);
        }
    }

    drawCellLabels();
    setLabel(textChild(buyButton_), priceText());

    if (note_) {
        if (n < 4) {
            note_->setScale(0.0f);
        } else {
            popNote();
        }
    }
}

void BenefitJumperTreasureExpress::popNote() {
    if (!note_) return;
    note_->stopAllActions();
    note_->runAction(popIn(note_));
}

void BenefitJumperTreasureExpress::showTip(int row) {
    if (!tip_) return;
    if (ui::Text* t = textChild(tip_)) setDropString(t, UnluckyPackage::getString(kTexts, row), 3);
    // The running tip is stopped because its closing Hide would otherwise take the new text away
    // early. The new run lasts about 2.2 s: 0.33 to grow, 1.5 held, 0.33 to shrink.
    tip_->stopAllActions();
    tip_->runAction(Sequence::create(popIn(tip_), EaseBackOut::create(ScaleTo::create(0.33, 0.0f)), Hide::create()));
}

void BenefitJumperTreasureExpress::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    Node* button = pressFeedback(sender, type);
    // A null from pressFeedback() means this touch event triggers nothing. Once closing_ is set
    // further taps are dropped, so the closing frames and the removal start a single time.
    if (!button || closing_) return;
    switch (button->getTag()) {
        case kTagClose:
            closing_ = true;
            if (timeline_) timeline_->gotoFrameAndPlay(73, 100, false);
            // 0.45 s is the length of the closing frames 73 to 100 at 60 frames a second (27 /
            // 60), so the layer goes when they end.
            runAction(Sequence::create(DelayTime::create(0.45), RemoveSelf::create()));
            playScreenEffect("aab_she_container");
            break;
        case kTagSpin: {
            playScreenEffect("aab_oth_follow");
            // The refusal is tested before the tickets are taken, so a refused spin takes none and
            // just shows its tip.
            const SpinRefusal refusal = spinRefusal();
            if (refusal != SpinRefusal::None) {
                showTip(refusal == SpinRefusal::FewTickets ? kRowFewTickets : kRowAllCollected);
                break;
            }
            // Tickets are taken at the start of the run, not on landing. The caption is updated
            // here by hand; the badge follows with the DeskDisplay() after the landing.
            takeSpinTickets();
            setLabel(ticketsCaption_, UnluckyPackage::getString(kTexts, kRowTickets) + std::to_string(tickets()) + "/" +
                                          std::to_string(kSpinCost));
            spin();
            break;
        }
        case kTagBuy:
            playScreenEffect("aab_oth_follow");
            // The request leaves the layer open. The departure starts later, when the
            // purchase-complete popup closes and calls OfferMove().
            sendBuyRequest(product());
            break;
        case kTagRefresh:
            if (!refresh()) {
                NotificationCenter::instance().postNotification(notify::kShowCoinsStore);
                break;
            }
            playScreenEffect("aab_con_black");
            DeskDisplay();
            break;
        case kTagHelp:
            playScreenEffect("aab_oth_follow");
            if (Node* parent = getParent()) {
                if (BetterSaleTreasureFiniteHelp* help = BetterSaleTreasureFiniteHelp::create())
                    parent->addChild(help, 0, BetterSaleTreasureFiniteHelp::kName);
            }
            break;
        default: break;
    }
}

// Starts the cursor run from the stored cell. Spin and close stay locked until the landing unlocks
// them, because closing would cut the run short after the tickets were taken. If drawSteps() gives
// 3, selectNurse() counts from 27 down to 0, which makes 28 moves.
void BenefitJumperTreasureExpress::spin() {
    setEnabled(spinButton_, false);
    setEnabled(closeButton_, false);
    stepCell = cursor();
    const int a = drawSteps(stepCell);
    selectNurse(a + 24);
}

// Moves the cursor one cell and schedules itself with n - 1; at n = 0 it hands over to landing().
// A step lasts 3 * d: 0.075 s while n is 7 or more, then longer each time, from 0.15 s at n = 6 up
// to 0.6 s at n = 0.
void BenefitJumperTreasureExpress::selectNurse(int n) {
    const double d = n >= 8 ? 0.025 : (8 - n) * 0.025;
    stepCell = (stepCell + 1) % kCellCount;
    if (cursorTimeline_) cursorTimeline_->gotoFrameAndPlay(2, 10, false);
    // Without a cursor the steps run on the layer, which is placed where it already stands, so the
    // timing and the landing stay the same.
    Node* target = cursor_ ? cursor_ : this;
    const Vec2 at = cellPosition(stepCell);
    target->runAction(Sequence::create(
        DelayTime::create(d), CallFunc::create([n] { playScreenEffect(n < 1 ? "aab_cri_pass" : "aab_ric_bird"); }),
        Place::create(cursor_ ? at : target->getPosition()), DelayTime::create(2 * d), CallFunc::create([this, n] {
            if (n >= 1) {
                selectNurse(n - 1);
            } else {
                landing();
            }
        })));
}

void BenefitJumperTreasureExpress::landing() {
    playScreenEffect("aab_met_relay");
    // The final cell is stored before the icon flies, so DeskDisplay() leaves the cursor here and
    // the next spin starts from it.
    setConfig(kCursor, stepCell);
    if (cursorTimeline_) cursorTimeline_->gotoFrameAndPlay(2, 10, false);

    const int landed = stepCell;
    // Runs when the flight ends, or at once if there is no icon. land() comes before DeskDisplay()
    // so that the redraw includes its result, and the enabling comes before it too, so that it can
    // switch spin off again once four cells are collected.
    auto arrive = [this, landed] {
        land(landed);
        setEnabled(spinButton_, true);
        setEnabled(closeButton_, true);
        DeskDisplay();
        if (LayerHardlySprout* overlay = LayerHardlySprout::instance) overlay->tryShowHistoryExpressColumnGuide(train_);
    };
    Node* cellNode = cells_[landed];
    Node* parent = cellNode ? cellNode->getParent() : nullptr;
    // land() has not run yet, so collected() is the index of the next free slot: with 2 collected
    // the icon flies to slot 2, the third one. The clamp keeps the index inside the array when all
    // slots are taken.
    Node* container = childByEntry(slots_[std::min(collected(), kSlotCount - 1)], kSlotContainer);
    Node* icon =
        parent ? PaletteRefresh::getNode(GameItem(rewardItems[landed]), cellAmount(landed), 5, false) : nullptr;
    if (!icon) {
        arrive();
        return;
    }
    icon->setPosition(cellNode->getPosition());
    icon->setScale(0.6f);
    parent->addChild(icon);
    // The icon is a child of the cell's parent, so the slot's origin is taken through world space
    // into that node's coordinates. Without a container the icon stays in place for the same 0.8
    // s.
    const Vec2 to =
        container ? parent->convertToNodeSpace(container->convertToWorldSpace(Vec2())) : icon->getPosition();
    icon->runAction(
        Sequence::create(MoveTo::create(0.8, to), Hide::create(), CallFunc::create(arrive), RemoveSelf::create()));
}

// Sends the loaded train away and brings it back empty in 4.5 s: 2 s to x -300, 0.5 s of waiting,
// then 2 s from x 1300 to 318. Both moves go left and y is kept.
void BenefitJumperTreasureExpress::OfferMove() {
    if (note_) note_->setVisible(false);
    setEnabled(buyButton_, false);
    setEnabled(closeButton_, false);
    setEnabled(refreshButton_, false);
    if (trainTimeline_) trainTimeline_->gotoFrameAndPlay(60, 140, true);
    playScreenEffect("aab_dir_port");
    // Without a train in the layout the same times pass on the layer.
    Node* runner = train_ ? train_ : this;
    const float y = runner->getPositionY();
    auto move = [this, y](float x) -> FiniteTimeAction* {
        if (!train_) return DelayTime::create(2.0);
        return MoveTo::create(2.0, Vec2(x, y));
    };
    runner->runAction(Sequence::create(move(-300), DelayTime::create(0.5), CallFunc::create([this, y] {
                                           // The count is cleared only after the first move, so
                                           // the train leaves with its icons and comes back
                                           // without them.
                                           setConfig(kCollected, 0);
                                           DeskDisplay();
                                           playScreenEffect("aab_mot_er");
                                           if (train_) train_->setPosition(Vec2(1300, y));
                                       }),
                                       move(318), CallFunc::create([this] {
                                           // Ends the frame loop started above. DeskDisplay() runs
                                           // last: with nothing collected it disables buy and
                                           // refresh again, while close stays enabled.
                                           if (trainTimeline_) trainTimeline_->gotoFrameAndPause(0);
                                           setEnabled(buyButton_, true);
                                           setEnabled(closeButton_, true);
                                           setEnabled(refreshButton_, true);
                                           DeskDisplay();
                                       })));
}
