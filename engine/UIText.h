#pragma once
// Text labels. Headless, a label measures its text with a deterministic model
// so that fit-to-box rules can be checked:
//   per line (split on "\n"): width = sum over UTF-8 code points of
//   k * fontSize, k = 0.5 below U+0080 and 1.0 otherwise; line height =
//   1.2 * fontSize; size = (widest line, lines * line height). An empty
//   text measures (0, one line height).
// Text::setMeasurer replaces the model for every label.
#include <functional>
#include <string>

#include "engine/UIWidget.h"

namespace engine {
namespace ui {

class Text : public Widget {
public:
    using Measurer = std::function<Size(const std::string& text, const std::string& fontFile, float fontSize)>;

    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;
    bool init(const std::string& text, const std::string& fontName, float fontSize);
    const char* typeName() const override { return "Text"; }

    // Each of these measures the text again and sets the content size.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return font_; }
    // Negative or non-finite sizes are refused.
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }

    void setTextColor(const Color4B& c) { textColor_ = c; }
    const Color4B& getTextColor() const { return textColor_; }

    // Replaces the measurement model everywhere; an empty function restores the default.
    static void setMeasurer(Measurer m);
    static void resetMeasurer() { setMeasurer(nullptr); }
    // The current model (what every label uses).
    static Size measure(const std::string& text, const std::string& fontFile, float fontSize);
    // The default model.
    static Size defaultMeasure(const std::string& text, const std::string& fontFile, float fontSize);

private:
    void remeasure();

    std::string text_;
    std::string font_;
    float fontSize_ = 20;
    Color4B textColor_ = Color4B::WHITE;
};

// A bitmap-font label: measured by the same model, with the ".fnt" name as
// the font and a nominal font size (bitmap fonts carry no size of their own).
class TextBMFont : public Widget {
public:
    static constexpr float kNominalFontSize = 24;

    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    bool init() override;
    bool init(const std::string& text, const std::string& fntFile);
    const char* typeName() const override { return "TextBMFont"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fnt_; }

private:
    void remeasure();

    std::string text_;
    std::string fnt_;
};

}  // namespace ui
}  // namespace engine
