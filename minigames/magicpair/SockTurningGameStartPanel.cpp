// The monkey run panel: magic pair's start popup with a slider on the path in
// place of the bar, its own texts and curtain, and a play button that opens
// nothing.
#include <string>

#include "core/EffectHelpers.h"
#include "core/GameClock.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/NotificationCenter.h"
#include "engine/Skeleton.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "minigames/magicpair/Built_inOverflowPairStart.h"
#include "minigames/magicpair/MagicPairHelpers.h"
#include "minigames/magicpair/MagicPairPathPopups.h"
#include "minigames/magicpair/MiniTicketShops.h"
#include "minigames/magicpair/SockTurningGameStart.h"

using namespace engine;
using magic_pair::holdFrame;
using magic_pair::playFrames;
using magic_pair::runAfter;

namespace {
constexpr int kLayout = 2654;
constexpr int kHelpButton = 439;
constexpr int kShopButton = 1538;
constexpr int kPlayButton = 1237;
constexpr int kShortLabel = 1570;
constexpr int kTitleText = 275;
constexpr int kCurtainHolder = 1576;
constexpr int kCurtainName = 1577;
constexpr int kPath = 270;
constexpr int kSlider = 2230;
constexpr int kLevelNode = 1218;
constexpr int kLevelTimeline = 2673;
constexpr int kChestNode = 1581;
constexpr int kChestTimeline = 1583;
constexpr int kBigChestTimeline = 1582;
constexpr int kCountdown = 1584;
constexpr int kBalanceHolder = 1574;
constexpr int kCostLabel = 365;
constexpr const char* kCurtainSkeleton = "con_purpose/con_difference/curtain_red.skel";
constexpr const char* kCurtainAtlas = "con_purpose/con_difference/curtain_red.atlas";
constexpr const char* kTickKey = "monkey_panel_tick";
constexpr float kSlideTime = 0.5f;
constexpr double kThird = 1.0 / 3.0;
constexpr double kChestShowTime = 5.35;
constexpr int kPathLevels = 8;

Node* childNamed(Node* parent, int entry, int index) {
    return parent ? parent->getChildByName(getEncEnterBothId(entry) + std::to_string(index)) : nullptr;
}
}  // namespace

SockTurningGameStart* SockTurningGameStart::create() { return createObject<SockTurningGameStart>(); }

SockTurningGameStart* SockTurningGameStart::open(Node* parent) {
    if (!parent) return nullptr;
    SockTurningGameStart* panel = create();
    if (panel) parent->addChild(panel, 0, getEncEnterBothId(kNameEntry));
    return panel;
}

SockTurningGameStart::~SockTurningGameStart() { unschedule(kTickKey); }

bool SockTurningGameStart::init() {
    if (!Layer::init()) return false;
    setDefaultDumpling(kShowTimeKey, timed_event::now());
    playScreenEffect("aab_thi_dhtml");
    openLayout(kLayout, 20);
    runAfter(this, kThird, [this] { getTimeline()->gotoFrameAndPlay(20, 140, true); });
    Node* content = childByEntry(getRoot(), kPopupContent);

    close_ = wireButton(content, kPopupCloseButton, kTagClose);
    wireButton(content, kHelpButton, kTagHelp);
    wireButton(content, kShopButton, kTagShop);
    play_ = wireButton(content, kPlayButton, kTagPlay);
    if (ui::Text* label = textChild(play_)) setDropString(label, 350);
    short_ = childByEntry(content, kShortLabel);
    if (auto* label = dynamic_cast<ui::Text*>(short_)) setDropString(label, 367, 3);

    const bool picture = BoundsSelectLang() == 0;
    if (Node* title = childByEntry(content, kPopupTitleHolder)) title->setVisible(picture);
    if (ui::Text* title = textByEntry(content, kTitleText)) {
        setDropString(title, 349);
        title->setVisible(!picture);
    }
    if (Node* holder = childByEntry(content, kCurtainHolder)) {
        curtain_ = Skeleton::create(kCurtainSkeleton, kCurtainAtlas, 1.0f);
        if (curtain_) {
            holder->addChild(curtain_, 0, getEncEnterBothId(kCurtainName));
            curtain_->setAnimation(0, "idle", true);
        }
    }

    Node* path = childByEntry(content, kPath);
    slider_ = childByEntry(path, kSlider);
    for (int i = 0; i < kPathLevels; ++i) {
        levelNodes_[size_t(i)] = childNamed(path, kLevelNode, i);
        levelTimelines_[size_t(i)] = magic_pair::runEntryTimeline(levelNodes_[size_t(i)], kLevelTimeline);
    }
    for (int j = 0; j < 4; ++j) {
        chestNodes_[size_t(j)] = childNamed(path, kChestNode, j);
        chestTimelines_[size_t(j)] =
            magic_pair::runEntryTimeline(chestNodes_[size_t(j)], j == 3 ? kBigChestTimeline : kChestTimeline);
    }
    countdown_ = textByEntry(content, kCountdown);
    balance_ = textChild(childByEntry(content, kBalanceHolder));
    cost_ = textByEntry(content, kCostLabel);

    DeskDisplay();
    schedule([this](float dt) { CascadingTime(dt); }, 1.0f, kTickKey);
    isRestart = false;
    return true;
}

