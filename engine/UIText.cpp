/*
 * Keeps the content size of text and bitmap-font labels in step with what they show. The text,
 * font and size setters store their value and call remeasure(), which goes through Text::measure()
 * to one shared measurer or, when none is set, to defaultMeasure(). Installing another measurer
 * does not resize existing labels; they keep their old size until something measures them again.
 */
#include "engine/UIText.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace ui {

namespace {
// A function-local static is built on first use, so a measurer can be set or read during static
// initialisation of other files too.
Text::Measurer& currentMeasurer() {
    static Text::Measurer m;
    return m;
}
}  // namespace

// ---------------------------------------------------------------- measurement

void Text::setMeasurer(Measurer m) { currentMeasurer() = std::move(m); }

Size Text::measure(const std::string& text, const std::string& fontFile, float fontSize) {
    const Measurer& m = currentMeasurer();
    return m ? m(text, fontFile, fontSize) : defaultMeasure(text, fontFile, fontSize);
}

// Integer half units keep the sums exact until the final scaling. Two lines "ab" and "é" at size
// 20 both count 2 units, giving (20, 48). A trailing newline adds an empty line to the height.
Size Text::defaultMeasure(const std::string& text, const std::string& fontFile, float fontSize) {
    // Widths are counted in half units (0.5 per ASCII code point, 1.0 otherwise).
    long widest = 0, line = 0, lines = 1;
    for (unsigned char c : text) {
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        } else if (c < 0x80) {
            line += 1;
        } else if ((c & 0xC0) != 0x80) {
            line += 2;  // lead byte of a code point at or above U+0080
        }
        // continuation bytes add nothing
    }
    // The last line has no newline to close it; without this a single-line text would measure zero
    // wide.
    widest = std::max(widest, line);
    double size = fontSize;
    return Size(float(double(widest) * 0.5 * size), float(double(lines) * 1.2 * size));
}

// ---------------------------------------------------------------- Text

Text* Text::create() { return createObject<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    return createObject<Text>(text, fontName, fontSize);
}

bool Text::init() {
    if (!Widget::init()) return false;
    remeasure();
    return true;
}

bool Text::init(const std::string& text, const std::string& fontName, float fontSize) {
    if (!Widget::init()) return false;
    text_ = text;
    font_ = fontName;
    // A bad size does not fail init: the label keeps its default size of 20.
    if (std::isfinite(fontSize) && fontSize >= 0) fontSize_ = fontSize;
    remeasure();
    return true;
}

void Text::remeasure() { setContentSize(measure(text_, font_, fontSize_)); }

void Text::setString(const std::string& text) {
    text_ = text;
    remeasure();
}

void Text::setFontName(const std::string& fontName) {
    font_ = fontName;
    remeasure();
}

void Text::setFontSize(float size) {
    // NaN compares false with 0, so the sign test alone would let it through.
    if (!std::isfinite(size) || size < 0) return;
    fontSize_ = size;
    remeasure();
}

// ---------------------------------------------------------------- TextBMFont

TextBMFont* TextBMFont::create() { return createObject<TextBMFont>(); }

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
    return createObject<TextBMFont>(text, fntFile);
}

bool TextBMFont::init() {
    if (!Widget::init()) return false;
    remeasure();
    return true;
}

bool TextBMFont::init(const std::string& text, const std::string& fntFile) {
    if (!Widget::init()) return false;
    text_ = text;
    fnt_ = fntFile;
    remeasure();
    return true;
}

void TextBMFont::remeasure() { setContentSize(Text::measure(text_, fnt_, kNominalFontSize)); }

void TextBMFont::setString(const std::string& text) {
    text_ = text;
    remeasure();
}

void TextBMFont::setFntFile(const std::string& fntFile) {
    fnt_ = fntFile;
    remeasure();
}

}  // namespace ui
}  // namespace engine
