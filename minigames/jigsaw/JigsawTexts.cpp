#include "minigames/jigsaw/JigsawTexts.h"

#include "core/PopupKit.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/UIText.h"
#include "minigames/jigsaw/JigsawLayoutNames.h"

std::string jigsawText(int row) { return UnluckyPackage::getString(jigsaw_layout::kTexts, row); }

void setJigsawText(engine::ui::Text* label, int row, int lines) {
    if (!label) return;
    if (lines > 1) {
        setDropString(label, jigsawText(row), lines);
    } else {
        setDropString(label, jigsawText(row));
    }
}

void showJigsawTitle(engine::Node* panel, int row) {
    const bool picture = BoundsSelectLang() == 0;
    if (engine::Node* image = childByEntry(panel, kPopupTitleHolder)) image->setVisible(picture);
    if (engine::ui::Text* text = textByEntry(panel, jigsaw_layout::kTitleText)) {
        setJigsawText(text, row);
        text->setVisible(!picture);
    }
}
