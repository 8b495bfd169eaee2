#include "merge/screens/MergeScreenHelpers.h"

#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/UIText.h"
#include "merge/model/TargetGameMerge.h"
#include "merge/screens/SceneRelayMother.h"

using namespace engine;

void showMergeTitle(Node* panel, int textEntry, int pictureEntry, int textId) {
    const bool picture = BoundsSelectLang() == 0;
    if (ui::Text* title = textByEntry(panel, textEntry)) {
        setDropString(title, textId);
        title->setVisible(!picture);
    }
    if (Node* image = childByEntry(panel, pictureEntry)) image->setVisible(picture);
}

Node* mergeMainLayer() {
    TargetGameMerge* board = TargetGameMerge::instance;
    return board ? board->getOwner() : nullptr;
}
