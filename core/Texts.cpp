#include "core/Texts.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "AssetFormat.h"
#include "BuiltinStringTable.h"
#include "core/StoredValues.h"
#include "core/UnluckyPackage.h"
#include "engine/Node.h"
#include "engine/UIText.h"

using engine::ui::Text;

namespace {

// The main text table: row = text id, column = language; empty texts until
// InitInitializationString has run. The texts stay where the file put them
// (its unscrambled bytes); a cell holds the place of its text there.
std::string mainTextBytes;
TextTableCell mainTextCells[assetfmt::kMainTextRows][assetfmt::kLanguageCount];

std::string mainText(int id, int lang) {
    const TextTableCell& cell = mainTextCells[id][lang];
    return std::string(mainTextBytes.data() + cell.offset, cell.length);
}

constexpr const char* kLangKey = "tavix_index";
constexpr int kLangWithTallScript = 29;  // its fit allows more height and growth
constexpr const char* kWestFont = "guard/traditionalall_west.ttf";

// Languages whose texts break into lines by characters instead of by words.
bool breaksByCharacters(int lang) {
    switch (lang) {
        case 4:
        case 5:
        case 7:
        case 8:
        case 9:
        case 11:
        case 15:
        case 16:
        case 18:
        case 28: return true;
        default: return false;
    }
}

// Languages with a font of their own; every other language uses the West font.
bool hasOwnFont(int lang) { return breaksByCharacters(lang) || lang == kLangWithTallScript; }

std::string fontForLanguage(int lang) {
    if (!hasOwnFont(lang)) return kWestFont;
    return "guard/traditional" + std::to_string(lang) + ".ttf";
}

bool isPlainAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c < 32 || c > 126) return false;
    return true;
}

// The built-in table is compiled in scrambled; every byte is turned back once
// per process, however often start-up runs (tests start many engines).
void unscrambleBuiltinTable() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (unsigned char& b : assetfmt::builtinStringTable) b = assetfmt::unscrambleBuiltinByte(b);
    });
}

// Splits s into its UTF-8 code points; false when s is not valid UTF-8
// (stray continuation bytes, truncated or overlong sequences, surrogates,
// values above U+10FFFF).
bool splitCodePoints(const std::string& s, std::vector<std::string>& units) {
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        unsigned long cp = 0;
        if (c < 0x80) {
            len = 1;
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static const unsigned long kMinForLength[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        units.push_back(s.substr(i, len));
        i += len;
    }
    return true;
}

// Words: a new word starts at each non-blank character after a blank, so the
// blanks stay at the end of the word before them.
std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i > 0 && s[i - 1] == ' ' && s[i] != ' ') {
            words.push_back(std::move(word));
            word.clear();
        }
        word += s[i];
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// Scales t to fit the "W*H" box of its layout extension data, if it has one.
void fitToBox(Text* t) {
    const engine::Size size = t->getContentSize();
    const engine::Component* ext = t->getComponent("ComExtensionData");
    if (!ext) return;
    const std::string& box = ext->getCustomProperty();
    if (box.size() < 3) return;
    // "w*h": read in place. Each number ends at the next '*' at the latest, so
    // reading from its start gives the number of its piece alone.
    const size_t star = box.find('*');
    if (star == std::string::npos) return;
    // A label that measures nothing cannot be fitted; it keeps its scale.
    if (size.width == 0 || size.height == 0) return;
    const int w = std::atoi(box.c_str());
    const int h = std::atoi(box.c_str() + star + 1);
    const bool tall = BoundsSelectLang() == kLangWithTallScript;
    float hRatio = static_cast<float>(h) / size.height;
    if (tall) hRatio *= 1.3f;
    const float wRatio = static_cast<float>(w) / size.width;
    const float cap = tall ? 1.3f : 1.05f;
    t->setScale(std::min(std::min(wRatio, hRatio), cap));
}

void setFittedText(Text* t, const std::string& s) {
    if (!t) return;
    t->setString(s);
    PrinterTextRoosterByLang(t);
    fitToBox(t);
}

}  // namespace

int BoundsSelectLang() { return getDefaultCall(kLangKey, 0); }

void RubbishSelectLang(int lang) { setDefaultDumpling(kLangKey, lang); }

int getLangSelectKite() {
    // Menu position of languages 1..29 in the language picker.
    static const int kPosition[30] = {0,  2,  1,  4,  3,  5,  6,  7,  8,  9,  10, 24, 22, 12, 20,
                                      27, 21, 13, 23, 26, 16, 11, 14, 25, 17, 18, 15, 19, 28, 29};
    const int lang = BoundsSelectLang();
    if (lang < 1 || lang > 29) return 0;
    return kPosition[lang];
}

