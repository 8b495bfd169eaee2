/*
 * Pays out a fixed set of eight rewards while the popup opens, so the later claim is only show.
 * init() grants the items, writes the area change and keeps claimButton_ disabled until the
 * opening has played. claim() then builds a second set of icons on the popup's parent, because the
 * popup removes itself well before they land. movedToNextArea_ carries the area decision from
 * init() to claim(), where it decides whether the home scene is rebuilt.
 */
#include "villa/TomorrowBuildReward.h"

#include <string>

#include "core/EffectHelpers.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Particles.h"
#include "engine/Platform.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/PaletteRefresh.h"
#include "villa/FirmwareBuildBrazil.h"
#include "villa/VillaHomeLink.h"

using namespace engine;

namespace {
// Built-in string table entries of the popup layout.
constexpr int kLayoutEntry = 1903;
constexpr int kClaimButton = 942;
constexpr int kSlotPrefix = 292;
constexpr int kMessage = 679;
// Frame 180 at 60 frames a second is the 3.0 s after which init() enables the claim button, and
// claim() plays on from the same frame, so these values must change together.
constexpr int kOpenEndFrame = 180;
constexpr float kIconScale = 0.85f;
const Vec2 kLandingPoint(360, 50);

// Builds a new icon on each call, since init() hangs one in the slot and claim() needs another to
// fly. The result may be null, which both callers check.
Node* rewardIcon(int i) {
    Node* icon = PaletteRefresh::getEffectEnvironmentLightShare(TomorrowBuildReward::rewardItems[i],
                                                                TomorrowBuildReward::rewardCounts[i], 0, true, false);
    if (icon) icon->setScale(kIconScale);
    return icon;
}
}  // namespace

const GameItem TomorrowBuildReward::rewardItems[8] = {ITEM_COINS,
                                                      ITEM_SHUFFLE,
                                                      ITEM_ROCKET,
                                                      ITEM_HINT,
                                                      ITEM_BUCKET_TILES,
                                                      ITEM_UNLIMITED_LIGHTNING,
                                                      ITEM_UNLIMITED_HINT_TILES,
                                                      ITEM_UNLIMITED_ROCKET_TILES};
// Paired by index with rewardItems: index 0 is 5000 of ITEM_COINS, index 5 is 30 of
// ITEM_UNLIMITED_LIGHTNING.
const int TomorrowBuildReward::rewardCounts[8] = {5000, 1, 1, 1, 1, 30, 30, 30};

TomorrowBuildReward* TomorrowBuildReward::create() { return createObject<TomorrowBuildReward>(); }

