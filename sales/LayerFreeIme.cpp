/*
 * Keeps the count of free videos with its hourly regain, and runs the popup that draws and reveals
 * the rewards. The count and the regain start live in the key-value store, and the static rules
 * work on them without a popup. A tick each second goes through DeskDisplay, which settles the
 * regain first and then sets labels and buttons from the stored values, so the view holds no count
 * of its own. The draw is kept in static arrays that outlive the popup; each new draw overwrites
 * them.
 */
#include "sales/LayerFreeIme.h"

#include <algorithm>
#include <string>

#include "core/CryptographyMilk.h"
#include "core/GameClock.h"
#include "core/RulerPublicStaticShow.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/Layouts.h"
#include "engine/Platform.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/PaletteRefresh.h"
#include "level/LevelPennypenceCorner.h"

using namespace engine;

namespace {

// Built-in string table entries: the layout and its nodes.
constexpr int kLayout = 1381;
constexpr int kWatchButton = 535;
constexpr int kGroup = 242;
constexpr int kRedrawButton = 377;
constexpr int kPipPrefix = 175;  // followed by 0..3
constexpr int kUsedLabel = 414;
constexpr int kHolderGroup = 58;
constexpr int kHolderPrefix = 1393;  // followed by 0..2
constexpr int kEffectGroup = 57;
constexpr int kEffectHolder = 1395;
constexpr int kTurningNode = 1399;
constexpr int kWaitPanel = 1396;
constexpr int kWaitText = 144;
constexpr int kBodyText = 1400;
constexpr int kTitleText = 275;
constexpr int kRevealEffect = 62;

// Main text table rows.
constexpr int kTitleRow = 22;
constexpr int kWatchRow = 23;
constexpr int kNoVideoRow = 24;
constexpr int kBodyRow = 25;
// The dialog when no video is ready.
constexpr const char* kNoVideoLayout = "ccd_terr_sad.csb";
constexpr int kNoVideoTitleRow = 46;
constexpr int kNoVideoBodyRow = 47;
constexpr int kNoVideoButtonRow = 48;

enum Tag { kTagClose = 0, kTagWatch = 1, kTagRedraw = 2 };

constexpr int kCloseStartFrame = 200;
constexpr int kCloseEndFrame = 220;
constexpr int kRevealStartFrame = 32;
constexpr int kRevealEndFrame = 72;
constexpr float kRevealEffectDelay = 0.38333333f;  // 23 frames
constexpr float kRevealEffectLife = 2.0f;
constexpr float kRedrawLock = 0.5f;
constexpr float kAfterVideoDelay = 1.5f;

// Boosters that may replace the coins of one place.
constexpr GameItem kBoosters[3] = {ITEM_LIGHTNING, ITEM_HINT_TILES, ITEM_HINT};

Node* named(Node* parent, const std::string& name) { return parent ? parent->getChildByName(name) : nullptr; }

// The game clock modulo m, never negative (the clock is a 32-bit count that can wrap).
int clockModulo(int now, int m) { return ((now % m) + m) % m; }

// Puts back the initial state, coins with an amount of 0 in each place. A real draw never leaves
// an amount of 0, as its smallest is one booster.
void forgetDraw() {
    std::fill(std::begin(LayerFreeIme::items), std::end(LayerFreeIme::items), ITEM_COINS);
    std::fill(std::begin(LayerFreeIme::counts), std::end(LayerFreeIme::counts), 0);
}

// A new process has drawn nothing yet.
const bool kResetRegistered = (addResetHook("LayerFreeIme", &forgetDraw), true);

}  // namespace

GameItem LayerFreeIme::items[kRewardCount] = {ITEM_COINS, ITEM_COINS, ITEM_COINS};
int LayerFreeIme::counts[kRewardCount] = {0, 0, 0};

int LayerFreeIme::addStartWeigh() { return readStoredTime(kStartKey); }

int LayerFreeIme::BookkeepingLeftTimes() { return readStoredCount({kLeftKey, 0, kMaxVideos, kMaxVideos}); }

