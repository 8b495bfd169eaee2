#pragma once
// Where nodes sit on the screen, and the check that the touchable nodes of a
// screen stay inside it and apart. The dump prints the same rectangles.
//
// A screen is what a finger can reach now: the touchable nodes drawn in front
// of the front-most widget that covers the whole screen and takes every touch
// (a popup's dim layer; what lies behind it is another screen). A widget that
// covers the whole screen itself is such a shield, not a control of the screen.
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {
class Node;
}  // namespace engine

namespace host {

// The node's box on the screen in design coordinates (lower-left corner and
// size): the bounding box of its content box in world space; for a board tile
// its touch box. A node without a size is a point at its anchor.
engine::Rect screenRect(const engine::Node* node);
// "rect=(x,y,w,h)", rounded to tenths.
std::string describeRect(const engine::Rect& r);

// One node a finger can reach on the screen: a visible touch-enabled widget with
// a box (a disabled one too: it shows and takes touches once enabled), its box
// cut to the scroll views around it.
struct Touchable {
    const engine::Node* node = nullptr;
    std::string path;  // its tap path from root
    engine::Rect rect;
};
// The touchable nodes of the screen under root, front-most first. The board of a
// running level counts as one node (the holder of its tiles) with the box
// around its tiles: tiles lie on one another by design, but not on a button.
std::vector<Touchable> touchableNodes(const engine::Node* root, const engine::Size& screen);

// Nodes a layout puts one on the other, or partly off the screen, on purpose.
// Patterns match tap paths, "*" standing for any run of characters; an empty
// second pattern allows the first node to leave the screen.
struct ScreenException {
    const char* first;
    const char* second;
    const char* reason;
};
const std::vector<ScreenException>& screenExceptions();

// What is wrong with the screen under root, one line per fault:
// "A and B overlap: rect=(...) rect=(...)" or "A leaves the screen: rect=(...)".
// Empty when every touchable node lies inside the screen and no two overlap.
std::vector<std::string> checkScreen(const engine::Node* root, const engine::Size& screen,
                                     const std::vector<ScreenException>& exceptions = screenExceptions());

}  // namespace host
