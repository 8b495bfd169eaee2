/*
 * Gives merge popups their title text and their parent layer. Both helpers tolerate absence: no
 * label means no text, no open board means null.
 */
#include "merge/screens/MergeScreenHelpers.h"

#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/UIText.h"
#include "merge/model/TargetGameMerge.h"
#include "merge/screens/SceneRelayMother.h"

using namespace engine;

void showMergeTitle(Node* panel, int textEntry, int pictureEntry, int textId) {
    if (ui::Text* title = languageTitle(panel, pictureEntry, textEntry)) setDropString(title, textId);
}

Node* mergeMainLayer() {
    TargetGameMerge* board = TargetGameMerge::instance;
    return board ? board->getOwner() : nullptr;
}
