#pragma once
// The jigsaw's texts: rows of its text table and the title every jigsaw popup
// shows (a picture for the first language, a text for the others).
#include <string>

namespace engine {
class Node;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

// Row `row` of "tavix_flower_sale.csv" in the current language.
std::string jigsawText(int row);
// Fills label (when there is one) with that row, in `lines` lines when above 1.
void setJigsawText(engine::ui::Text* label, int row, int lines = 1);
// In panel: the title picture (entry 9) shown for language 0 only, the title
// text (entry 275) with that row shown for every other language.
void showJigsawTitle(engine::Node* panel, int row);
