#pragma once
// Layout files: node trees and their timelines, made by the game by file name.
//
// The game names layouts by their editor names ("<path>.csb"); the loader reads
// "<path>.json" instead, found through the search paths (FileUtils). Each file is
// parsed once and kept; every createNode gives a fresh node tree and every
// createTimeline a fresh timeline. A missing or unparsable file gives an empty
// Node (no children, size 0) and an empty timeline that still counts frames, with
// one log line; neither call ever answers null.
//
// The file is one JSON object: the root node, plus "timeline". Every node may have
//   "type"      Node (default), Sprite, Image, Button, Text, BitmapText, LoadingBar,
//               ScrollView, ListView (built as a ScrollView), Panel, Particle,
//               NestedLayout
//   "name", "tag", "position" [x, y], "anchor" [ax, ay], "size" [w, h],
//   "scale" [sx, sy] or s, "rotation" (degrees), "visible", "opacity" (0..255),
//   "color" [r, g, b], "z" (local z order), "cascade" (colour and opacity,
//   default true), "touchEnabled", "swallow" (default true), "enabled" (default
//   true) -- the last three for widgets only --, "custom" (the "ComExtensionData"
//   text), "children" (an array, kept in file order).
// The anchor defaults to (0, 0) for Node and (0.5, 0.5) for every other kind.
// Properties of the kinds:
//   Sprite, Image  "frame" (a sprite-frame name) or "file" (an image file)
//   Button         "normal", "pressed", "disabled"
//   Text           "text", "font", "fontSize", "textColor" [r, g, b, a]
//   BitmapText     "text", "fnt"
//   LoadingBar     "image", "percent", "direction" ("left" or "right")
//   ScrollView     "innerSize" [w, h], "direction" ("none", "vertical",
//                  "horizontal", "both"), "scrollBar" (shown: true or
//                  false; or the bar width);
//                  its children go into the inner container
//   Particle       "file", "autoStart" (default true)
//   NestedLayout   "file": that layout's tree, built in as this node; the
//                  properties given here override those of its root. Its
//                  timeline is not run. A layout that includes itself, directly
//                  or through others, is refused with a log line.
// A layout whose tree, with every nested layout expanded, would have more than
// kMaxNodes nodes or be more than kMaxDepth nodes deep is refused as a whole: an
// empty Node and one log line.
// The timeline:
//   "timeline": {"duration": frames, "tracks": [
//       {"path": "6/7", "prop": "visible", "keys": [[0, true], [30, false]]}]}
//   "path" is a chain of direct-child names below the node the timeline runs on
//   ("" = that node); "prop" is visible (stepped), position [x, y], scale [sx, sy]
//   or s, rotation, opacity or color [r, g, b] (linear between keys).
#include <cstddef>
#include <string>

namespace engine {

class Node;
class Timeline;

class Layouts {
public:
    // Real layouts have a few dozen nodes a few levels deep.
    static constexpr size_t kMaxNodes = 10000;
    static constexpr size_t kMaxDepth = 50;

    // A fresh node tree of the layout (autoreleased); an empty Node when the file
    // is missing or broken.
    static Node* createNode(const std::string& file);
    // A fresh timeline of the layout (autoreleased), unbound and idle at frame 0;
    // an empty timeline of 0 frames when the file is missing or broken.
    static Timeline* createTimeline(const std::string& file);

    // The name of the data file read for a layout name: "<path>.csb" ->
    // "<path>.json"; any other name is read as given.
    static std::string dataFileName(const std::string& file);

    // Forgets every parsed file (tests; after the asset tree changes).
    static void resetCache();
    static size_t cachedFileCount();
};

}  // namespace engine