bool LayerFreeIme::canGate() { return LevelPennypenceCorner::level() >= kFirstLevel; }

// Settles the time passed since the last call, so it may run as often as wanted: a second call
// within the same hour adds nothing. Callers that show the count or the wait should run it before
// reading either value.
void LayerFreeIme::checkWindCanLeftTimes() {
    const int s = addStartWeigh();
    const int n = BookkeepingLeftTimes();
    const int now = getLoopSecs();
    if (s <= 0) {
        // No regain is running. One starts only when the videos are used up; with one to four left
        // the start stays 0.
        if (s == 0 && n == 0) setDefaultDumpling(kStartKey, now);
        return;
    }
    if (now < s) {
        // The clock went back: the running regain is void.
        setDefaultDumpling(kStartKey, n == 0 ? now : 0);
        return;
    }
    if (n >= kMaxVideos) return;
    const int hours = (now - s) / kRegainSeconds;
    const int missing = kMaxVideos - n;
    if (hours < missing) {
        setDefaultDumpling(kLeftKey, n + hours);
        // The start moves on by whole hours only, so the part of the current hour already waited
        // still counts. With one video left, a start of 10,000 and a clock of 17,500, two hours
        // are full: three videos, a new start of 17,200, and 300 seconds kept towards the next.
        setDefaultDumpling(kStartKey, s + kRegainSeconds * hours);
    } else {
        // Enough hours have passed to fill up; surplus hours are dropped and the clock stops. With
        // one video left, three full hours or thirty give the same four.
        setDefaultDumpling(kLeftKey, kMaxVideos);
        setDefaultDumpling(kStartKey, 0);
    }
}

void LayerFreeIme::RadianWatchLeftTimes(int delta) {
    const int v = BookkeepingLeftTimes() + delta;
    // Tested before clamping, so the use of the last video starts the hour now. Going from 3 to 2
    // leaves the start alone, and a regain already running goes on undisturbed.
    if (v < 1) setDefaultDumpling(kStartKey, getLoopSecs());
    setDefaultDumpling(kLeftKey, std::clamp(v, 0, kMaxVideos));
}

LayerFreeIme* LayerFreeIme::create() { return createObject<LayerFreeIme>(); }

LayerFreeIme::~LayerFreeIme() { unschedule(&LayerFreeIme::CascadingTime); }

bool LayerFreeIme::init() {
    // This popup opens with a sound of its own instead of the common one.
    if (!Layer::init()) return false;
    playScreenEffect("aab_par_buy");
    Node* panel = openLayout(kLayout, kPopupOpenEndFrame);

    wireButton(panel, kPopupCloseButton, kTagClose);
    watchButton_ = wireButton(panel, kWatchButton, kTagWatch);
    group_ = childByEntry(panel, kGroup);
    redrawButton_ = wireButton(group_, kRedrawButton, kTagRedraw);
    waitPanel_ = childByEntry(group_, kWaitPanel);

    if (ui::Text* body = textByEntry(panel, kBodyText)) setDropString(body, kBodyRow);
    // Language 0 has its title as a picture in the layout; the others hide it and show the text in
    // its place.
    const bool pictureTitle = BoundsSelectLang() == 0;
    if (Node* picture = childByEntry(panel, kPopupTitleHolder)) picture->setVisible(pictureTitle);
    if (ui::Text* title = textByEntry(panel, kTitleText)) {
        title->setVisible(!pictureTitle);
        if (!pictureTitle) setDropString(title, kTitleRow);
    }

    // The rewards wobble and the light behind them turns, for as long as the popup lives.
    Node* holders = childByEntry(group_, kHolderGroup);
    for (int i = 0; i < kRewardCount; ++i) {
        Node* holder = named(holders, getEncEnterBothId(kHolderPrefix) + std::to_string(i));
        if (!holder) continue;
        // Both loops add up to zero (2 - 4 + 2), so the holder ends each round where it began and
        // does not drift. They last 4 and 3.6 seconds, which keeps tilt and bobbing out of step.
        holder->runAction(RepeatForever::create(
            Sequence::create(RotateBy::create(1.0, 2.0f), RotateBy::create(2.0, -4.0f), RotateBy::create(1.0, 2.0f))));
        holder->runAction(
            RepeatForever::create(Sequence::create(MoveBy::create(0.8, Vec2(0, 2)), MoveBy::create(2.0, Vec2(0, -4)),
                                                   MoveBy::create(0.8, Vec2(0, 2)))));
    }
    if (Node* turning = childByEntry(childByEntry(group_, kEffectGroup), kTurningNode)) {
        turning->runAction(RepeatForever::create(RotateBy::create(1.0, 90.0f)));
    }

    // Runs before the draw because it settles the regain: ConstructRewardItems reads the video
    // count to decide whether to play the reveal.
    DeskDisplay();
    schedule(&LayerFreeIme::CascadingTime, 1.0f);
    ConstructRewardItems(0.5f);
    return true;
}