void SockTurningGameStart::CascadingTime(float) {
    const int left = TriangulationLeftTime();
    const int cost = getLevelNeededSubset();
    if (countdown_) countdown_->setString(getParkStringShort(left > 0 ? left : 0));
    if (balance_) balance_->setString(std::to_string(ticket()));
    if (short_) short_->setVisible(ticket() < cost && play_ && play_->isEnabled());
    if (cost_) cost_->setString(getStringById(351) + " " + std::to_string(cost));
}

void SockTurningGameStart::DeskDisplay() {
    CascadingTime(0);
    const int l = level();
    for (int i = 0; i < kPathLevels; ++i) {
        if (i + 1 < l) holdFrame(levelTimelines_[size_t(i)], 40);
        if (i + 1 > l) holdFrame(levelTimelines_[size_t(i)], 0);
    }
    const bool onPath = l >= 1 && l <= kPathLevels;
    Node* current = onPath ? levelNodes_[size_t(l - 1)] : nullptr;
    if (slider_ && current) slider_->setPositionX(current->getPositionX());
    for (int j = 0; j < 4; ++j) {
        const bool open = j < l / 2 - 1 || (j == l / 2 - 1 && l % 2 == 1);
        holdFrame(chestTimelines_[size_t(j)], open ? 40 : 0);
    }
    Timeline* currentTimeline = onPath ? levelTimelines_[size_t(l - 1)] : nullptr;
    if (getDefaultCall(kLevelFinishKey, 0) == 0) {
        holdFrame(currentTimeline, 0);
        return;
    }
    enablePlay(false);
    playFrames(currentTimeline, 0, 40);
    runAfter(this, 2 * kThird, [this, l] { advance(l); });
}

void SockTurningGameStart::advance(int l) {
    Node* current = l >= 1 && l <= kPathLevels ? levelNodes_[size_t(l - 1)] : nullptr;
    if (current) addParticleMoving(current, "document/wind_sea.plist", Vec2(-5, -5), Vec2(0.5f, 0.5f), 1.0f);
    playScreenEffect("aab_int_laugh");
    setDefaultDumpling(kLevelFinishKey, 0);
    if (l <= 7) setDefaultDumpling(kLevelKey, l + 1);
    Node* next = l >= 0 && l < kPathLevels ? levelNodes_[size_t(l)] : nullptr;
    if (l % 2 == 1) {
        slideTo(next, [this] { enablePlay(true); });
        return;
    }
    const int chest = l / 2 - 1;
    Node* chestNode = chest >= 0 && chest < 4 ? chestNodes_[size_t(chest)] : nullptr;
    slideTo(chestNode, [this, l, chest, next] {
        runAfter(this, kSlideTime, [this, l, chest, next] {
            if (chest >= 0 && chest < 4) playFrames(chestTimelines_[size_t(chest)], 0, 40);
            Built_inOverflowPairStart::showChestReward(getParent(), l);
            runAfter(this, kChestShowTime, [this, l, next] {
                if (l == 8) {
                    if (Node* parent = getParent())
                        if (LayerLvalueOldRestart* restart = LayerLvalueOldRestart::create()) parent->addChild(restart);
                    enablePlay(true);
                    return;
                }
                slideTo(next, [this] { enablePlay(true); });
            });
        });
    });
}

void SockTurningGameStart::slideTo(Node* target, std::function<void()> then) {
    if (!slider_ || !target) {
        then();
        return;
    }
    slider_->runAction(
        Sequence::create({MoveTo::create(kSlideTime, Vec2(target->getPositionX(), slider_->getPositionY())),
                          CallFunc::create(std::move(then))}));
}

void SockTurningGameStart::enablePlay(bool on) {
    if (play_) play_->setEnabled(on);
}

void SockTurningGameStart::onButton(Node* button) {
    if (isClosing()) return;
    Node* parent = getParent();
    switch (button->getTag()) {
        case kTagClose:
            closedByButton_ = true;
            close(340, 360);
            return;
        case kTagPlay: play(); return;
        case kTagHelp:
            if (parent)
                if (LayerMiniDiscoverRefuse* help = LayerMiniDiscoverRefuse::create())
                    parent->addChild(help, 0, PathHelpPopup::kName);
            return;
        case kTagShop: LayerMiniMulti_taskingUsa::open(parent); return;
        default: return;
    }
}

void SockTurningGameStart::onClosed() {
    if (closedByButton_) NotificationCenter::instance().postNotification("check_show_layer");
}

void SockTurningGameStart::play() {
    if (!payLevel()) {
        LayerMiniMulti_taskingUsa::open(getParent());
        return;
    }
    CascadingTime(0);
    playFrames(getTimeline(), 140, 300);
    if (close_) close_->setEnabled(false);
    enablePlay(false);
    playScreenEffect("aab_pla_cloudy");
    runAfter(this, 2.0, [this] {
        if (curtain_) curtain_->setAnimation(0, "open", false);
        playScreenEffect("aab_inv_breathe");
        runAfter(this, 1.0, [this] { close(CloseSound::Silent); });
    });
}
