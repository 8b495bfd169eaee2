/*
 * Runs the popup with the path of eight levels and four chests, from layout to closing curtain.
 * buildPath finds the nodes and timelines, then calls DeskDisplay, which poses them for the stored
 * level and hands over to the subclass's startAdvance if that level was just cleared. A one-second
 * tick keeps countdown, balance and cost current. Play pays first, then runs the curtain, closes
 * and calls afterCurtain.
 */
#include "minigames/magicpair/PairPathPopup.h"

#include <string>

#include "core/GameClock.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/NotificationCenter.h"
#include "engine/Skeleton.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "minigames/magicpair/Built_inOverflowPairStart.h"
#include "minigames/magicpair/MagicPairHelpers.h"
#include "minigames/magicpair/TicketEventState.h"

using namespace engine;
using magic_pair::holdFrame;
using magic_pair::playFrames;
using magic_pair::runAfter;

namespace {
constexpr int kHelpButton = 439;
constexpr int kShopButton = 1538;
constexpr int kPlayButton = 1237;
constexpr int kShortLabel = 1570;
constexpr int kTitleText = 275;
constexpr int kCurtainHolder = 1576;
constexpr int kCurtainName = 1577;
constexpr int kPath = 270;
constexpr int kLevelNode = 1218;
constexpr int kChestNode = 1581;
constexpr int kChestTimeline = 1583;
constexpr int kBigChestTimeline = 1582;
constexpr int kCountdown = 1584;
constexpr int kBalanceHolder = 1574;
constexpr int kCostLabel = 365;
constexpr const char* kTickKey = "pair_path_tick";
constexpr double kThird = 1.0 / 3.0;
constexpr double kChestShowTime = 5.35;

// Path nodes are named by a table string plus a zero-based index, so level 1 is index 0.
Node* childNamed(Node* parent, int entry, int index) {
    return parent ? parent->getChildByName(getEncEnterBothId(entry) + std::to_string(index)) : nullptr;
}
}  // namespace

// The tick's callback captures this, so it must not outlive the popup.
PairPathPopup::~PairPathPopup() { unschedule(kTickKey); }

void PairPathPopup::buildPath() {
    const Look l = look();
    openLayout(l.layout, kPopupOpenEndFrame);
    // The opening gets a third of a second, then frames 20 to 140 loop until play() starts the
    // closing stretch at frame 140.
    runAfter(this, kThird, [this] { getTimeline()->gotoFrameAndPlay(20, 140, true); });
    Node* content = childByEntry(getRoot(), kPopupContent);

    close_ = wireButton(content, kPopupCloseButton, kTagClose);
    wireButton(content, kHelpButton, kTagHelp);
    wireButton(content, kShopButton, kTagShop);
    play_ = wireButton(content, kPlayButton, kTagPlay);
    if (ui::Text* label = textChild(play_)) setDropString(label, l.playText);
    short_ = childByEntry(content, kShortLabel);
    if (auto* label = dynamic_cast<ui::Text*>(short_)) setDropString(label, l.shortText, 3);

    const bool picture = BoundsSelectLang() == 0;
    if (Node* title = childByEntry(content, kPopupTitleHolder)) title->setVisible(picture);
    if (ui::Text* title = textByEntry(content, kTitleText)) {
        setDropString(title, l.titleText);
        title->setVisible(!picture);
    }
    if (Node* holder = childByEntry(content, kCurtainHolder)) {
        curtain_ = Skeleton::create(l.curtainSkeleton, l.curtainAtlas, 1.0f);
        if (curtain_) {
            holder->addChild(curtain_, 0, getEncEnterBothId(kCurtainName));
            curtain_->setAnimation(0, "idle", true);
        }
    }

    path_ = childByEntry(content, kPath);
    for (int i = 0; i < kPathLevels; ++i) {
        levelNodes_[size_t(i)] = childNamed(path_, kLevelNode, i);
        levelTimelines_[size_t(i)] = magic_pair::runEntryTimeline(levelNodes_[size_t(i)], l.levelTimeline);
    }
    for (int j = 0; j < 4; ++j) {
        chestNodes_[size_t(j)] = childNamed(path_, kChestNode, j);
        // The fourth chest, the one for level 8, has a timeline of its own.
        chestTimelines_[size_t(j)] =
            magic_pair::runEntryTimeline(chestNodes_[size_t(j)], j == 3 ? kBigChestTimeline : kChestTimeline);
    }
    countdown_ = textByEntry(content, kCountdown);
    balance_ = textChild(childByEntry(content, kBalanceHolder));
    cost_ = textByEntry(content, kCostLabel);

    // Has to come after all lookups above, since it poses the level and chest timelines and fills
    // the labels found there.
    DeskDisplay();
    schedule([this](float dt) { CascadingTime(dt); }, 1.0f, kTickKey);
}

