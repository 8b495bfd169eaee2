// The shell tower layer: the widgets, the refresh, the run start, the pick with
// its draw and the ghost rule, the treat and the close button.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameClock.h"
#include "core/Notifications.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Platform.h"
#include "engine/Timeline.h"
#include "engine/UIScrollView.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "minigames/shell/ShellLayoutNames.h"
#include "minigames/shell/SubroutineShellMethod.h"

using namespace engine;
using namespace shell_layout;

namespace {

// Runs the tower screen: it shows the state of the stored run and turns presses into a run start,
// a pick, an answer to a ghost or a close. init looks up the widgets once; updateSpring then
// redraws the screen from the stored values and counts_, so the run start, the treat and the end
// of a run call it after changing them. A shell press goes through onButton to
// onTextbookShellTouch, which settles the outcome with drawContents and leaves the staging to
// finishPick. picking_ stays set for that whole time and holds back the main, close and shell
// buttons.
enum ButtonTag { kTagMain = 10, kTagClose = 11, kTagTreat = 12, kTagGiveUp = 13 };

constexpr float kOpenDelay = 0.2f;
constexpr int kOpenEndFrame = 75;
constexpr int kDecorationEndFrame = 120;
constexpr float kIntroDelay = 0.5f;
constexpr float kIntroGrow = 0.2f;
constexpr float kShellShowDelay = 0.5f;
// The 28 frames of the appearing animation at 60 a second, so the loop takes over just as it ends.
constexpr float kShellLoopDelay = 0.4667f;
constexpr int kShellShowEnd = 28;
constexpr int kShellLoopEnd = 188;
constexpr int kShellOpenEnd = 405;
constexpr int kShellRestStart = 425;
constexpr int kShellRestEnd = 430;
constexpr float kTopRefreshDelay = 0.9167f;
constexpr int kCloseStartFrame = 520;
constexpr int kCloseEndFrame = 535;
constexpr int kPriceShown = 2000;  // coins per missing ticket on the price label

// The pick's timing.
constexpr float kRevealDelay = 1.1167f;
constexpr float kPointerMove = 0.5f;
constexpr float kFloorBurstLife = 0.6667f;
constexpr float kPointerSettle = 0.7f;
constexpr float kFlyTime = 0.5f;
constexpr float kRewardBurstLife = 0.9333f;
// Reveal, flight and this wait add up to 1.1167 + 0.5 + 2.0 = 3.6167 s, the length of the picked
// shell's 217 opening frames (188 to 405) at 60 a second. A change to one of these times makes
// settle cut the opening short or come late.
constexpr float kAfterFly = 2.0f;
constexpr float kPickDone = 0.0833f;
// The 65 frames from 50 to 115 at 60 a second, after which the ghost loop starts.
constexpr float kGhostLoopDelay = 1.0833f;
// The same step showFormRewardItems uses while a kind is still missing, so the flying icon heads
// for the place its list icon will take.
constexpr int kListSpacing = 70;

Vec2 kHolderIconPos(0.0f, 30.0f);
constexpr float kHolderIconScale = 0.7f;
const Color3B kShellGrey(127, 127, 127);

std::string shellName(int i) { return getEncEnterBothId(kShellPrefix) + std::to_string(i + 1); }

// This helper and the two below accept null, so a node the layout does not have is passed over.
void playFrames(Timeline* timeline, int start, int end, bool loop) {
    if (timeline) timeline->gotoFrameAndPlay(start, end, loop);
}

void showNode(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void setEnabled(ui::Widget* widget, bool enabled) {
    if (widget) widget->setEnabled(enabled);
}

// A looping layout effect on parent, removed after life seconds.
void burst(Node* parent, int layoutEntry, int endFrame, float scale, Vec2 position, float life) {
    if (!parent) return;
    const std::string file = getEncEnterBothId(layoutEntry);
    Node* node = Layouts::createNode(file);
    Timeline* timeline = Layouts::createTimeline(file);
    node->runAction(timeline);
    timeline->gotoFrameAndPlay(0, endFrame, true);
    node->setScale(scale);
    node->setPosition(position);
    parent->addChild(node, 10);
    node->runAction(Sequence::create(DelayTime::create(life), RemoveSelf::create()));
}

}  // namespace

SubroutineShellMethod* SubroutineShellMethod::create() { return createObject<SubroutineShellMethod>(); }

SubroutineShellMethod::~SubroutineShellMethod() = default;

bool SubroutineShellMethod::init() {
    // The tower opens with its own sound instead of the common one.
    if (!Layer::init()) return false;
    // Closing continues the home queue unless closeLayer says otherwise.
    continueHomeQueueOnClose();
    topArea_ = openLayout(kLayerLayout, 0, kPopupTallRaise, kTopArea);
    // The main button, hidden by init, comes back when the opening has played,
    // unless a ghost waits for its answer by then.
    runAction(Sequence::create(DelayTime::create(kOpenDelay), CallFunc::create([this] {
                                   if (getTimeline()) getTimeline()->gotoFrameAndPlay(0, kOpenEndFrame, false);
                               }),
                               DelayTime::create(kOpenEndFrame / 60.0), CallFunc::create([this] {
                                   if (!(ghostPanel_ && ghostPanel_->isVisible())) showNode(mainButton_, true);
                               })));

    if (Node* decoration = childByEntry(topArea_, kDecoration)) {
        Timeline* timeline = Layouts::createTimeline(getEncEnterBothId(kDecorationTimeline));
        decoration->runAction(timeline);
        timeline->gotoFrameAndPlay(0, kDecorationEndFrame, true);
    }

    introPanel_ = childByEntry(topArea_, kIntroPanel);
    introTexts_[0] = textByEntry(introPanel_, kIntroTitle);
    introTexts_[1] = textByEntry(introPanel_, kIntroBody);
    introTexts_[2] = textByEntry(introPanel_, kIntroHint);

    runPanel_ = childByEntry(topArea_, kRunPanel);
    shellsBox_ = childByEntry(runPanel_, kShellsBox);
    for (int i = 0; i < kShells; ++i) {
        shells_[i] = shellsBox_ ? shellsBox_->getChildByName(shellName(i)) : nullptr;
        // The index becomes the button's tag, by which onButton tells which shell was pressed.
        shellButtons_[i] = wireButton(shells_[i], kButtonEntry, i);
        showNode(childByEntry(shells_[i], kShellBadge), false);
        Node* holder = childByEntry(shells_[i], kShellHolder);
        if (!holder) continue;
        const std::string file = getEncEnterBothId(kShellLayout);
        Node* copy = Layouts::createNode(file);
        Timeline* timeline = Layouts::createTimeline(file);
        copy->runAction(timeline);
        timeline->gotoFrameAndPlay(0, 0, false);
        holder->addChild(copy);
        shellTimelines_[i] = timeline;
        wonBadges_[i] = childByEntry(copy, kWonBadge);
        Node* box = childByEntry(copy, kContentBox);
        holders_[i] = childByEntry(box, kContentHolder);
        tints_[i] = childByEntry(box, kContentTint);
    }

    ghostPanel_ = childByEntry(runPanel_, kGhostPanel);
    ghostText_ = textByEntry(ghostPanel_, kIntroBody);
    // The treat button only tints when pressed.
    treatButton_ = wirePopupButton(childByEntry(ghostPanel_, kTreatButton), kTagTreat,
                                   [this](Ref* sender, ui::Widget::TouchEventType type) {
                                       // pressFeedback stands first so the tint follows the touch
                                       // even while closing. onButton has no branch for this
                                       // button, so the closing check is made here.
                                       if (pressFeedback(sender, type, kGreyPress) && !isClosing()) onBigTreatTouch();
                                   });
    treatLabel_ = textByEntry(treatButton_, kTreatLabel);
    treatCoin_ = childByEntry(treatButton_, kTreatCoin);
    treatPriceLabel_ = textByEntry(treatButton_, kTreatPrice);
    giveUpButton_ = wireButton(ghostPanel_, kGiveUpButton, kTagGiveUp);
    giveUpLabel_ = textByEntry(giveUpButton_, kGiveUpLabel);

    topPanel_ = childByEntry(runPanel_, kTopPanel);
    if (Node* light = childByEntry(childByEntry(topPanel_, kTopLightHolder), kTopLight)) {
        light->runAction(RepeatForever::create(RotateBy::create(2.0, 360.0f)));
    }

    rewardList_ = childByEntry(runPanel_, kRewardList);
    for (int k = 0; k < kKinds && rewardList_; ++k) {
        listIcons_[k] = getRewardCollection(k);
        listIcons_[k]->setVisible(false);
        rewardList_->addChild(listIcons_[k]);
    }

    closeButton_ = wireButton(topArea_, kPopupCloseButton, kTagClose);
    mainButton_ = wireButton(topArea_, kButtonEntry, kTagMain);
    startLabel_ = textByEntry(mainButton_, kStartLabel);
    cashLabel_ = textByEntry(mainButton_, kCashLabel);
    greyCashLabel_ = textByEntry(mainButton_, kGreyCashLabel);
    pricePanel_ = childByEntry(mainButton_, kPricePanel);
    priceLabel_ = textChild(pricePanel_);
    ticketIcon_ = childByEntry(mainButton_, kTicketIcon);
    ticketLabel_ = textChild(ticketIcon_);

    tower_ = dynamic_cast<ui::ScrollView*>(childByEntry(topArea_, kTower));
    if (tower_) tower_->setScrollBarWidth(0.0f);
    pointer_ = childByEntry(tower_, kPointer);
    for (int h = 0; h < kFloors && tower_; ++h) {
        // Floors count from 0 and the item names from 1, so floor 0 is Item1.
        floorItems_[h] = tower_->getChildByName("Item" + std::to_string(h + 1));
        highlights_[h] = childByEntry(floorItems_[h], kFloorLight);
    }

    getMutableItemCount();
    playScreenEffect("aab_par_buy");
    updateSpring();
    // updateSpring has just shown the button, so the hiding has to come after it. The action
    // queued above brings it back at 0.2 + 75 / 60 = 1.45 s.
    showNode(mainButton_, false);
    return true;
}

Node* SubroutineShellMethod::floorItem(int h) const { return h >= 0 && h < kFloors ? floorItems_[h] : nullptr; }

// Gives the container offset for floor h. Up to floor 7 the tower stays at 0; floor 8 gives (6 -
// 8) * 35.21 = -70.42 and floor 22 gives -563.36; from 23 on it rests at -568.57.
float SubroutineShellMethod::scrollYForFloor(int h) {
    if (h <= 7) return 0.0f;
    if (h <= 22) return static_cast<float>((6 - h) * 35.21);
    return -568.57f;
}

void SubroutineShellMethod::showFloorHighlight(int h) {
    for (int i = 0; i < kFloors; ++i) showNode(highlights_[i], i == h);
}

void SubroutineShellMethod::placePointerAt(int h) {
    Node* item = floorItem(h);
    if (!pointer_ || !item) return;
    // Moves the pointer in y alone and drops the fraction, so 123.8 becomes 123.
    pointer_->setPositionY(std::trunc(item->getPositionY()));
}

void SubroutineShellMethod::showShellsAgain() {
    for (int i = 0; i < kShells; ++i) {
        Node* shell = shells_[i];
        if (!shell) continue;
        shell->setVisible(false);
        Timeline* copy = shellTimelines_[i];
        // Ends a sequence left from an earlier refresh, which would otherwise run beside the new
        // one. The shell's timeline is not touched, as it runs on the copy inside the holder.
        shell->stopAllActions();
        shell->runAction(Sequence::create(DelayTime::create(kShellShowDelay), Show::create(),
                                          CallFunc::create([copy] { playFrames(copy, 0, kShellShowEnd, false); }),
                                          DelayTime::create(kShellLoopDelay), CallFunc::create([copy] {
                                              playFrames(copy, kShellShowEnd, kShellLoopEnd, true);
                                          })));
    }
}

void SubroutineShellMethod::setShellButtonsEnabled(bool enabled) {
    for (ui::Widget* button : shellButtons_) setEnabled(button, enabled);
}

// Redraws the screen for one of three states: no run (floor below 0), climbing, or the top
// reached. The states share widgets, so one that is shown in one state has to be hidden where it
// does not belong.
void SubroutineShellMethod::updateSpring() {
    if (introTexts_[0]) setDropString(introTexts_[0], 241, 2);
    if (introTexts_[1]) setDropString(introTexts_[1], 242, 3);
    if (introTexts_[2]) setDropString(introTexts_[2], 243, 2);
    if (ghostText_) setDropString(ghostText_, 244, 3);
    if (giveUpLabel_) setDropString(giveUpLabel_, 245);
    if (treatLabel_) setDropString(treatLabel_, 246);
    if (startLabel_) setDropString(startLabel_, 247);
    if (cashLabel_) setDropString(cashLabel_, 248);
    if (greyCashLabel_) setDropString(greyCashLabel_, 248);

    const int h = floor();
    if (h < 0) {
        // No run: the intro grows in after half a second.
        if (introPanel_) {
            introPanel_->setVisible(false);
            introPanel_->stopAllActions();
            introPanel_->runAction(Sequence::create(DelayTime::create(kIntroDelay), Show::create()));
            for (int i = 0; i < 3; ++i) {
                ui::Text* text = introTexts_[i];
                if (!text) continue;
                const float scale = i == 0 ? 1.0f : text->getScale();
                text->stopAllActions();
                text->setScale(0.0f);
                text->runAction(Sequence::create(DelayTime::create(kIntroDelay), ScaleTo::create(kIntroGrow, scale)));
            }
        }
        showNode(runPanel_, false);
        showNode(mainButton_, true);
        setEnabled(mainButton_, true);
        showNode(ticketLabel_, true);
        showNode(ticketIcon_, true);
        showNode(cashLabel_, false);
        showNode(greyCashLabel_, false);
        showFloorHighlight(-1);
        // With no run open the tower is scrolled to the highest floors, with the pointer on
        // kTopFloor and no floor lit.
        if (tower_) tower_->setInnerContainerPosition(Vec2(0.0f, -572.0f));
        placePointerAt(kTopFloor);
        const int t = ticket();
        if (t < kFreeRunTickets) {
            showNode(pricePanel_, true);
            if (ticketIcon_) ticketIcon_->setPositionX(50.0f);
            if (ticketLabel_) ticketLabel_->setString(std::to_string(t));
            // Each missing ticket adds 2000, so three missing show 6000. With enough tickets the
            // other branch hides the price and caps the shown number at kFreeRunTickets.
            if (priceLabel_) priceLabel_->setString(std::to_string((kFreeRunTickets - t) * kPriceShown));
            showNode(startLabel_, true);
        } else {
            showNode(pricePanel_, false);
            if (ticketIcon_) ticketIcon_->setPositionX(118.0f);
            if (ticketLabel_) ticketLabel_->setString(std::to_string(kFreeRunTickets));
        }
        return;
    }

    showNode(introPanel_, false);
    showNode(runPanel_, true);
    showNode(mainButton_, true);
    setEnabled(mainButton_, false);
    showNode(cashLabel_, false);
    // At floor 0 nothing has been won yet, so the button stays disabled. The visibility of
    // cashLabel_ also matters beyond looks: onBtnIcecarving reads it to decide whether the leave
    // dialog opens.
    if (h != 0) {
        setEnabled(mainButton_, true);
        showNode(cashLabel_, true);
    }
    showNode(startLabel_, false);
    showNode(greyCashLabel_, true);
    showNode(pricePanel_, false);
    showNode(ticketIcon_, false);
    showFloorHighlight(h);
    placePointerAt(h);
    if (tower_) tower_->setInnerContainerPosition(Vec2(0.0f, scrollYForFloor(h)));
    showShellsAgain();

    if (h < kTopFloor) {
        showNode(topPanel_, false);
        // Comes after the main button was shown above, because showGhostPanel hides it again.
        if (ghostPending()) {
            // A ghost met before the app went away still waits for its answer.
            showGhostPanel(false);
        } else {
            showNode(shellsBox_, true);
            showNode(ghostPanel_, false);
        }
        showFormRewardItems(false);
        return;
    }
    // The top is reached.
    showNode(shellsBox_, false);
    showNode(ghostPanel_, false);
    showNode(topPanel_, true);
    if (getTimeline()) getTimeline()->gotoFrameAndPlay(130, 209, false);
    playScreenEffect("aab_mod_avenue");
    runAction(Sequence::create(DelayTime::create(kTopRefreshDelay), CallFunc::create([this] {
                                   showFormRewardItems(true);
                                   showNode(mainButton_, true);
                               })));
}

void SubroutineShellMethod::onButton(Node* button) {
    if (isClosing() || !button) return;
    // Shell tags double as indexes into shellButtons_. Other buttons have tags too, so the range
    // is tested before the lookup and the pointer is compared after it.
    const int tag = button->getTag();
    if (button == mainButton_) {
        onBtnIcecarving();
    } else if (button == closeButton_) {
        onBtnOffOrange();
    } else if (button == giveUpButton_) {
        onBtnGiveDimPractise();
    } else if (tag >= 0 && tag < kShells && button == shellButtons_[tag]) {
        onTextbookShellTouch(tag);
    }
}

// One button with three jobs, chosen by the floor: below 0 it starts a run, from kTopFloor on it
// opens the cash-out, and in between it may ask about leaving.
void SubroutineShellMethod::onBtnIcecarving() {
    playScreenEffect("aab_col_creation");
    if (picking_) return;
    const int f = floor();
    if (f < 0) {
        const int price = runPrice();
        if (price > 0) {
            // Tested before anything is stored: too few coins ask for the coin store and leave the
            // tickets and the run as they were.
            if (ItemSouthCount::count() < price) {
                NotificationCenter::instance().postNotification(notify::kShowCoinsStore);
                return;
            }
            ItemSouthCount::BestsellerCount(-price);
        }
        setDefaultDumpling(kTicketKey, 0);
        setDefaultDumpling(kFloorKey, 0);
        setDefaultDumpling(kGhostFloorKey, -1);
        setDefaultDumpling(kTreatKey, 0);
        setDefaultDumpling(kGhostPendingKey, 0);
        updateSpring();
        return;
    }
    if (f > kTopFloor - 1) {
        showRewardsBoy();
        return;
    }
    if (cashLabel_ ? cashLabel_->isVisible() : f >= 1) showEnemyNowDailog();
}

// Draws a kind from 0 to 12 for each shell, then puts the ghost over one of them and returns that
// shell. The ghost's place depends on pick, so the shell has to be chosen first.
int SubroutineShellMethod::drawContents(int pick, std::array<int, kShells>& contents) {
    for (int i = 0; i < kShells; ++i) {
        int c = platform::rand() % 13;
        // About one draw in four is replaced by a kind from 9 to 12, but just while the seconds
        // value modulo 10 is at most 4.
        if (platform::rand() % 100 <= 24 && getLoopSecs() % 10 <= 4) c = platform::rand() % 4 + 9;
        // Kinds 7 and 12 stay half the time and otherwise turn into 2 to 5: a 12 with a roll of 30
        // and a next draw of 9 becomes 9 % 4 + 2 = 3.
        if ((c == 7 || c == 12) && platform::rand() % 100 <= 49) c = platform::rand() % 4 + 2;
        contents[i] = c;
    }
    // Adding kShells before the second remainder keeps g in range for a negative value: -1 becomes
    // kShells - 1.
    int g = ((getLoopSecs() % kShells) + kShells) % kShells;
    const int f = floor();
    const int fc = std::min(f, kTopFloor);
    const int gf = ghostPick();
    // On floors 0 to 3, and within two floors of the one ghostPick gives, a ghost due in the
    // picked shell moves to the next shell, wrapping after the last.
    if (f < 4 && g == pick) g = (pick + 1) % kShells;
    if (fc - gf <= 2 && g == pick) g = (pick + 1) % kShells;
    // The gap that forces a ghost shrinks with height: 5 to 7 on floors 0 to 4, 4 to 6 on floors 5
    // to 14, 3 to 5 on floors 15 to 24. With gf at -1, floor 3 has a gap of 4 and is not forced,
    // floor 4 has 5 and is forced if the draw gives 5, and floor 5 has 6, which reaches any
    // threshold there.
    const int threshold = platform::rand() % 3 + 5 - (fc + 5) / 10;
    if (fc - gf >= threshold) {
        // Overrides both moves above. Here and in the branch below, a ghost in the picked shell is
        // recorded with its floor.
        g = pick;
        setDefaultDumpling(kGhostFloorKey, fc);
    } else if (g == pick) {
        setDefaultDumpling(kGhostFloorKey, fc);
    }
    contents[g] = kGhost;
    return g;
}

void SubroutineShellMethod::onTextbookShellTouch(int pick) {
    if (picking_ || pick < 0 || pick >= kShells || floor() < 0 || floor() >= kTopFloor || ghostPending()) return;
    picking_ = true;
    setEnabled(mainButton_, false);
    showNode(cashLabel_, false);
    showNode(greyCashLabel_, true);
    playScreenEffect("aab_ime_coke");

    ghostShell_ = drawContents(pick, contents_);
    for (int i = 0; i < kShells; ++i) {
        if (holders_[i]) {
            holders_[i]->removeAllChildren();
            Node* icon = getRewardCollection(contents_[i]);
            icon->setPosition(kHolderIconPos);
            icon->setScale(kHolderIconScale);
            holders_[i]->addChild(icon);
        }
        if (tints_[i]) tints_[i]->setColor(Color3B::WHITE);
    }
    playFrames(shellTimelines_[pick], kShellLoopEnd, kShellOpenEnd, false);

    const ShellRewardKind kind = contents_[pick];
    int slot = 0;
    if (kind < kGhost) {
        // Counted before the slot is worked out, since rowPosition centres the row on the number
        // of kinds won. With kinds 1 and 4 held and 3 drawn, one lower kind is won, so the slot is
        // 1 of three and x is (1 - 1) * 70 = 0.
        ++counts_[kind];
        for (int k = 0; k < kind; ++k) slot += counts_[k] > 0 ? 1 : 0;
    } else {
        // Kept across a restart until the treat or the give-up answers it.
        setDefaultDumpling(kGhostPendingKey, 1);
        slot = kindsWon();
    }

    Node* flying = getRewardCollection(kind);
    Vec2 target;
    if (shellsBox_) {
        flying->setVisible(false);
        if (shells_[pick]) flying->setPosition(shells_[pick]->getPosition());
        shellsBox_->addChild(flying, 10);
        const Vec2 inList = fishing_severalCapital(slot, kListSpacing, 0);
        // inList is a point in the reward list, but the icon hangs in shellsBox_, so the point is
        // converted through world space.
        target = rewardList_ ? shellsBox_->convertToNodeSpace(rewardList_->convertToWorldSpace(inList)) : inList;
    } else {
        // finishPick runs its whole sequence on this icon, so it gets a parent even when there is
        // no shellsBox_.
        addChild(flying);
        flying->setVisible(false);
    }
    finishPick(pick, kind, flying, target);

    // Stays locked until done in finishPick enables the shells and the close button again.
    setShellButtonsEnabled(false);
    for (int i = 0; i < kShells; ++i) showNode(wonBadges_[i], false);
    if (kind < kGhost) showNode(wonBadges_[pick], true);
    setEnabled(closeButton_, false);
}

// Plays out a drawn pick as four steps of one sequence: reveal at 1.1167 s, landed at 1.6167 s,
// settle at 3.6167 s and done at 3.7 s. For a ghost the same clock runs, but the icon stays
// hidden, the floor is unchanged and settle opens the ghost panel.
void SubroutineShellMethod::finishPick(int pick, ShellRewardKind kind, Node* flying, Vec2 target) {
    const bool ghost = kind == kGhost;
    const int fc = std::min(floor(), kTopFloor);

    auto reveal = CallFunc::create([this, ghost, fc, flying] {
        if (ghost) {
            playScreenEffect("aab_tho_aggregation");
            return;
        }
        flying->setVisible(true);
        const int next = std::min(fc + 1, kTopFloor);
        // Stored before the pointer moves, so the climb counts even when the pointer or the floor
        // item is missing.
        setDefaultDumpling(kFloorKey, next);
        // fc is still the old floor, taken before the new one was stored, so the pointer starts
        // its move from there.
        placePointerAt(fc);
        showFloorHighlight(next);
        Node* item = floorItem(next);
        if (!pointer_ || !item) return;
        pointer_->runAction(
            Sequence::create(MoveTo::create(kPointerMove, item->getPosition()), CallFunc::create([item] {
                                 burst(item, kFloorBurst, 40, 0.39f, Vec2(36.0f, 15.0f), kFloorBurstLife);
                             }),
                             DelayTime::create(kPointerSettle), CallFunc::create([this, next] {
                                 if (pointer_) pointer_->setPositionY(std::trunc(pointer_->getPositionY()));
                                 if (tower_) tower_->setInnerContainerPosition(Vec2(0.0f, scrollYForFloor(next)));
                             })));
    });
    auto landed = CallFunc::create([this, ghost, pick, target] {
        if (!ghost) {
            playScreenEffect("aab_beg_young");
            burst(shellsBox_, kRewardBurst, 56, 0.5f, target + Vec2(2.0f, -15.0f), kRewardBurstLife);
        }
        // The flying icon is hidden by now and the list takes over with the new amount. The
        // unpicked shells then open in grey to show what they held.
        showFormRewardItems(false);
        for (int i = 0; i < kShells; ++i) {
            if (i == pick) continue;
            playFrames(shellTimelines_[i], kShellLoopEnd, kShellOpenEnd, false);
            if (tints_[i]) tints_[i]->setColor(kShellGrey);
        }
    });
    auto settle = CallFunc::create([this, ghost] {
        if (ghost) {
            showGhostPanel(true);
            return;
        }
        for (int i = 0; i < kShells; ++i) {
            playFrames(shellTimelines_[i], kShellRestStart, kShellRestEnd, false);
            if (tints_[i]) tints_[i]->setColor(Color3B::WHITE);
        }
    });
    auto done = CallFunc::create([this, ghost] {
        saveRewardItemScared();
        for (int i = 0; i < kShells; ++i) playFrames(shellTimelines_[i], kShellShowEnd, kShellLoopEnd, true);
        setShellButtonsEnabled(true);
        setEnabled(closeButton_, true);
        // Releases the lock taken in onTextbookShellTouch. After a ghost the main button stays
        // hidden until the treat or the give-up, both of which call updateSpring.
        picking_ = false;
        if (!ghost) {
            showNode(mainButton_, true);
            setEnabled(mainButton_, true);
            showNode(startLabel_, false);
            showNode(cashLabel_, true);
            showNode(greyCashLabel_, false);
            if (getDefaultCall(kFloorKey, -1) > kTopFloor - 1) updateSpring();
        }
    });
    // RemoveSelf comes last because the sequence runs on the icon: taken away earlier, it would
    // not reach done, and picking_ would stay set.
    flying->runAction(Sequence::create(DelayTime::create(kRevealDelay), reveal, MoveTo::create(kFlyTime, target),
                                       Hide::create(), landed, DelayTime::create(kAfterFly), settle,
                                       DelayTime::create(kPickDone), done, RemoveSelf::create()));
}

// Leaves the treat, the give-up and the close button as the ways on. updateSpring passes false
// when it restores a waiting ghost, which skips the entrance animation.
void SubroutineShellMethod::showGhostPanel(bool animate) {
    showNode(shellsBox_, false);
    showNode(topPanel_, false);
    showNode(mainButton_, false);
    showNode(ghostPanel_, true);
    if (animate && getTimeline() && ghostPanel_) {
        getTimeline()->gotoFrameAndPlay(50, 115, false);
        // Runs on ghostPanel_ so that onBigTreatTouch can stop it there; otherwise a quick treat
        // would still be followed by the ghost loop.
        ghostPanel_->runAction(Sequence::create(DelayTime::create(kGhostLoopDelay), CallFunc::create([this] {
                                                    if (getTimeline()) getTimeline()->gotoFrameAndPlay(55, 115, true);
                                                })));
    }
    showTreatPrice();
}

void SubroutineShellMethod::showTreatPrice() {
    const int price = treatPrice();
    if (treatPriceLabel_) {
        treatPriceLabel_->setString(std::to_string(price));
        treatPriceLabel_->setPositionX(price == 0 ? 130.52f : 80.22f);
    }
    if (treatCoin_) treatCoin_->setPositionX(price == 0 ? 90.5f : 50.8f);
}

void SubroutineShellMethod::onBigTreatTouch() {
    playScreenEffect("aab_col_creation");
    if (!ghostPending()) return;
    // Taken before the treat index moves on, so the amount tested is also the amount charged.
    const int price = treatPrice();
    if (ItemSouthCount::count() < price) {
        NotificationCenter::instance().postNotification(notify::kShowCoinsStore);
        return;
    }
    showNode(shellsBox_, true);
    showNode(ghostPanel_, false);
    showNode(mainButton_, true);
    showNode(topPanel_, false);
    if (ghostPanel_) ghostPanel_->stopAllActions();
    setDefaultDumpling(kTreatKey, treatIndex() + 1);
    // Has to be cleared before updateSpring, which would otherwise bring the ghost panel back.
    // Floor and counts_ are left alone, so the climb goes on from the same floor.
    setDefaultDumpling(kGhostPendingKey, 0);
    ItemSouthCount::BestsellerCount(-price);
    updateSpring();
}

void SubroutineShellMethod::onBtnGiveDimPractise() {
    playScreenEffect("aab_col_creation");
    PackQuitDislikeAllDailog();
}

void SubroutineShellMethod::onBtnOffOrange() {
    playScreenEffect("aab_oth_follow");
    if (picking_) return;
    if (floor() < 0) {
        closeLayer(true);
        return;
    }
    // While the ghost panel shows, closing leads to the give-up warning instead of the leave
    // dialog. The stored flag decides if the panel is missing.
    const bool ghostShowing = ghostPanel_ ? ghostPanel_->isVisible() : ghostPending();
    if (ghostShowing) {
        PackQuitDislikeAllDailog();
    } else {
        showEnemyNowDailog();
    }
}

void SubroutineShellMethod::closeLayer(bool postCheck) {
    // Set before close starts, replacing the choice made in init.
    continueHomeQueueOnClose(postCheck);
    close(kCloseStartFrame, kCloseEndFrame, CloseSound::Silent);
}

void SubroutineShellMethod::show() {
    setVisible(true);
    // Replays the first 40 frames without refreshing the state, which stays the task of
    // updateSpring.
    if (getTimeline()) getTimeline()->gotoFrameAndPlay(0, 40, false);
}