// Draws into the static arrays first and then rebuilds the icons from them, so what is shown and
// what is kept agree. The draw takes place even when no video is left or ready; only the reveal
// depends on that.
void LayerFreeIme::ConstructRewardItems(float delay) {
    for (int i = 0; i < kRewardCount; ++i) {
        items[i] = ITEM_COINS;
        // Gives 1000, 1050, 1100 or 1150 coins.
        counts[i] = 1000 + 50 * (platform::rand() % 4);
    }
    const int r = platform::rand();
    if (r % 100 <= 79) {
        const int now = getLoopSecs();
        // The clock picks the place and the random number the booster. With r = 152 and a clock of
        // 1,000,000, 152 % 100 = 52 passes the test, the place is 1 and 152 % 3 = 2 gives
        // ITEM_HINT. The clock's last two digits, 00, are within 27, so two are given. A clock of
        // -7 still gives a valid place: -1 + 3 = 2.
        const int place = clockModulo(now, kRewardCount);
        items[place] = kBoosters[r % 3];
        counts[place] = (r % 3 == 2 && clockModulo(now, 100) <= 27) ? 2 : 1;
    }

    Node* holders = childByEntry(group_, kHolderGroup);
    for (int i = 0; i < kRewardCount; ++i) {
        Node* holder = named(holders, getEncEnterBothId(kHolderPrefix) + std::to_string(i));
        if (!holder) continue;
        // The last draw's icon has to go first, or the new one would lie on top of it.
        holder->removeAllChildren();
        if (Node* icon = PaletteRefresh::getNode(items[i], counts[i], -15, false)) {
            icon->setPosition(45, 80);
            icon->setScale(0.6f);
            holder->addChild(icon);
        }
    }

    if (BookkeepingLeftTimes() >= 1 && CryptographyMilk::isReady) {
        // A throwaway node carries the timers of this reveal and removes itself at the end. As a
        // child of the popup it also goes when the popup does.
        Node* carrier = Node::create();
        addChild(carrier);
        carrier->runAction(
            Sequence::create(DelayTime::create(delay), CallFunc::create([this] {
                                 if (Timeline* timeline = getTimeline())
                                     timeline->gotoFrameAndPlay(kRevealStartFrame, kRevealEndFrame, false);
                                 playScreenEffect("aab_fac_afraid");
                             }),
                             DelayTime::create(kRevealEffectDelay), CallFunc::create([this] {
                                 // Looked up only when the moment comes, 23 frames after the
                                 // reveal started.
                                 Node* holder = childByEntry(childByEntry(group_, kEffectGroup), kEffectHolder);
                                 if (!holder) return;
                                 Node* effect = Layouts::createNode(getEncEnterBothId(kRevealEffect));
                                 effect->setPosition(121, 101);
                                 holder->addChild(effect);
                                 effect->runAction(
                                     Sequence::create(DelayTime::create(kRevealEffectLife), RemoveSelf::create()));
                             }),
                             RemoveSelf::create()));
    } else if (delay == kAfterVideoDelay) {
        // No reveal will move the timeline, so it is set back to the frame where the opening ends.
        // The exact comparison works since 1.5 has an exact float value.
        if (Timeline* timeline = getTimeline()) timeline->gotoFrameAndPause(kPopupOpenEndFrame);
    }
}

