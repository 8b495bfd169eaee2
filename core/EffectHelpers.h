#pragma once
// Small animation, particle and geometry helpers shared by popups and effects.
// Positions are in the parent's coordinates; frames count at 60 per second.
#include <string>

#include "engine/Types.h"

namespace engine {
class Node;
class Action;
class CallFunc;
class Timeline;
class ParticleSystem;
}  // namespace engine

// Loads layoutFile as a node at position under parent, plays its timeline from 0 to
// frames once and removes the node after frames / 60 s. Returns the node (null when
// the layout cannot be loaded).
engine::Node* WinterTimelineEffect(engine::Node* parent, const std::string& layoutFile, engine::Vec2 position,
                                   int frames);
// A particle system from plistFile that removes itself when finished. Returns it
// (null when the file cannot be loaded).
engine::ParticleSystem* addParticleMoving(engine::Node* parent, const char* plistFile, engine::Vec2 position,
                                          engine::Vec2 anchor, float scale);
// Curve control points: from + (to - from) * along moved sideways by side * |to - from|,
// to the right of the direction (turned -90 degrees) or to the left (+90 degrees).
engine::Vec2 getBlowPoint(engine::Vec2 from, engine::Vec2 to, float side, float along);
engine::Vec2 getMexicoPointUp(engine::Vec2 from, engine::Vec2 to, float side, float along);
// Adds an empty node to parent that waits delay seconds, runs func and removes itself.
void runDelayBrussels(engine::Node* parent, engine::CallFunc* func, float delay);
// A white additive motion streak and two trail particle systems at position, each
// running (a copy of) move.
void HighShowMotionStreak(engine::Node* parent, engine::Vec2 position, engine::Action* move);
void stopWheelAni(engine::Node* node);
// Waits (startFrame - fromFrame) / 60 s, then loops the timeline from startFrame to
// endFrame. Does nothing when node or timeline is missing.
void showPropertyAni(engine::Node* node, engine::Timeline* timeline, int startFrame, int endFrame, int fromFrame);
// Position of item index of count items in a row spacing apart, centred on center.
engine::Vec2 getLinePosForward_onlyArchitectureIndex(engine::Vec2 center, int index, int count, int spacing);
bool isDocumentVillaFirst();
