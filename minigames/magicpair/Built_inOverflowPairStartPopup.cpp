// The magic pair start popup: the path with its progress bar; play hands over to
// the card board; after a cleared board the bar grows to the next level, through
// the chest of an even level, and after level 8 the all-done popup follows.
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Platform.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "inventory/RewardPopups.h"
#include "minigames/magicpair/Built_inOverflowPairStart.h"
#include "minigames/magicpair/LayerOnewayPair.h"
#include "minigames/magicpair/MagicPairHelpers.h"
#include "minigames/magicpair/MagicPairPathPopups.h"
#include "minigames/magicpair/MiniTicketShops.h"
#include "minigames/magicpair/TicketEventState.h"

using namespace engine;
using magic_pair::playFrames;
using magic_pair::runAfter;

namespace {
// Used both for the growth of the bar and for the pause before a chest opens.
constexpr float kBarTime = 0.5f;
constexpr double kThird = 1.0 / 3.0;
}  // namespace

Built_inOverflowPairStart* Built_inOverflowPairStart::create() { return createObject<Built_inOverflowPairStart>(); }

Built_inOverflowPairStart* Built_inOverflowPairStart::open(Node* parent) {
    if (!parent) return nullptr;
    Built_inOverflowPairStart* popup = create();
    if (popup) parent->addChild(popup, 0, getEncEnterBothId(kNameEntry));
    return popup;
}

bool Built_inOverflowPairStart::init() {
    if (!PopupLayer::init()) return false;
    buildPath();
    return true;
}

PairPathPopup::Look Built_inOverflowPairStart::look() const {
    return {1562,
            499,
            507,
            515,
            508,
            "con_purpose/con_september/curtain_purple.skel",
            "con_purpose/con_september/curtain_purple.atlas",
            1580};
}

const TicketEventState& Built_inOverflowPairStart::state() const { return magicPairState(); }

void Built_inOverflowPairStart::showPathAt(int l) {
    // The bar is looked up on the first call that finds path_ set. If it is missing or of another
    // type, bar_ stays null and the path works without it.
    if (!bar_ && path_) bar_ = dynamic_cast<ui::LoadingBar*>(path_->getChildByName("bar"));
    if (bar_) bar_->setPercent(levelStartPercent(l));
}

void Built_inOverflowPairStart::startAdvance(int l) {
    // Level l uses timeline l - 1; a level outside the path gets null instead of an index out of
    // range.
    Timeline* current = l >= 1 && l <= kPathLevels ? levelTimelines_[size_t(l - 1)] : nullptr;
    // The cleared level's animation starts after a third of a second, and advance follows two
    // thirds later, one second after the call.
    runAfter(this, kThird, [this, current, l] {
        playFrames(current, 0, 40);
        playScreenEffect("aab_int_laugh");
        runAfter(this, 2 * kThird, [this, l] { advance(l); });
    });
}

void Built_inOverflowPairStart::advance(int l) {
    // The flag and the new level are stored before any animation, so the progress holds even if
    // the popup goes away halfway. Level 8 has no successor and stays stored.
    setNortheast(false);
    if (l <= 7) setDefaultDumpling(kLevelKey, l + 1);
    // Odd levels have no chest. After level 3 the bar is set to 30, grows to 38, and play is
    // enabled when it arrives.
    if (l % 2 == 1) {
        if (bar_) bar_->setPercent(levelStartPercent(l));
        growBar(levelStartPercent(l + 1), [this] { enablePlay(true); });
        return;
    }
    // Even levels take two stages. After level 4 the bar grows to 48, waits half a second and
    // opens the chest; the chest's callback then grows it to 55 and enables play.
    growBar(chestPercent(l), [this, l] {
        runAfter(this, kBarTime, [this, l] {
            openChest(l, [this, l] {
                // The bar already stands at 100 here. Growing on to level 9 would run it back to
                // 0, the start percent outside the path.
                if (l == 8) {
                    if (Node* parent = getParent())
                        if (LayerBooleanPairAirport* done = LayerBooleanPairAirport::create()) parent->addChild(done);
                    // Play is enabled whether or not the all-done popup could be created, so the
                    // path popup is not left locked.
                    enablePlay(true);
                    return;
                }
                growBar(levelStartPercent(l + 1), [this] { enablePlay(true); });
            });
        });
    });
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
        // One of four consecutive item values, starting at 2: a remainder of 3 gives GameItem 5.
        reward->addBoard(GameItem(platform::rand() % 4 + 2), 1, none);
        return;
    }
    LayerAllReward2* reward = LayerAllReward2::create();
    if (!reward) return;
    parent->addChild(reward);
    switch (l) {
        case 2:
            reward->addBoard(ITEM_COINS, 3000);
            // The remainder picks GameItem 0 or 1.
            reward->addBoard(GameItem(platform::rand() % 2), 1);
            break;
        case 4:
            reward->addBoard(ITEM_COINS, 5000);
            reward->addBoard(ITEM_ROCKET_TILES, 2);
            break;
        // Serves level 6, and also any other value that is not 2, 4 or 8.
        default:
            reward->addBoard(ITEM_COINS, 7500);
            reward->addBoard(ITEM_ROCKET, 1);
            break;
    }
}

void Built_inOverflowPairStart::growBar(float to, std::function<void()> then) {
    // Without a bar the continuation runs at once; dropping it would leave play disabled and an
    // even level's chest unopened.
    if (!bar_) {
        then();
        return;
    }
    ui::LoadingBar* bar = bar_;
    // Growth starts from the percent shown now, so stages join without a jump. The continuation
    // comes last in the sequence and sees the bar at its target.
    bar->runAction(
        Sequence::create({ActionFloat::create(kBarTime, bar->getPercent(), to, [bar](float p) { bar->setPercent(p); }),
                          CallFunc::create(std::move(then))}));
}

void Built_inOverflowPairStart::openShop(Node* parent) { LayerMagicHeapRecursive::open(parent); }

void Built_inOverflowPairStart::openHelp(Node* parent) {
    if (!parent) return;
    if (FartherMagicTownHelp* help = FartherMagicTownHelp::create()) parent->addChild(help, 0, PathHelpPopup::kName);
}

void Built_inOverflowPairStart::afterCurtain() { LayerOnewayPair::open(getParent()); }
