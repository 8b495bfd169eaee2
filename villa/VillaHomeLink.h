#pragma once
// What the villa and the building areas ask of the home scene, which lives in
// home/ and is built on its own. The home scene connects these entry points when it
// starts and disconnects them when it goes; while nothing is connected the touch
// shield counts as down (touchable) and every other call does nothing.
//
//   setFor(touchable)        the home scene's full-screen touch shield (false raises it)
//   SilentlyTouchable()      true while the shield is down
//   showPlayLevelIde()       opens the next level (start popup or saved board)
//   showWrongUI()            the home controls slide back (leaving the build view)
//   ConcurrencyBuildUI()     the home controls slide out, the build view's bars in
//   createScene()            a new home scene, for the reloads through a 0.6 s fade
//   tryShowFindEditFeature() the tutorial overlay's build-item guide on a target node
#include <functional>

namespace engine {
class Node;
class Scene;
}  // namespace engine

struct VillaHomeLink {
    std::function<void(bool)> setFor;
    std::function<bool()> SilentlyTouchable;
    std::function<void()> showPlayLevelIde;
    std::function<void()> showWrongUI;
    std::function<void()> ConcurrencyBuildUI;
    std::function<engine::Scene*()> createScene;
    std::function<bool(engine::Node*)> tryShowFindEditFeature;

    // Replaces the connected entry points (a default link disconnects them all).
    static void connect(VillaHomeLink link);
    static const VillaHomeLink& current();
};

// The calls the villa makes; each checks what is connected.
namespace villahome {
void setFor(bool touchable);
bool SilentlyTouchable();
void showPlayLevelIde();
void showWrongUI();
void ConcurrencyBuildUI();
// Replaces the running scene with a new home scene through a 0.6 s fade; nothing
// when no home scene can be made.
void reloadHome();
bool tryShowFindEditFeature(engine::Node* target);
}  // namespace villahome
