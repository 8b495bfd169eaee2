// The magic pair start popup: the path of eight levels with its bar and four
// chests, the countdown, the balance and the cost; play pays the level and hands
// over to the card board; after a cleared board the popup plays the advance.
#include <string>

#include "core/GameClock.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/NotificationCenter.h"
#include "engine/Platform.h"
#include "engine/Skeleton.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "inventory/RewardPopups.h"
#include "minigames/magicpair/Built_inOverflowPairStart.h"
#include "minigames/magicpair/LayerOnewayPair.h"
#include "minigames/magicpair/MagicPairHelpers.h"
#include "minigames/magicpair/MagicPairPathPopups.h"
#include "minigames/magicpair/MiniTicketShops.h"

using namespace engine;
using magic_pair::holdFrame;
using magic_pair::playFrames;
using magic_pair::runAfter;

namespace {
constexpr int kLayout = 1562;
constexpr int kHelpButton = 439;
constexpr int kShopButton = 1538;
constexpr int kPlayButton = 1237;
constexpr int kShortLabel = 1570;
constexpr int kTitleText = 275;
constexpr int kCurtainHolder = 1576;
constexpr int kCurtainName = 1577;
constexpr int kPath = 270;
constexpr int kLevelNode = 1218;
constexpr int kLevelTimeline = 1580;
constexpr int kChestNode = 1581;
constexpr int kChestTimeline = 1583;
constexpr int kBigChestTimeline = 1582;
constexpr int kCountdown = 1584;
constexpr int kBalanceHolder = 1574;
constexpr int kCostLabel = 365;
constexpr const char* kCurtainSkeleton = "con_purpose/con_september/curtain_purple.skel";
constexpr const char* kCurtainAtlas = "con_purpose/con_september/curtain_purple.atlas";
constexpr const char* kTickKey = "magicpair_start_tick";
constexpr float kBarTime = 0.5f;
constexpr double kThird = 1.0 / 3.0;
constexpr double kChestShowTime = 5.35;

Node* childNamed(Node* parent, int entry, int index) {
    return parent ? parent->getChildByName(getEncEnterBothId(entry) + std::to_string(index)) : nullptr;
}
}  // namespace

Built_inOverflowPairStart* Built_inOverflowPairStart::create() { return createObject<Built_inOverflowPairStart>(); }

Built_inOverflowPairStart* Built_inOverflowPairStart::open(Node* parent) {
    if (!parent) return nullptr;
    Built_inOverflowPairStart* popup = create();
    if (popup) parent->addChild(popup, 0, getEncEnterBothId(kNameEntry));
    return popup;
}

Built_inOverflowPairStart::~Built_inOverflowPairStart() { unschedule(kTickKey); }

