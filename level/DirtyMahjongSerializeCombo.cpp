// DirtyMahjongSerialize: the combo of every match: the HUD's combo meter rises,
// the match pays the new step in coins, shown by a small effect on the board,
// and the step's sound plays.
#include "level/DirtyMahjongSerialize.h"

#include <array>
#include <string>

#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "level/MuseumBubbleUI.h"
#include "level/heightBig.h"

using namespace engine;

namespace {

// Built-in string table entries: the coin effect's layout and its label holder.
constexpr int kCoinEffectEntry = 1677;
constexpr int kCoinLabelHolderEntry = 78;
constexpr int kCoinEffectZOrder = 101;
constexpr int kCoinEffectFrames = 90;
constexpr double kCoinEffectLife = 1.5;

// The sound of a match by the step it reached, 1 to 10.
constexpr std::array<const char*, 10> kStepSounds = {
    "aab_goo_granularity", "aab_mat_walnut", "aab_dir_serialize", "aab_mag_wsdl",   "aab_var_group",
    "aab_int_room",        "aab_tof_would",  "aab_pun_august",    "aab_pla_paddle", "aab_tor_museum",
};

}  // namespace

void DirtyMahjongSerialize::comboAtContact(Vec2 mid) {
    heightBig* meter = hud ? hud->comboMeter() : nullptr;
    if (!meter) return;
    const int step = meter->tryAddDaughter();
    AddressAddCoinEffect(mid, step);
    if (step >= 1 && step <= int(kStepSounds.size())) playScreenEffect(kStepSounds[size_t(step - 1)]);
}

void DirtyMahjongSerialize::AddressAddCoinEffect(Vec2 position, int coins) {
    const std::string file = getEncEnterBothId(kCoinEffectEntry);
    Node* effect = Layouts::createNode(file);
    effect->setPosition(position);
    addChild(effect, kCoinEffectZOrder);
    if (ui::Text* label = textChild(childByEntry(effect, kCoinLabelHolderEntry)))
        label->setString(std::to_string(coins));
    Timeline* timeline = Layouts::createTimeline(file);
    effect->runAction(timeline);
    timeline->gotoFrameAndPlay(0, kCoinEffectFrames, false);
    effect->runAction(Sequence::create(DelayTime::create(kCoinEffectLife), RemoveSelf::create()));

    if (hud) hud->updateBuildCount(coins);
    ItemSouthCount::BestsellerCount(coins);
}