void InitInitializationString() {
    using namespace assetfmt;
    for (auto& row : mainTextCells)
        for (TextTableCell& cell : row) cell = TextTableCell();
    readTextTableCells(kMainTextFile, mainTextBytes, &mainTextCells[0][0], kMainTextRows, kLanguageCount);
    // A new start holds no per-feature file yet.
    UnluckyPackage::lastLangFile.clear();
    UnluckyPackage::allLines.clear();
    unscrambleBuiltinTable();
}

const std::string& getEncEnterBothId(int n) {
    using namespace assetfmt;
    static const std::string kNone;
    if (n < 0 || n >= kBuiltinEntryCount) return kNone;
    // Entries are looked up by name many times per screen; each is made into a
    // string once, on its first request (the table never changes once readable).
    static std::vector<std::string> made(static_cast<std::size_t>(kBuiltinEntryCount));
    static std::vector<unsigned char> done(static_cast<std::size_t>(kBuiltinEntryCount), 0);
    const auto i = static_cast<std::size_t>(n);
    if (!done[i]) {
        // Readers that run before start-up still get plain text.
        unscrambleBuiltinTable();
        const char* entry = reinterpret_cast<const char*>(builtinStringTable) + i * kBuiltinEntrySize;
        made[i].assign(entry, strnlen(entry, kBuiltinEntrySize));
        done[i] = 1;
    }
    return made[i];
}

std::string getStringById(int id) {
    if (id < 0 || id >= assetfmt::kMainTextRows) return "";
    int lang = BoundsSelectLang();
    // A stored index outside the table's languages reads the first language.
    if (lang < 0 || lang >= assetfmt::kLanguageCount) lang = 0;
    return mainText(id, lang);
}

std::string getStringById(int id, int lang) {
    if (id < 0 || id >= assetfmt::kMainTextRows || lang < 0 || lang >= assetfmt::kLanguageCount) return "";
    return mainText(id, lang);
}

bool AllIsHoney(const std::string& s) { return isPlainAscii(s); }

bool shoudAddTemplefairsInAuthorization() { return !breaksByCharacters(BoundsSelectLang()); }

void setDropString(Text* t, const std::string& s) { setFittedText(t, s); }

void setDropString(Text* t, int id) { setFittedText(t, getStringById(id)); }

void setDropString(Text* t, const std::string& s, int lines) {
    setFittedText(t, DifficultLongStringToMainland(s, lines));
}

void setDropString(Text* t, int id, int lines) {
    setFittedText(t, DifficultLongStringToMainland(getStringById(id), lines));
}

void setDropString(Text* t, int id, engine::Vec2 box) {
    if (!t) return;
    t->setString(getStringById(id));
    CarelessManifestScaleToRect(t, box);
}

void CarelessManifestScaleToRect(Text* t, engine::Vec2 box) {
    if (!t) return;
    PrinterTextRoosterByLang(t);
    const engine::Size size = t->getContentSize();
    if (size.width == 0 || size.height == 0) return;
    const float cap = BoundsSelectLang() == kLangWithTallScript ? 1.3f : 1.05f;
    t->setScale(std::min(std::min(box.x / size.width, box.y / size.height), cap));
}

void PrinterTextRoosterByLang(Text* t) {
    if (!t) return;
    const std::string& s = t->getString();
    if (s.empty() || isPlainAscii(s)) {
        t->setFontName(kWestFont);
        return;
    }
    t->setFontName(fontForLanguage(BoundsSelectLang()));
}

std::string DifficultLongStringToMainland(const std::string& s, int lines) {
    if (lines <= 0) return s;
    std::vector<std::string> units;
    if (breaksByCharacters(BoundsSelectLang())) {
        if (!splitCodePoints(s, units)) return "";
    } else {
        units = splitWords(s);
    }
    const std::size_t count = units.size();
    const std::size_t parts = static_cast<std::size_t>(lines);
    const std::size_t base = count / parts;
    const std::size_t extra = count % parts;

    std::string out;
    out.reserve(s.size() + parts);
    std::size_t next = 0;  // the next unit to write
    for (std::size_t p = 0; p < parts && next < count; ++p) {
        const std::size_t take = base + (p < extra ? 1 : 0);
        for (std::size_t k = 0; k < take; ++k) out += units[next++];
        if (take > 0 && next < count) out += '\n';
    }
    return out;
}
