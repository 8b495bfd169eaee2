#pragma once
// What the merge screens' popups share: the title of a panel (a picture for
// language 0, a text for every other language) and the merge main layer that
// popups opened from anywhere on the merge screen are added to.
namespace engine {
class Node;
}  // namespace engine

// The panel's title: the label named by textEntry shows text textId and is visible
// unless the language is 0; the picture named by pictureEntry shows only for
// language 0.
void showMergeTitle(engine::Node* panel, int textEntry, int pictureEntry, int textId);
// The merge main layer of the open board, or null when no merge screen is open.
engine::Node* mergeMainLayer();