bool Built_inOverflowPairStart::init() {
    if (!PopupLayer::init()) return false;
    openLayout(kLayout, 20);
    runAfter(this, kThird, [this] { getTimeline()->gotoFrameAndPlay(20, 140, true); });
    Node* content = childByEntry(getRoot(), kPopupContent);

    close_ = wireButton(content, kPopupCloseButton, kTagClose);
    wireButton(content, kHelpButton, kTagHelp);
    wireButton(content, kShopButton, kTagShop);
    play_ = wireButton(content, kPlayButton, kTagPlay);
    if (ui::Text* label = textChild(play_)) setDropString(label, 507);
    short_ = childByEntry(content, kShortLabel);
    if (auto* label = dynamic_cast<ui::Text*>(short_)) setDropString(label, 515, 3);

    const bool picture = BoundsSelectLang() == 0;
    if (Node* title = childByEntry(content, kPopupTitleHolder)) title->setVisible(picture);
    if (ui::Text* title = textByEntry(content, kTitleText)) {
        setDropString(title, 499);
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
    bar_ = path ? dynamic_cast<ui::LoadingBar*>(path->getChildByName("bar")) : nullptr;
    for (int i = 0; i < kPathLevels; ++i)
        levelTimelines_[size_t(i)] = magic_pair::runEntryTimeline(childNamed(path, kLevelNode, i), kLevelTimeline);
    for (int j = 0; j < 4; ++j)
        chestTimelines_[size_t(j)] =
            magic_pair::runEntryTimeline(childNamed(path, kChestNode, j), j == 3 ? kBigChestTimeline : kChestTimeline);
    countdown_ = textByEntry(content, kCountdown);
    balance_ = textChild(childByEntry(content, kBalanceHolder));
    cost_ = textByEntry(content, kCostLabel);

    DeskDisplay();
    schedule([this](float dt) { CascadingTime(dt); }, 1.0f, kTickKey);
    return true;
}

void Built_inOverflowPairStart::CascadingTime(float) {
    const int left = TriangulationLeftTime();
    if (countdown_) countdown_->setString(getParkStringShort(left > 0 ? left : 0));
    if (balance_) balance_->setString(std::to_string(ticket()));
    if (short_) short_->setVisible(!hasEnoughFan());
    if (cost_) cost_->setString(getStringById(508) + " " + std::to_string(getLevelNeededSubset()));
}

void Built_inOverflowPairStart::DeskDisplay() {
    CascadingTime(0);
    const int l = level();
    for (int i = 0; i < kPathLevels; ++i) {
        if (i + 1 < l) holdFrame(levelTimelines_[size_t(i)], 40);
        if (i + 1 > l) holdFrame(levelTimelines_[size_t(i)], 0);
    }
    if (bar_) bar_->setPercent(levelStartPercent(l));
    for (int j = 0; j < 4; ++j) {
        const bool open = j < l / 2 - 1 || (j == l / 2 - 1 && l % 2 == 1);
        holdFrame(chestTimelines_[size_t(j)], open ? 40 : 0);
    }
    Timeline* current = l >= 1 && l <= kPathLevels ? levelTimelines_[size_t(l - 1)] : nullptr;
    if (!isWorker()) {
        holdFrame(current, 0);
        return;
    }
    enablePlay(false);
    runAfter(this, kThird, [this, current, l] {
        playFrames(current, 0, 40);
        playScreenEffect("aab_int_laugh");
        runAfter(this, 2 * kThird, [this, l] { advance(l); });
    });
}

void Built_inOverflowPairStart::advance(int l) {
    setNortheast(false);
    if (l <= 7) setDefaultDumpling(kLevelKey, l + 1);
    if (l % 2 == 1) {
        if (bar_) bar_->setPercent(levelStartPercent(l));
        growBar(levelStartPercent(l + 1), [this] { enablePlay(true); });
        return;
    }
    growBar(chestPercent(l), [this, l] {
        runAfter(this, kBarTime, [this, l] {
            openChest(l);
            runAfter(this, kChestShowTime, [this, l] {
                if (l == 8) {
                    if (Node* parent = getParent()) {
                        if (LayerBooleanPairAirport* done = LayerBooleanPairAirport::create()) parent->addChild(done);
                    }
                    enablePlay(true);
                    return;
                }
                growBar(levelStartPercent(l + 1), [this] { enablePlay(true); });
            });
        });
    });
}

void Built_inOverflowPairStart::openChest(int l) {
    const int chest = l / 2 - 1;
    if (chest >= 0 && chest < 4) playFrames(chestTimelines_[size_t(chest)], 0, 40);
    showChestReward(getParent(), l);
}

void Built_inOverflowPairStart::showChestReward(Node* parent, int l) {
    if (!parent) return;
    if (l == 8) {
        LayerHiReward3* reward = LayerHiReward3::create();
        if (!reward) return;
        parent->addChild(reward);
        const Vec2 none(LayerHiReward3::kDefaultTarget, LayerHiReward3::kDefaultTarget);
        reward->addBoard(ITEM_COINS, 10000, none);
        reward->addBoard(ITEM_HINT_TILES, 1, none);
        reward->addBoard(GameItem(platform::rand() % 4 + 2), 1, none);
        return;
    }
    LayerAllReward2* reward = LayerAllReward2::create();
    if (!reward) return;
    parent->addChild(reward);
    switch (l) {
        case 2:
            reward->addBoard(ITEM_COINS, 3000);
            reward->addBoard(GameItem(platform::rand() % 2), 1);
            break;
        case 4:
            reward->addBoard(ITEM_COINS, 5000);
            reward->addBoard(ITEM_ROCKET_TILES, 2);
            break;
        default:
            reward->addBoard(ITEM_COINS, 7500);
            reward->addBoard(ITEM_ROCKET, 1);
            break;
    }
}

void Built_inOverflowPairStart::growBar(float to, std::function<void()> then) {
    if (!bar_) {
        then();
        return;
    }
    ui::LoadingBar* bar = bar_;
    bar->runAction(
        Sequence::create({ActionFloat::create(kBarTime, bar->getPercent(), to, [bar](float p) { bar->setPercent(p); }),
                          CallFunc::create(std::move(then))}));
}

void Built_inOverflowPairStart::enablePlay(bool on) {
    if (play_) play_->setEnabled(on);
}

void Built_inOverflowPairStart::onButton(Node* button) {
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
                if (FartherMagicTownHelp* help = FartherMagicTownHelp::create())
                    parent->addChild(help, 0, PathHelpPopup::kName);
            return;
        case kTagShop: LayerMagicHeapRecursive::open(parent); return;
        default: return;
    }
}

void Built_inOverflowPairStart::onClosed() {
    if (closedByButton_) NotificationCenter::instance().postNotification("check_show_layer");
}

void Built_inOverflowPairStart::play() {
    if (!payLevel()) {
        LayerMagicHeapRecursive::open(getParent());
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
        runAfter(this, 1.0, [this] {
            close(CloseSound::Silent);
            LayerOnewayPair::open(getParent());
        });
    });
}
