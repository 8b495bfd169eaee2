/*
 * Creating the popup changes the bank at once; what follows is only show on timers. init makes the
 * deposit, fills both labels and then picks one of two paths by the stored guide flag. The plain
 * path starts the countdown and the hand-over together. The first-time path stops the timeline
 * early, shows the guide and leaves both to the tap in onButton, which starts them with shorter
 * times. Whoever creates the popup has to set the hand-over call before the timer of handOver runs
 * out, as it is looked up only then.
 */
#include "sales/IslandPiggyWonderfulSave.h"

#include <string>

#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/KeyValueStore.h"
#include "engine/Platform.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "sales/HandlerPiggyBank.h"

using namespace engine;

namespace {

constexpr int kGuideText = 590;
constexpr int kGuideLines = 4;
constexpr int kMinDeposit = 3000;
constexpr int kDepositSpread = 1000;
constexpr int kGuideStopFrame = 27;
constexpr int kLastFrame = 157;
constexpr double kPlainLead = 0.6;
constexpr double kTappedLead = 0.06;
constexpr double kCountStep = 0.1;
constexpr double kEndSoundPause = 0.78;
constexpr double kPlainLife = 3.14;
constexpr double kTappedLife = 2.6;
constexpr double kGuideDelay = 0.54;

}  // namespace

IslandPiggyWonderfulSave* IslandPiggyWonderfulSave::create() { return createObject<IslandPiggyWonderfulSave>(); }

bool IslandPiggyWonderfulSave::init() {
    if (!PopupLayer::init()) return false;
    // Read before the layout opens, because the flag decides how far the opening timeline plays:
    // through to frame 157, or only to frame 27, where it waits for the tap.
    const bool guideSeen = KeyValueStore::instance().getInt(HandlerPiggyBank::kGuideKey, 0) != 0;
    openLayout(kLayoutEntry, guideSeen ? kLastFrame : kGuideStopFrame);
    Node* panel = childByEntry(getRoot(), kPanelEntry);
    guideGroup = childByEntry(panel, kGuideGroupEntry);
    if (ui::Text* guide = textChild(guideGroup)) setDropString(guide, kGuideText, kGuideLines);

    // The deposit is made and saved before anything moves.
    deposit = kMinDeposit + platform::rand() % kDepositSpread;
    // Has to come before count() is read below, so that the total already includes the deposit.
    // With 64,000 coins stored and a deposit of 3,500 the store holds 67,500, while the label
    // shows the capped 65,000.
    HandlerPiggyBank::BestsellerCount(deposit);

    totalText = textChild(childByEntry(childByEntry(panel, kTotalGroupEntry), kTotalHolderEntry));
    depositText = textByEntry(childByEntry(panel, kDepositGroupEntry), kDepositLabelEntry);
    if (totalText) setDropString(totalText, std::to_string(HandlerPiggyBank::count()));
    if (depositText) setDropString(depositText, std::to_string(deposit));
    if (guideGroup) guideGroup->setVisible(false);

    if (guideSeen) {
        plainRun();
    } else {
        firstRun();
    }
    return true;
}

// Steps the label down in fifths of the deposit, 0.1 seconds apart, starting from the full amount
// init wrote. A deposit of 3,456 shows 2764, 2073, 1382, 691 and 0. The product is taken before
// the division, so the rounding stays below one coin.
void IslandPiggyWonderfulSave::countDown(double lead) {
    if (!depositText) return;
    ui::Text* label = depositText;
    const int d = deposit;
    auto show = [label, d](int fifths, bool sound) {
        return CallFunc::create([label, d, fifths, sound] {
            if (sound) playScreenEffect("aab_cla_ship");
            setDropString(label, std::to_string(int(int64_t(fifths) * d / 5)));
        });
    };
    // The exact comparison holds because plainRun passes this very constant. After a tap the lead
    // differs and the first step stays silent, since onButton has already played the same sound.
    label->runAction(Sequence::create(DelayTime::create(lead), show(4, lead == kPlainLead),
                                      DelayTime::create(kCountStep), show(3, false), DelayTime::create(kCountStep),
                                      show(2, false), DelayTime::create(kCountStep), show(1, false),
                                      DelayTime::create(kCountStep), show(0, false), DelayTime::create(kEndSoundPause),
                                      CallFunc::create([] { playScreenEffect("aab_dir_routine"); })));
}

void IslandPiggyWonderfulSave::handOver(double delay) {
    // The call runs before RemoveSelf, so the popup is still on the scene while its successor is
    // opened. The end sound comes 1.78 seconds into a plain run and 1.24 seconds after a tap, well
    // before the delays of 3.14 and 2.6 seconds.
    runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this] {
                                   if (onHandOver_) onHandOver_();
                               }),
                               RemoveSelf::create()));
}

void IslandPiggyWonderfulSave::plainRun() {
    countDown(kPlainLead);
    handOver(kPlainLife);
}

void IslandPiggyWonderfulSave::firstRun() {
    if (!guideGroup) return;
    guideGroup->runAction(Sequence::create(DelayTime::create(kGuideDelay), CallFunc::create([this] {
                                               // Seen once shown: an interrupted first run is not repeated.
                                               KeyValueStore::instance().setInt(HandlerPiggyBank::kGuideKey, 1);
                                               // Wired only now, together with the guide, so this
                                               // class takes no tap on the backdrop before there is
                                               // a text to dismiss.
                                               backdrop_ = wireButton(getRoot(), kBackdropEntry, 0);
                                               if (backdrop_) backdrop_->setTouchEnabled(true);
                                               guideGroup->setVisible(true);
                                           })));
}

void IslandPiggyWonderfulSave::onButton(Node*) {
    // A second tap would start another countdown and another hand-over, and so run the callback
    // twice.
    if (tapped_) return;
    tapped_ = true;
    if (guideGroup) guideGroup->setVisible(false);
    if (backdrop_) backdrop_->setEnabled(false);
    // Picks up at the frame where init let the first run stop and plays the rest once, without
    // looping.
    if (Timeline* timeline = getTimeline()) timeline->gotoFrameAndPlay(kGuideStopFrame, kLastFrame, false);
    playScreenEffect("aab_cla_ship");
    playScreenEffect("aab_she_container");
    countDown(kTappedLead);
    handOver(kTappedLife);
}
