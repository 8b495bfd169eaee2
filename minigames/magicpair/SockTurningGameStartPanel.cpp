// The monkey run panel: magic pair's start popup with a slider on the path in
// place of the bar, its own texts and curtain, and a play button that opens
// nothing after the curtain.
#include "core/EffectHelpers.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Timeline.h"
#include "minigames/magicpair/MagicPairHelpers.h"
#include "minigames/magicpair/MagicPairPathPopups.h"
#include "minigames/magicpair/MiniTicketShops.h"
#include "minigames/magicpair/SockTurningGameStart.h"
#include "minigames/magicpair/TicketEventState.h"

using namespace engine;
using magic_pair::playFrames;
using magic_pair::runAfter;

namespace {
constexpr int kSlider = 2230;
constexpr float kSlideTime = 0.5f;
constexpr double kThird = 1.0 / 3.0;
}  // namespace

// create returns null when init fails, since createObject is relied on for a finished panel; open
// therefore tests the pointer before it adds the panel.
SockTurningGameStart* SockTurningGameStart::create() { return createObject<SockTurningGameStart>(); }

SockTurningGameStart* SockTurningGameStart::open(Node* parent) {
    if (!parent) return nullptr;
    SockTurningGameStart* panel = create();
    if (panel) parent->addChild(panel, 0, getEncEnterBothId(kNameEntry));
    return panel;
}

bool SockTurningGameStart::init() {
    if (!Layer::init()) return false;
    // The time of this showing is stored here, so a caller that opens the panel has no separate
    // StickShowed call to make.
    setDefaultDumpling(kShowTimeKey, timed_event::now());
    playScreenEffect("aab_thi_dhtml");
    buildPath();
    isRestart = false;
    return true;
}

PairPathPopup::Look SockTurningGameStart::look() const {
    return {2654,
            349,
            350,
            367,
            351,
            "con_purpose/con_difference/curtain_red.skel",
            "con_purpose/con_difference/curtain_red.atlas",
            2673};
}

// The base panel reads tickets, cost and payment through this table, which ties the shared path
// code to the monkey run's keys and not to magic pair's.
const TicketEventState& SockTurningGameStart::state() const { return monkeyRunState(); }

bool SockTurningGameStart::levelCleared() const { return isWorker(); }

// The play button is tested for null before it is asked whether it is enabled, so the answer is
// plain false while no button is bound.
bool SockTurningGameStart::showShort() const {
    return PairPathPopup::showShort() && playButton() && playButton()->isEnabled();
}

// Puts the slider at level l without animation. The slider is looked up on the first call and
// kept; only its x changes, and a level outside 1..kPathLevels leaves it where it is.
void SockTurningGameStart::showPathAt(int l) {
    if (!slider_) slider_ = childByEntry(path_, kSlider);
    Node* current = l >= 1 && l <= kPathLevels ? levelNodes_[size_t(l - 1)] : nullptr;
    if (slider_ && current) slider_->setPositionX(current->getPositionX());
}

// The level's timeline plays first, and the stored level and the slider change two thirds of a
// second later, in advance.
void SockTurningGameStart::startAdvance(int l) {
    if (l >= 1 && l <= kPathLevels) playFrames(levelTimelines_[size_t(l - 1)], 0, 40);
    runAfter(this, 2 * kThird, [this, l] { advance(l); });
}

void SockTurningGameStart::advance(int l) {
    Node* current = l >= 1 && l <= kPathLevels ? levelNodes_[size_t(l - 1)] : nullptr;
    if (current) addParticleMoving(current, "document/wind_sea.plist", Vec2(-5, -5), Vec2(0.5f, 0.5f), 1.0f);
    playScreenEffect("aab_int_laugh");
    // The flag and the new level are stored before the slide begins, so the saved progress does
    // not depend on the animation reaching its end. At level 8 the number stays 8, as there is no
    // ninth level.
    setDefaultDumpling(kLevelFinishKey, 0);
    if (l <= 7) setDefaultDumpling(kLevelKey, l + 1);
    // levelNodes_ counts from zero, so index l is the level after l: l = 3 gives the node of level
    // 4. After the last level it is null.
    Node* next = l >= 0 && l < kPathLevels ? levelNodes_[size_t(l)] : nullptr;
    // Odd levels have no chest: the slider goes straight to the next level and play is enabled on
    // arrival.
    if (l % 2 == 1) {
        slideTo(next, [this] { enablePlay(true); });
        return;
    }
    // Every second level has a chest: l = 2 gives chest 0, 4 gives 1, 6 gives 2 and 8 gives 3.
    const int chest = l / 2 - 1;
    Node* chestNode = chest >= 0 && chest < 4 ? chestNodes_[size_t(chest)] : nullptr;
    slideTo(chestNode, [this, l, next] {
        // The slider rests at the chest for another half second before the chest opens; the path
        // goes on only from openChest's callback.
        runAfter(this, kSlideTime, [this, l, next] {
            openChest(l, [this, l, next] {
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

// then runs in both cases: at once when the slider or the target is missing, else after the 0.5 s
// move. Callers enable play in it, so a missing node must not swallow it. The slider keeps its own
// y and takes only the target's x.
void SockTurningGameStart::slideTo(Node* target, std::function<void()> then) {
    if (!slider_ || !target) {
        then();
        return;
    }
    slider_->runAction(
        Sequence::create({MoveTo::create(kSlideTime, Vec2(target->getPositionX(), slider_->getPositionY())),
                          CallFunc::create(std::move(then))}));
}

void SockTurningGameStart::openShop(Node* parent) { LayerMiniMulti_taskingUsa::open(parent); }

void SockTurningGameStart::openHelp(Node* parent) {
    if (!parent) return;
    if (LayerMiniDiscoverRefuse* help = LayerMiniDiscoverRefuse::create())
        parent->addChild(help, 0, PathHelpPopup::kName);
}
