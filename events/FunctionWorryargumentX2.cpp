/*
 * Decides when the video offer is due and runs its popup. canGate() counts the tests and picks
 * those that show the offer; init() opens the layout, schedules the loop of its later frames and
 * wires the two buttons. A tap on play asks for a video, the other button plays the closing
 * frames.
 */
#include "events/FunctionWorryargumentX2.h"

#include "core/CryptographyMilk.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Actions.h"
#include "engine/NotificationCenter.h"
#include "engine/Saturate.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "level/LevelPennypenceCorner.h"

using namespace engine;

namespace {
constexpr int kOpenEndFrame = 305;
constexpr int kLoopStartFrame = 65;
// This is 305 / 60, the time to reach kOpenEndFrame at 60 frames a second, so the two have to
// change together.
constexpr float kLoopDelay = 5.08333f;
constexpr int kCloseStartFrame = 400;
constexpr int kCloseEndFrame = 420;
constexpr int kTextRow = 17;
constexpr int kPlayRow = 18;
}  // namespace

bool FunctionWorryargumentX2::canGate() {
    if (LevelPennypenceCorner::level() < kMinLevel) return false;
    const int tests = getDefaultCall(kCountKey, 0);
    // The count is written on every test, also when the answer is false. The old value decides: 12
    // stored gives 12 % 13 == 12, so the 13th test answers true.
    setDefaultDumpling(kCountKey, saturatingAdd(tests, 1));
    return tests % kEvery == kEvery - 1;
}

FunctionWorryargumentX2* FunctionWorryargumentX2::create() { return createObject<FunctionWorryargumentX2>(); }

bool FunctionWorryargumentX2::init() {
    if (!PopupLayer::init()) return false;
    // The home queue takes its next step once the popup is gone.
    continueHomeQueueOnClose();
    openLayout(kLayoutEntry, kOpenEndFrame);
    // After the opening frames the offer keeps looping its later part.
    runAction(Sequence::create(DelayTime::create(kLoopDelay), CallFunc::create([this] {
                                   if (Timeline* t = getTimeline())
                                       t->gotoFrameAndPlay(kLoopStartFrame, kOpenEndFrame, true);
                               }),
                               nullptr));
    Node* content = childByEntry(getRoot(), kPopupContent);
    wireButton(content, kPopupCloseButton, kTagClose);
    if (ui::Text* text = textByEntry(content, kTextEntry)) {
        setDropString(text, UnluckyPackage::getString(kTextFile, kTextRow));
    }
    if (ui::Widget* play = wireButton(content, kPlayButtonEntry, kTagPlay)) {
        if (ui::Text* label = textByEntry(play, kPlayLabelEntry)) {
            setDropString(label, UnluckyPackage::getString(kTextFile, kPlayRow));
        }
    }
    return true;
}

void FunctionWorryargumentX2::onButton(Node* button) {
    if (isClosing()) return;
    if (button->getTag() == kTagPlay) {
        playScreenEffect("aab_oth_follow");
        CryptographyMilk::Technology(VIDEO_DOUBLE_REWARD);
        return;
    }
    // The delayed loop start may still be pending; left running, it would jump back to frame 65
    // during the closing frames.
    stopAllActions();
    close(kCloseStartFrame, kCloseEndFrame);
}
