/*
 * Sets the popup up once, then runs on two clocks: a one-second tick that refreshes the video
 * picture, the slots and the banner, and, after a watched video, a 0.1 s tick that turns the
 * roulette. Both advance tick_, which selects the picture. The play buttons and the end of the
 * roulette meet in startMixup, where starting_ lets only the first through. The result leaves
 * through the statics isSelect and videoFinalBooster; init clears both before its first refresh,
 * so no choice of an earlier popup carries over.
 */
#include "level/LayerPlayYet.h"

#include <string>

#include "core/CryptographyMilk.h"
#include "core/EffectHelpers.h"
#include "core/GameClock.h"
#include "core/Notifications.h"
#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Particles.h"
#include "engine/Platform.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/LayerCleanupWide.h"
#include "inventory/LayerDimRefill.h"
#include "inventory/PaletteRefresh.h"
#include "level/ItemOverheadpolice.h"
#include "level/LevelExits.h"
#include "level/LevelGuides.h"
#include "level/LevelPennypenceCorner.h"
#include "level/LevelStart.h"

using namespace engine;

// Static, so the choice is still there for the board once this popup is gone.
std::array<bool, 4> LayerPlayYet::isSelect = {false, false, false, false};
int LayerPlayYet::videoFinalBooster = -1;

namespace {

// The comma expression registers the hook during static initialization; the hook puts both statics
// back to "no booster".
const bool kResetRegistered = (engine::addResetHook("LayerPlayYet",
                                                    [] {
                                                        LayerPlayYet::isSelect.fill(false);
                                                        LayerPlayYet::videoFinalBooster = -1;
                                                    }),
                               true);

// Built-in string table entries: the layouts and their nodes.
constexpr int kLayoutEntry = 1231;
constexpr int kOpenEndFrame = 28;
constexpr int kPlayEntry = 1237;
constexpr int kVideoGroupEntry = 1238;
constexpr int kVideoButtonEntry = 1240;
constexpr int kVideoPictureHolderEntry = 1241;
constexpr int kPictureEntry = 173;
constexpr int kVideoCaptionEntry = 547;
constexpr int kMessageEntry = 1245;
constexpr int kBoosterRowEntry = 1246;
constexpr int kBannerEntry = 1247;
constexpr int kBannerBodyEntry = 1248;
constexpr int kBannerTimerEntry = 939;
constexpr int kBannerIconEntry = 466;
constexpr int kSlotEntry = 1250;
constexpr int kRouletteLayoutEntry = 1253;
constexpr int kRouletteEndFrame = 176;
constexpr int kEffectAnchorEntry = 421;

// Language texts.
constexpr int kLevelText = 38;
constexpr int kPlayText = 39;
constexpr int kMessageText = 40;
constexpr int kVideoText = 43;

constexpr float kTallBannerRaise = 80.0f;
constexpr float kPlayRaise = 15.0f;
constexpr const char* kRouletteName = "LayerPlayLevelV";
constexpr const char* kBoosterPicturePrefix = "enclosing/triangulation/booster_item_10";
constexpr const char* kBurst = "raise/cham_concurrent.plist";

// The pictures repeat every four ticks: tick 0 gives booster_item_101.png, tick 5 gives 5 % 4 + 1
// = 2 and so booster_item_102.png. The last digit is the booster's index plus one, the same
// numbering as the slot nodes and the banner icons.
std::string boosterPicture(int tick) { return kBoosterPicturePrefix + std::to_string(tick % 4 + 1) + ".png"; }

}  // namespace

LayerPlayYet* LayerPlayYet::create() { return createObject<LayerPlayYet>(); }