bool PairPathPopup::showShort() const { return state().ticket() < state().cost(); }

void PairPathPopup::CascadingTime(float) {
    const TicketEventState& s = state();
    const int left = s.left();
    // The time left is held at 0 once the window has ended, so the label does not show a negative
    // time.
    if (countdown_) countdown_->setString(getParkStringShort(left > 0 ? left : 0));
    if (balance_) balance_->setString(std::to_string(s.ticket()));
    if (short_) short_->setVisible(showShort());
    if (cost_) cost_->setString(getStringById(look().costText) + " " + std::to_string(s.cost()));
}

void PairPathPopup::DeskDisplay() {
    CascadingTime(0);
    const int l = pathLevel();
    // Cleared levels rest on frame 40 and later ones on frame 0. The current level is skipped
    // here: it is set to frame 0 below if still unplayed, and otherwise left for startAdvance to
    // animate.
    for (int i = 0; i < kPathLevels; ++i) {
        if (i + 1 < l) holdFrame(levelTimelines_[size_t(i)], 40);
        if (i + 1 > l) holdFrame(levelTimelines_[size_t(i)], 0);
    }
    showPathAt(l);
    // Exactly the chests of cleared even levels are open.
    for (int j = 0; j < 4; ++j) {
        // Chest j belongs to level 2j + 2. At l = 5, l / 2 - 1 is 1: chest 0 is open as an earlier
        // one, chest 1 because l is odd and level 4 is thus behind, chest 2 stays shut. At l = 4
        // chest 1 is still shut, which leaves it for openChest.
        const bool open = j < l / 2 - 1 || (j == l / 2 - 1 && l % 2 == 1);
        holdFrame(chestTimelines_[size_t(j)], open ? 40 : 0);
    }
    if (!levelCleared()) {
        // The stored level can lie outside the path, and such a level has no timeline to index.
        if (l >= 1 && l <= kPathLevels) holdFrame(levelTimelines_[size_t(l - 1)], 0);
        return;
    }
    // Play is locked before the advance starts, so the cleared level cannot be paid for again
    // while it animates. Nothing in this class unlocks it; that is left to the subclass.
    enablePlay(false);
    startAdvance(l);
}

// Meant for even levels: l = 4 opens chest 1. The range check covers only the chest's animation,
// so the reward and the delayed then still run for a level without a chest.
void PairPathPopup::openChest(int l, std::function<void()> then) {
    const int chest = l / 2 - 1;
    if (chest >= 0 && chest < 4) playFrames(chestTimelines_[size_t(chest)], 0, 40);
    Built_inOverflowPairStart::showChestReward(getParent(), l);
    runAfter(this, kChestShowTime, std::move(then));
}

void PairPathPopup::enablePlay(bool on) {
    if (play_) play_->setEnabled(on);
}

void PairPathPopup::onButton(Node* button) {
    if (isClosing()) return;
    switch (button->getTag()) {
        case kTagClose:
            continueHomeQueueOnClose();
            close(340, 360);
            return;
        case kTagPlay: play(); return;
        case kTagHelp: openHelp(getParent()); return;
        case kTagShop: openShop(getParent()); return;
        default: return;
    }
}

void PairPathPopup::play() {
    // Payment decides everything that follows: when it is refused the shop opens and the popup
    // stays as it was.
    if (!state().payLevel()) {
        openShop(getParent());
        return;
    }
    // Shows the reduced balance at once instead of at the next tick.
    CascadingTime(0);
    playFrames(getTimeline(), 140, 300);
    // The level is already paid, so both buttons are locked: closing now would skip the curtain,
    // and a second play would pay twice.
    if (close_) close_->setEnabled(false);
    enablePlay(false);
    playScreenEffect("aab_pla_cloudy");
    // The curtain opens 2 s after payment and the popup closes 1 s later, so afterCurtain comes 3
    // s after the tap.
    runAfter(this, 2.0, [this] {
        if (curtain_) curtain_->setAnimation(0, "open", false);
        playScreenEffect("aab_inv_breathe");
        runAfter(this, 1.0, [this] {
            close(CloseSound::Silent);
            afterCurtain();
        });
    });
}
