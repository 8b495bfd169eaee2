#pragma once
// Small node helpers the two pass popups and their icons share.
#include <initializer_list>
#include <string>

namespace engine {
class Node;
}  // namespace engine

// Shows or hides node when there is one.
void showIf(engine::Node* node, bool visible);
// Sets a bar (a loading bar or a progress timer) to percent; nothing for other nodes.
void setBarPercent(engine::Node* bar, float percent);
// Writes text into node's label (node itself when it is a label, else its "Text").
void setLabel(engine::Node* node, const std::string& text);
// Adds the looping skeleton "<base>.skel" / "<base>.atlas" under parent as child
// "light" playing animation; answers it (null when parent is null).
engine::Node* addLight(engine::Node* parent, const std::string& base, const std::string& animation, float scale = 1.0f);
// The path of entries below node ("a/b": entries a then b).
engine::Node* childPath(engine::Node* node, std::initializer_list<int> entries);