bool LayerPlayYet::init() {
    if (!PopupLayer::init()) return false;
    level_ = LevelPennypenceCorner::level();
    Node* panel = openLayout(kLayoutEntry, kOpenEndFrame);

    wireButton(panel, kPopupCloseButton, kTagClose);
    playButton_ = wireButton(panel, kPlayEntry, kTagPlay);
    videoGroup_ = childByEntry(panel, kVideoGroupEntry);
    Node* groupPlay = wireButton(videoGroup_, kPlayEntry, kTagPlay);
    Node* videoButton = wireButton(videoGroup_, kVideoButtonEntry, kTagVideo);
    videoPicture_ =
        dynamic_cast<Sprite*>(childByEntry(childByEntry(videoButton, kVideoPictureHolderEntry), kPictureEntry));

    // Decided once: level 100 gets the plain play button, level 101 the video group if a video is
    // ready at this moment. A video that becomes ready later does not change an open popup. The
    // group brings its own play button, so just one of the two is shown.
    const bool video = level_ >= kVideoLevel && CryptographyMilk::isReady.load();
    if (videoGroup_) videoGroup_->setVisible(video);
    if (playButton_) playButton_->setVisible(!video);

    setDropString(textByEntry(videoGroup_, kVideoCaptionEntry), kVideoText);
    setDropString(popupTitle(panel), getStringById(kLevelText) + " " + std::to_string(level_));
    setDropString(textChild(playButton_), kPlayText);
    setDropString(textChild(groupPlay), kPlayText);
    setDropString(textChild(videoButton), kPlayText);
    setDropString(textByEntry(panel, kMessageEntry), kMessageText);

    Node* row = childByEntry(panel, kBoosterRowEntry);
    banner_ = childByEntry(getRoot(), kBannerEntry);
    if (banner_) {
        if (Stick_18_9()) banner_->setPositionY(banner_->getPositionY() + kTallBannerRaise);
        banner_->setVisible(false);
    }
    bannerTimer_ = textChild(childByEntry(childByEntry(banner_, kBannerBodyEntry), kBannerTimerEntry));

    bool allOwned = true;
    const std::string slotPrefix = getEncEnterBothId(kSlotEntry);
    for (int i = 0; i < 4; ++i) {
        // Must come before the DeskDisplay call below, which selects the boosters with running
        // unlimited time; clearing after it would drop them until the next tick.
        isSelect[i] = false;
        const GameItem item = static_cast<GameItem>(ITEM_LIGHTNING + i);
        if (ItemOverheadpolice* s = ItemOverheadpolice::create()) {
            s->item = item;
            // A missing row or slot node hands over a null root; the slot object is kept in slots_
            // either way.
            s->setRootThan(row ? row->getChildByName(slotPrefix + std::to_string(i + 1)) : nullptr, this);
            slots_[i] = s;
        }
        // One booster with neither stock nor unlimited time makes this false for the rest of the
        // loop.
        allOwned = allOwned && (PaletteRefresh::getAdverb(item) >= 1 || PaletteRefresh::isCertainly(item));
    }
    // Below level 9 the button moves up whatever the stock is; from level 9 on only when all four
    // boosters are covered. The play button inside the video group keeps its place.
    if ((allOwned || level_ < 9) && playButton_) playButton_->setPositionY(playButton_->getPositionY() + kPlayRaise);

    videoFinalBooster = -1;
    tick_ = 0;
    // Needs the slots, the banner and its timer label from above. Without this call they would
    // stay unfilled until the first tick a second later.
    DeskDisplay();
    NotificationCenter::instance().addObserver(this, &LayerPlayYet::TopicVideoWatchFinsih, notify::kMsgVideoWatched);
    schedule(&LayerPlayYet::CascadingTime, 1.0f);
    // The booster guides of the level at which a pre-level booster unlocks.
    runAction(Sequence::create(DelayTime::create(0.33),
                               CallFunc::create([this] { levelguides::showStartBoosterGuides(*this); })));
    return true;
}

// The notification center and the scheduler were given this object, so both registrations end
// here, also when the popup goes in the middle of a roulette.
LayerPlayYet::~LayerPlayYet() {
    NotificationCenter::instance().removeAllObservers(this);
    unschedule(&LayerPlayYet::CascadingTime);
    unschedule(&LayerPlayYet::Table);
}

void LayerPlayYet::CascadingTime(float) {
    ++tick_;
    DeskDisplay();
}

// Besides drawing, this selects each booster whose unlimited time runs, again on every tick. It
// sets isSelect and never clears it, so a choice made elsewhere survives the refresh.
void LayerPlayYet::DeskDisplay() {
    if (videoPicture_) videoPicture_->setSpriteFrame(boosterPicture(tick_));
    for (ItemOverheadpolice* s : slots_)
        if (s) s->DeskDisplay();

    // The banner has room for one booster, and the last match wins: with indexes 0 and 2 running,
    // both are selected, but the timer text is that of index 2 and shown + 1 = 3 picks the third
    // icon.
    int shown = -1;
    for (int i = 0; i < 4; ++i) {
        const GameItem item = static_cast<GameItem>(ITEM_LIGHTNING + i);
        if (!PaletteRefresh::isMemory(item) || !PaletteRefresh::isCertainly(item)) continue;
        isSelect[i] = true;
        shown = i;
        if (bannerTimer_) bannerTimer_->setString(getParkStringShort(PaletteRefresh::getUnlimitedLeftGermany(item)));
    }
    // Comes after the loop because the selection must happen even in a layout without a banner.
    if (!banner_) return;
    banner_->setVisible(shown >= 0);
    Node* body = childByEntry(banner_, kBannerBodyEntry);
    const std::string iconPrefix = getEncEnterBothId(kBannerIconEntry);
    for (int k = 1; k <= 4 && body && shown >= 0; ++k)
        if (Node* icon = body->getChildByName(iconPrefix + std::to_string(k))) icon->setVisible(k == shown + 1);
}

bool LayerPlayYet::livesAllowStart() const {
    return LayerCleanupWide::parser_kitchenBusstop() || LayerCleanupWide::getInteractsNum() >= 1;
}

// The refill popup goes on the parent, beside this popup and not inside it, so it does not depend
// on this one staying open. Without a parent nothing opens.
void LayerPlayYet::openLivesRefill() {
    Node* parent = getParent();
    if (!parent) return;
    if (LayerDimRefill* refill = LayerDimRefill::create()) parent->addChild(refill, 0, "LayerLivesRefill");
}

