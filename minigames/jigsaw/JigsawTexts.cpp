/*
 * Looks up rows of the jigsaw's text table and puts them on labels.
 */
#include "minigames/jigsaw/JigsawTexts.h"

#include "core/PopupKit.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/UIText.h"
#include "minigames/jigsaw/JigsawLayoutNames.h"

std::string jigsawText(int row) { return UnluckyPackage::getString(jigsaw_layout::kTexts, row); }

void setJigsawText(engine::ui::Text* label, int row, int lines) {
    // Lets callers pass a lookup result straight in, as the title code below does with
    // languageTitle.
    if (!label) return;
    if (lines > 1) {
        setDropString(label, jigsawText(row), lines);
    } else {
        setDropString(label, jigsawText(row));
    }
}

void showJigsawTitle(engine::Node* panel, int row) {
    setJigsawText(languageTitle(panel, kPopupTitleHolder, jigsaw_layout::kTitleText), row);
}