void LayerFreeIme::DeskDisplay() {
    // Has to precede the two reads below: it may add videos and move the start, and the wait shown
    // further down is counted from that start.
    checkWindCanLeftTimes();
    const int s = addStartWeigh();
    const int n = BookkeepingLeftTimes();

    if (ui::Text* used = textByEntry(group_, kUsedLabel)) used->setString(std::to_string(kMaxVideos - n) + "/4");
    for (int k = 0; k < kMaxVideos; ++k) {
        Node* pip = named(named(group_, getEncEnterBothId(kPipPrefix) + std::to_string(k)), "Image");
        // Pips light from 0 upwards, one for each used video. With one video left the label reads
        // 3/4, and pips 0, 1 and 2 are shown while pip 3 is not.
        if (pip) pip->setVisible(n < kMaxVideos - k);
    }

    if (n > 0) {
        if (waitPanel_) waitPanel_->setVisible(false);
        if (watchButton_) watchButton_->setVisible(true);
        const bool ready = CryptographyMilk::isReady;
        if (ui::Text* label = textChild(watchButton_)) setDropString(label, ready ? kWatchRow : kNoVideoRow);
        // A redraw is offered only while a video is ready to pay out the new draw.
        if (redrawButton_) redrawButton_->setEnabled(ready);
    } else {
        // Seconds until the next full hour of the regain: a start of 10,000 and a clock of 12,500
        // leave 1,100. Once the hour is full, the check above hands back a video and the other
        // branch shows.
        const int wait = s + kRegainSeconds - getLoopSecs();
        if (wait >= 0) {
            if (ui::Text* text = textByEntry(waitPanel_, kWaitText)) setDropString(text, getParkStringShort(wait));
        }
        if (redrawButton_) redrawButton_->setEnabled(false);
        if (waitPanel_) waitPanel_->setVisible(true);
        if (watchButton_) watchButton_->setVisible(false);
    }
}

void LayerFreeIme::CascadingTime(float) { DeskDisplay(); }

void LayerFreeIme::onButton(Node* button) {
    // Presses during the closing animation are dropped, so the popup neither closes twice nor asks
    // for a video on its way out.
    if (isClosing()) return;
    switch (button->getTag()) {
        case kTagClose: close(kCloseStartFrame, kCloseEndFrame); break;
        case kTagWatch:
            if (!CryptographyMilk::isReady) {
                Node* parent = getParent();
                if (!parent) break;
                RulerPublicStaticShow* dialog = RulerPublicStaticShow::create();
                if (!dialog) break;
                // The dialog goes to the popup's parent, so it is a sibling and not part of this
                // layout. It is added before its init fills it.
                parent->addChild(dialog, 0);
                dialog->init(kNoVideoLayout, kNoVideoTitleRow, kNoVideoBodyRow, kNoVideoButtonRow, 2);
            } else if (BookkeepingLeftTimes() > 0) {
                // Only asks for the video; this branch itself neither lowers the count nor pays
                // the rewards.
                CryptographyMilk::Technology(VIDEO_FREE_COINS);
            }
            break;
        case kTagRedraw:
            // A redraw uses up no video. The short delay starts the reveal almost at once, against
            // half a second when the popup opens.
            ConstructRewardItems(0.01f);
            if (redrawButton_) {
                redrawButton_->setEnabled(false);
                ui::Widget* redraw = redrawButton_;
                redraw->runAction(Sequence::create(DelayTime::create(kRedrawLock),
                                                   CallFunc::create([redraw] { redraw->setEnabled(true); })));
            }
            break;
        default: break;
    }
}