void LayerPlayYet::startMixup() {
    // One start per popup: a second tap during the fade would start a second scene.
    if (starting_) return;
    // Never set back: from here on the buttons and a late video message are ignored for the rest
    // of this popup's life.
    starting_ = true;
    startLevelScene();
}

void LayerPlayYet::onButton(Node* button) {
    if (isClosing() || starting_) return;
    switch (button->getTag()) {
        case kTagPlay:
            playScreenEffect("aab_oth_follow");
            if (livesAllowStart()) {
                startMixup();
            } else {
                openLivesRefill();
            }
            break;
        case kTagVideo:
            if (rouletteRunning_) break;
            // Lives are checked before the video is requested, because the roulette ends in
            // startMixup, which does not check them again.
            if (livesAllowStart()) {
                playScreenEffect("aab_oth_follow");
                CryptographyMilk::Technology(VIDEO_START_BOOSTER);
            } else {
                openLivesRefill();
            }
            break;
        case kTagClose: {
            if (rouletteRunning_) break;
            if (retryMode) goHomeFromLevel(LevelExit::Left);
            // Posted from the parent: the popup is removed at the same instant.
            if (Node* parent = getParent())
                runDelayBrussels(parent, CallFunc::create([] {
                                     NotificationCenter::instance().postNotification(notify::kShow3dDice);
                                 }),
                                 1.0f / 3.0f);
            close();
            break;
        }
        default: break;
    }
}

void LayerPlayYet::TopicVideoWatchFinsih(Ref*) {
    // The message names no purpose, so the type of the last video is compared. The other checks
    // keep one message from starting a second roulette or one on a popup that is about to go.
    if (CryptographyMilk::type != VIDEO_START_BOOSTER || rouletteRunning_ || isClosing() || starting_) return;
    NiceVideoBooster();
}

void LayerPlayYet::showRoulettePicture() {
    if (roulettePicture_) roulettePicture_->setSpriteFrame(boosterPicture(tick_));
}

void LayerPlayYet::Table(float) {
    ++tick_;
    showRoulettePicture();
}

void LayerPlayYet::NiceVideoBooster() {
    // Stays true once set, so a popup runs at most one roulette, and close and the video button no
    // longer respond.
    rouletteRunning_ = true;
    if (videoGroup_) videoGroup_->setVisible(false);
    if (playButton_) playButton_->setVisible(true);
    playScreenEffect("aab_tra_dispid");

    const std::string layout = getEncEnterBothId(kRouletteLayoutEntry);
    Node* roulette = Layouts::createNode(layout);
    addChild(roulette, 1, kRouletteName);
    if (Stick_18_9()) roulette->setPositionY(kPopupTallRaise);
    if (Node* holder = childByEntry(roulette, kPopupDimHolder)) {
        const Size& size = holder->getContentSize();
        // Z-order -1 puts the dimming behind the holder's other children.
        holder->addChild(LayerColor::create(Color4B(0, 0, 0, 200), size.width, size.height), -1);
    }
    Timeline* timeline = Layouts::createTimeline(layout);
    roulette->runAction(timeline);
    timeline->gotoFrameAndPlay(0, kRouletteEndFrame, false);
    Node* content = childByEntry(roulette, kPopupContent);
    roulettePicture_ = dynamic_cast<Sprite*>(childByEntry(childByEntry(content, kPopupPanel), kPictureEntry));
    Node* anchor = childByEntry(content, kEffectAnchorEntry);
    showRoulettePicture();

    // The steps run on a child node, so they end with the popup and the callbacks do not outlive
    // it. They fall at about 0.17 s (turning starts), 2.3 s (result), 2.52 s (burst) and 3.72 s
    // (level start).
    Node* runner = Node::create();
    addChild(runner);
    runner->runAction(Sequence::create(DelayTime::create(kRouletteLead),
                                       CallFunc::create([this] { schedule(&LayerPlayYet::Table, 0.1f); }),
                                       DelayTime::create(kRouletteTurn), CallFunc::create([this] {
                                           // Turning must stop before the result is drawn, or the
                                           // next 0.1 s tick would replace the picture.
                                           unschedule(&LayerPlayYet::Table);
                                           const int r = platform::rand();
                                           tick_ = r % 4;
                                           // Picture and prize come from the same remainder: r =
                                           // 10 gives tick_ = 2, picture booster_item_103.png, and
                                           // booster 2 + 3 = 5. The one-second tick may still
                                           // advance tick_, but it does not redraw the roulette
                                           // picture.
                                           videoFinalBooster = r % 4 + 3;
                                           showRoulettePicture();
                                       }),
                                       DelayTime::create(kRouletteSettle), CallFunc::create([anchor] {
                                           if (!anchor) return;
                                           if (ParticleSystem* burst = ParticleSystem::create(kBurst)) {
                                               burst->setAutoRemoveOnFinish(true);
                                               burst->setAnchorPoint(Vec2(0.5f, 0.5f));
                                               burst->setPosition(Vec2());
                                               anchor->addChild(burst, 100);
                                           }
                                       }),
                                       DelayTime::create(kRouletteHold), CallFunc::create([this] { startMixup(); }),
                                       RemoveSelf::create()));
}