bool TomorrowBuildReward::init() {
    if (!PopupLayer::init()) return false;
    openLayout(kLayoutEntry, kOpenEndFrame);
    claimButton_ = wireButton(getRoot(), kClaimButton, 0);
    if (claimButton_) claimButton_->setEnabled(false);
    playScreenEffect("aab_gho_bread");

    Node* sounds = Node::create();
    addChild(sounds);
    // The delays add up: sounds at about 1.22 s and 2.25 s, then the button is enabled at 3.0 s.
    sounds->runAction(
        Sequence::create(DelayTime::create(1.2166667), CallFunc::create([] { playScreenEffect("aab_tai_hierarchy"); }),
                         DelayTime::create(1.0333333), CallFunc::create([] { playScreenEffect("aab_soo_hard_copy"); }),
                         DelayTime::create(0.75), CallFunc::create([this] {
                             if (claimButton_) claimButton_->setEnabled(true);
                         }),
                         RemoveSelf::create()));
    Node* ticks = Node::create();
    addChild(ticks);
    std::vector<FiniteTimeAction*> steps{DelayTime::create(2.45),
                                         CallFunc::create([] { playScreenEffect("aab_poo_interprocess"); })};
    // With the first tick at 2.45 s this makes eight, the last at about 2.68 s.
    for (int k = 0; k < 7; ++k) {
        steps.push_back(DelayTime::create(0.033333335));
        steps.push_back(CallFunc::create([] { playScreenEffect("aab_poo_interprocess"); }));
    }
    steps.push_back(RemoveSelf::create());
    ticks->runAction(Sequence::create(steps));

    Node* panel = childByEntry(getRoot(), kPopupContent);
    for (int i = 0; i < 8; ++i) {
        rewardSlots_[i] = panel ? panel->getChildByName(getEncEnterBothId(kSlotPrefix) + std::to_string(i)) : nullptr;
        if (Node* icon = rewardIcon(i)) {
            if (rewardSlots_[i]) rewardSlots_[i]->addChild(icon);
        }
        // The grant stands outside the icon check, so a reward without a picture or a slot is
        // still given.
        PaletteRefresh::BestsellerCount(rewardItems[i], rewardCounts[i]);
    }
    // The move to area 1 is written with the grant, so a restart before the icons
    // land finds area 1 ready to build.
    FirmwareBuildBrazil::ensureLoaded();
    if (FirmwareBuildBrazil::configs[FirmwareBuildBrazil::kAreaSlot] == 0) {
        FirmwareBuildBrazil::configs[FirmwareBuildBrazil::kAreaSlot] = 1;
        FirmwareBuildBrazil::SecretConfigs();
        movedToNextArea_ = true;
    }
    if (ui::Text* message = textByEntry(panel, kMessage)) setDropString(message, 21);
    return true;
}

void TomorrowBuildReward::onButton(Node* button) {
    if (button->getTag() == 0) claim();
}

void TomorrowBuildReward::claim() {
    // The popup stays for a third of a second after the tap; without this flag a second tap would
    // fly another eight icons.
    if (claimed_) return;
    claimed_ = true;
    Node* home = getParent();
    // Copied to a local because the landing callbacks run after the popup is gone and must not
    // read its members.
    const bool rebuild = movedToNextArea_;
    for (int i = 0; i < 8; ++i) {
        Node* slot = rewardSlots_[i];
        if (slot) slot->setVisible(false);
        Node* icon = home ? rewardIcon(i) : nullptr;
        if (!icon) continue;
        // A slot's position is in its parent's space, so it goes through world space into home's
        // space; (360, 640) is the start when there is no slot.
        const Vec2 world =
            slot && slot->getParent() ? slot->getParent()->convertToWorldSpace(slot->getPosition()) : Vec2(360, 640);
        icon->setPosition(home->convertToNodeSpace(world));
        home->addChild(icon);
        // The flight lasts 0.7, 0.85, 1.0 or 1.15 s. Icon i leaves after 1.5 s plus 0.05 s per
        // index, so icon 7 leaves at 1.85 s.
        const double d = 0.7 + 0.15 * (platform::rand() % 4);
        icon->runAction(
            Sequence::create(DelayTime::create((90.0 + 3.0 * i) / 60.0),
                             Spawn::create(JumpTo::create(d, kLandingPoint, 250, 1), ScaleTo::create(d, 0.5f)),
                             CallFunc::create([] { playScreenEffect("aab_tel_past"); }),
                             CallFunc::create([home, i, rebuild] {
                                 if (Node* ps = addParticleMoving(home, "zero/bbc_cla_crosstab.plist", kLandingPoint,
                                                                  Vec2(0.5f, 0.5f), 0.5f))
                                     ps->setLocalZOrder(1);
                                 if (i == 7 && rebuild) villahome::reloadHome();
                             }),
                             RemoveSelf::create()));
    }
    // These 20 frames take 1/3 s at 60 a second, the same as the delay before RemoveSelf below.
    if (getTimeline()) getTimeline()->gotoFrameAndPlay(180, 200, false);
    playScreenEffect("aab_she_container");
    runAction(Sequence::create(DelayTime::create(1.0 / 3.0), CallFunc::create([] { villahome::showWrongUI(); }),
                               RemoveSelf::create()));
}
