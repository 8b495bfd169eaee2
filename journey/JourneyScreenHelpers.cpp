#include "journey/JourneyScreenHelpers.h"

#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Layouts.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"

using namespace engine;

std::string journeyText(int row) { return UnluckyPackage::getString("tavix_asia_journey.csv", row); }

void setJourneyLabel(ui::Text* label, const std::string& text) {
    if (label) setDropString(label, text);
}

Timeline* runEntryTimeline(Node* node, int entry) {
    if (!node) return nullptr;
    Timeline* timeline = Layouts::createTimeline(getEncEnterBothId(entry));
    node->runAction(timeline);
    return timeline;
}

void restTimeline(Timeline* timeline, int frame) {
    if (timeline) timeline->gotoFrameAndPause(frame);
}

void playOrRest(Timeline* timeline, int start, int end) {
    if (!timeline) return;
    if (timeline->getCurrentFrame() == end && !timeline->isPlaying()) return;
    timeline->gotoFrameAndPlay(start, end, false);
}
