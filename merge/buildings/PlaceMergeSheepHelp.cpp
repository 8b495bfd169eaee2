/*
 * Fills a popup layout with a title and its help lines, and closes it again from its single wired
 * button, whose tag is 0.
 */
#include "merge/buildings/PlaceMergeSheepHelp.h"

#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/UIText.h"
#include "merge/screens/MergeScreenHelpers.h"

using namespace engine;

namespace {

// Built-in string table entries of the popup's layout and nodes.
constexpr int kLayoutEntry = 3139;
constexpr int kTitleTextEntry = 275;
constexpr int kLineEntries[3] = {311, 403, 404};
constexpr int kLineTexts[3] = {430, 431, 431};
constexpr int kTitleText = 409;
constexpr int kOpenEndFrame = 108;

}  // namespace

PlaceMergeSheepHelp* PlaceMergeSheepHelp::create() { return createObject<PlaceMergeSheepHelp>(); }

bool PlaceMergeSheepHelp::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_par_buy");
    openLayout(kLayoutEntry, kOpenEndFrame);
    Node* panel = childByEntry(getRoot(), kPopupContent);
    showMergeTitle(panel, kTitleTextEntry, kPopupTitleHolder, kTitleText);
    // Entries and texts are paired by position, so an additional line needs a value in both arrays
    // and a higher loop bound.
    for (int i = 0; i < 3; ++i) setDropString(textByEntry(panel, kLineEntries[i]), kLineTexts[i], 3);
    wireButton(panel, kPopupCloseButton, 0);
    return true;
}

void PlaceMergeSheepHelp::onButton(Node* button) {
    if (button->getTag() != 0) return;
    // The sound is played only if close() returns true.
    if (close(154, 175, CloseSound::Silent)) playScreenEffect("aab_par_buy");
}
