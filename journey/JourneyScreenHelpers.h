#pragma once
// Small helpers the journey's screens share: timelines of layouts named by
// built-in string table entries, resting and replaying them, texts of the
// journey's text table, and the flight of won points.
#include <functional>
#include <string>

namespace engine {
class Node;
class Timeline;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

// A row of "tavix_asia_journey.csv".
std::string journeyText(int row);
// A fresh timeline of the layout named by entry, run on node; null without a node.
engine::Timeline* runEntryTimeline(engine::Node* node, int entry);
// Shows the frame and stops (nothing without a timeline).
void restTimeline(engine::Timeline* timeline, int frame);
// Plays start..end once, unless the timeline already rests on end.
void playOrRest(engine::Timeline* timeline, int start, int end);
// Flies `points` point stars, one every min(1.2 / points, 0.2) s, from the centre of
// `from` to the centre of `to` (both may be null: the host's origin, or `from`) in a
// jump of `jumpHeight`, each added to host and gone at its landing, where
// arrived(i, points) runs. Nothing flies for points below 1.
void flyJourneyPoints(engine::Node* host, engine::Node* from, engine::Node* to, int points, float jumpHeight,
                      const std::function<void(int, int)>& arrived);
// Lowers (true) or raises (false) the home scene's touch shield while a move or its
// payout plays; nothing when no home scene runs.
void setHomeTouchable(bool touchable);
