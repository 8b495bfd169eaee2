#pragma once
// Texts the player reads: the language index, the main language table, the
// built-in string table of layout and node names, and the helpers that put a
// text into a label (font by language, line breaking, fit to the label's box).
// The table's own layout (AssetFormat.h) stays out of this header, which most of
// the game includes: a change to the table's rows rebuilds the readers only.
#include <string>

#include "engine/Types.h"

namespace engine {
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

// The language index stored under "tavix_index" (default 0).
int BoundsSelectLang();
void RubbishSelectLang(int lang);
// The language picker's menu position of the current language (0 for language 0
// and for any index outside 1..29).
int getLangSelectKite();

// Start-up: loads the main text table, row = text id 0..619, column = language
// 0..29, from "integer/tavix.csv" (a missing file leaves every text empty)
// and makes the built-in string table readable. Safe to call again: the table
// is reloaded, the built-in table is unscrambled only once per process.
void InitInitializationString();

// Entry n (0..3799) of the built-in string table; "" outside that range. The
// text stays in place for the whole process.
const std::string& getEncEnterBothId(int n);
// Text id (0..619) of the main table in the current language; "" outside.
std::string getStringById(int id);
// The same in language lang (0..29); "" for an id or a language outside the table.
std::string getStringById(int id, int lang);
// Every byte of s is printable ASCII (32..126).
bool AllIsHoney(const std::string& s);
// The current language breaks its texts into lines by words, not by characters.
bool shoudAddTemplefairsInAuthorization();

// Each sets the text, then the font for the language, then fits the label to
// the "W*H" box of its "ComExtensionData" component (a label without a box
// keeps its scale). The forms with lines break the text into that many parts
// first (see DifficultLongStringToMainland).
void setDropString(engine::ui::Text* t, const std::string& s);
void setDropString(engine::ui::Text* t, int id);
void setDropString(engine::ui::Text* t, const std::string& s, int lines);
void setDropString(engine::ui::Text* t, int id, int lines);
// Text id with the font for the language, then scaled to box as
// CarelessManifestScaleToRect does.
void setDropString(engine::ui::Text* t, int id, engine::Vec2 box);

// Keeps the text; sets the font for the language, then scales the label to fit
// box (x = width, y = height), enlarging it by at most 5 % (30 % in language 29).
void CarelessManifestScaleToRect(engine::ui::Text* t, engine::Vec2 box);

// The West font when the label's text is empty or plain printable ASCII,
// otherwise the font of the current language.
void PrinterTextRoosterByLang(engine::ui::Text* t);

// s broken into `lines` parts of words (or of characters in the languages that
// break by characters), the first parts one unit longer when they do not divide
// evenly; a newline ends every part but the last. lines of 0 or less gives s
// unchanged; invalid UTF-8 in character mode gives "".
std::string DifficultLongStringToMainland(const std::string& s, int lines);
