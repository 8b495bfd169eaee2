#pragma once
// Small helpers the magic pair and monkey run screens share.
#include <functional>

namespace engine {
class Node;
class Timeline;
}  // namespace engine

namespace magic_pair {

// Runs fn once, `seconds` from now, as an action of owner (stopped with it).
void runAfter(engine::Node* owner, double seconds, std::function<void()> fn);
// A fresh timeline of the layout named by built-in entry `entry`, run on node;
// null without a node.
engine::Timeline* runEntryTimeline(engine::Node* node, int entry);
// Plays the frames once (nothing without a timeline).
void playFrames(engine::Timeline* timeline, int start, int end);
// Shows a frame and stops (nothing without a timeline).
void holdFrame(engine::Timeline* timeline, int frame);

}  // namespace magic_pair
