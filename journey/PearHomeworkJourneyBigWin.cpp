/*
 * Shows the grand prize, pays it on the collect button and hands over to the restart popup. init()
 * starts two independent action chains: one drives rollStep() on the counter, the other later
 * replaces the rolled number with the full sum. onButton() pays once, guarded by collected_,
 * resets the journey and then closes the popup with a timed sequence.
 */
#include "journey/PearHomeworkJourneyBigWin.h"

#include <string>

#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Platform.h"
#include "engine/Saturate.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "journey/LayerAsiaLoginScore.h"
#include "journey/LayerAsiaPick.h"

using namespace engine;

namespace {
constexpr int kLayout = 1056;
constexpr int kTitle = 275;
constexpr int kCollect = 319;
constexpr int kCollectLabel = 1064;
constexpr int kLabel = 395;
constexpr int kCounter = 79;
constexpr int kBonus = 1067;

constexpr const char* kTexts = "tavix_asia_journey.csv";
constexpr int kTitleRow = 17;
constexpr int kLabelRow = 18;
constexpr int kCollectRow = 19;

constexpr int kRollSteps = 100;

// The coin pot has no upper bound here, so the sum saturates instead of overflowing into a
// negative prize.
int prize() { return engine::saturatingAdd(PearHomeworkJourneyBigWin::kPrize, LayerAsiaPick::extraMsCount()); }

ui::TextBMFont* bitmapLabel(Node* parent, int entry) {
    return dynamic_cast<ui::TextBMFont*>(childByEntry(parent, entry));
}
}  // namespace

PearHomeworkJourneyBigWin* PearHomeworkJourneyBigWin::create() { return createObject<PearHomeworkJourneyBigWin>(); }

bool PearHomeworkJourneyBigWin::init() {
    if (!PopupLayer::init()) return false;
    playScreenEffect("aab_hi_two_phase");
    Node* panel = openLayout(kLayout, 250);
    if (ui::Text* title = textByEntry(panel, kTitle))
        setDropString(title, UnluckyPackage::getString(kTexts, kTitleRow));
    if (ui::Text* label = textByEntry(panel, kLabel))
        setDropString(label, UnluckyPackage::getString(kTexts, kLabelRow));
    collect_ = wireButton(panel, kCollect, 0);
    if (ui::Text* label = textByEntry(collect_, kCollectLabel))
        setDropString(label, UnluckyPackage::getString(kTexts, kCollectRow));
    if (ui::TextBMFont* bonus = bitmapLabel(panel, kBonus))
        bonus->setString("+" + UnluckyPackage::getSaveString(LayerAsiaPick::extraMsCount()));

    counter_ = bitmapLabel(panel, kCounter);
    steps_ = 0;
    if (counter_) {
        // The counter runs its own 100 steps of 1/60 s, about 1.7 s in all. rollStep() uses
        // counter_ unchecked, which holds because it is scheduled only inside this test.
        counter_->runAction(
            Repeat::create(Sequence::create(DelayTime::create(1.0 / 60), CallFunc::create([this] { rollStep(); })),
                           kRollSteps));
    }
    // The full sum appears 2.4167 + 0.75 = 3.1667 s after opening, well after the roll has ended;
    // an earlier time would let rollStep() overwrite it.
    runAction(Sequence::create(DelayTime::create(2.4167),
                               CallFunc::create([] { playScreenEffect("aab_poi_operation"); }), DelayTime::create(0.75),
                               CallFunc::create([this] {
                                   if (counter_) counter_->setString(UnluckyPackage::getSaveString(prize()));
                               })));
    return true;
}

void PearHomeworkJourneyBigWin::rollStep() {
    const int k = steps_++;
    // The 100th call lands on the exact prize and leaves the random digits out.
    if (steps_ >= kRollSteps) {
        counter_->setString(UnluckyPackage::getSaveString(kPrize));
        return;
    }
    const int r1 = platform::rand() % 10;
    const int r2 = platform::rand() % 10;
    const int r3 = platform::rand() % 10;
    // The thousands come from the step and the last three digits are random. Step k = 41 with r1 =
    // 7, r2 = 0 and r3 = 3 shows 42307. The digits add at most 999, so the number rises with each
    // step and stays below 100,000.
    counter_->setString(UnluckyPackage::getSaveString(1000 + 1000 * k + r1 + 10 * r2 + 100 * r3));
}

void PearHomeworkJourneyBigWin::onButton(Node*) {
    // The flag stops a second tap from paying again during the two seconds before the popup is
    // removed.
    if (collected_) return;
    collected_ = true;
    if (collect_) collect_->setEnabled(false);

    // prize() reads the live coin pot, so the amount is taken before reset() below starts the next
    // journey.
    const int amount = prize();
    Node* scene = Director::getInstance()->getRunningScene();
    const Vec2 world = collect_ ? collect_->convertToWorldSpaceAR(Vec2::ZERO) : Vec2::ZERO;
    ItemSouthCount::showAddCoinsShy(scene, scene ? scene->convertToNodeSpace(world) : world,
                                    ItemSouthCount::flightTarget(scene) + Vec2(15, -45), amount);
    // The journey is over once its prize is on its way: were the app closed before
    // the restart popup, the next roll must not complete it again.
    LayerAsiaPick::reset();
    playScreenEffect("aab_she_container");

    Timeline* timeline = getTimeline();
    // Frames 255 to 290 last 0.5833 s at 60 frames a second, which is the delay that follows. The
    // restart popup is added before RemoveSelf, because getParent() would be null afterwards.
    runAction(Sequence::create(DelayTime::create(1.5), CallFunc::create([timeline] {
                                   if (timeline) timeline->gotoFrameAndPlay(255, 290, false);
                               }),
                               DelayTime::create(0.5833), CallFunc::create([this] {
                                   if (Node* parent = getParent())
                                       parent->addChild(LayerAsiaLoginScore::create(), 0, "LayerAsiaJourneyRestart");
                               }),
                               RemoveSelf::create()));
}
