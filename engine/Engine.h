#pragma once
// Whole-engine controls for the host and the tests: bring every engine singleton
// back to the state of a new process, count live objects, find nodes by name path,
// dump a node tree, and tap through the view as a finger would.
#include <functional>
#include <string>

#include "engine/Types.h"

namespace engine {

class Node;

struct EngineConfig {
    // The profile folder: the store's file and getWritablePath(). Empty: the store
    // keeps its values in memory only and there is no writable path.
    std::string profileDir;
    // The runtime asset tree: the resource root of file access.
    std::string assetRoot;
};

// Brings the engine back to a fresh process state: scenes, schedules, actions,
// listeners, the view, draw records, caches (layouts, textures, sprite frames),
// sounds, observers, the Java bridge, the clock and random seams (system mode),
// the log and the recorded context attributes. The store then reads its file from
// profileDir at first use; changes not yet written are dropped, as a kill would
// drop them (flush first to keep them). The autorelease pool is drained.
// Not to be called during a director step.
void resetEngine(const EngineConfig& config);

// Game code that keeps process-wide state of its own (static members, caches)
// registers a hook here, once, the first time it sets that state; resetEngine runs
// every hook after the engine's own reset, so a test or a host restart sees the
// state of a new process. A second registration under the same key replaces the first.
void addResetHook(const std::string& key, std::function<void()> hook);

// Engine objects (nodes, actions, textures ...) alive now.
long liveObjectCount();
// Empty when no more objects are alive than at baseline, else a one-line report.
std::string leakReport(long baseline);

// Follows a chain of direct-child lookups by name ("6/7/Text") from root. Empty
// segments are refused. On failure answers null and, when error is given, says
// which name was not found where.
Node* findByPath(Node* root, const std::string& path, std::string* error = nullptr);
// The name path of node from root ("6/7/Text"); unnamed nodes show as "#index".
std::string pathOf(const Node* node, const Node* root = nullptr);

// One line per node, children indented by two spaces: kind, "name", tag, visible
// or hidden, position, size, displayed colour and opacity when not plain, text,
// frame name.
std::string dumpTree(const Node* root);

// The world centre of the node's content box.
Vec2 worldCentre(const Node* node);

// One touch event through the view (touch id 0) at a world point, as the phone
// would deliver it. False, with a reason, when there is no view.
enum class TouchPhase { Began, Moved, Ended, Cancelled };
bool touchAt(TouchPhase phase, const Vec2& world, std::string* error = nullptr);
// Touch down and up at once at a world point.
bool tapAt(const Vec2& world, std::string* error = nullptr);

// Taps the node at path below the running scene, as tapAt at its world centre,
// after checking that a finger could reach it. It fails, and nothing is tapped,
// when the node is not found, is hidden (itself or an ancestor), is a disabled
// widget, or when another target claims the touch before it ("covered"). A
// touch that reaches neither it nor anything related to it (its ancestors below
// the scene, its descendants) is cancelled, so no other handler acts on it.
struct TapResult {
    bool ok = false;
    std::string error;     // why it failed
    Node* node = nullptr;  // the node aimed at; it may be gone once the tap ran
    Vec2 point;            // the world point tapped
};
TapResult tapPath(const std::string& path);
TapResult tapNode(Node* node);

}  // namespace engine
