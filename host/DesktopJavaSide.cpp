/*
 * Answers the calls the game makes to its Java side and records them in the call log. Each call
 * becomes one text line, which write stamps with the game time and flushes; purchase messages also
 * raise a count per product, which takePurchaseRequest later takes down again. One mutex guards
 * both the log and the counts.
 */
#include "host/DesktopJavaSide.h"

#include <cstdio>

#include "core/GameNatives.h"
#include "core/Products.h"
#include "engine/Director.h"

namespace host {

DesktopJavaSide::DesktopJavaSide(int screenShape, int language, std::ostream& log, std::ostream* echo)
    : screenShape_(screenShape), language_(language), log_(log), echo_(echo) {}

void DesktopJavaSide::gameSendMessage(int code) {
    write("gameSendMessage " + std::to_string(code));
    const int product = code - MSG_BUY_PRODUCT_BASE;
    if (product >= kFirstProduct && product <= kLastProduct) {
        // Taken only after write has returned: write locks the same mutex, and a std::mutex must
        // not be locked twice by one thread.
        std::lock_guard<std::mutex> lock(mutex_);
        ++requests_[product];
    }
}

bool DesktopJavaSide::takePurchaseRequest(int product) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = requests_.find(product);
    if (it == requests_.end()) return false;
    // Counts in the map stay above zero: answering the last request removes the entry, so a
    // product that is found has at least one open request.
    if (--it->second == 0) requests_.erase(it);
    return true;
}

int DesktopJavaSide::gameGetValue(int key) {
    int answer = -1;
    if (key == kQueryScreenShape) answer = screenShape_;
    if (key == kQueryLanguage) answer = language_;
    write("gameGetValue " + std::to_string(key) + " -> " + std::to_string(answer));
    return answer;
}

void DesktopJavaSide::onEventNew(const std::string& event, const std::string& params) {
    write("onEventNew \"" + escapeForLog(event) + "\" \"" + escapeForLog(params) + "\"");
}

void DesktopJavaSide::logString(const std::string& text) { write("logString \"" + escapeForLog(text) + "\""); }

void DesktopJavaSide::purchaseSucceeded(int product) {
    write("notifyItemBought " + std::to_string(product));
    Java_org_mahjongvilla_game_Game_notifyItemBought(nullptr, nullptr, product);
}

void DesktopJavaSide::write(const std::string& line) {
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "[t=%.3f] ", engine::Director::getInstance()->totalTime());
    std::lock_guard<std::mutex> lock(mutex_);
    log_ << stamp << line << '\n';
    log_.flush();
    if (echo_) *echo_ << "java: " << line << '\n';
}

std::string escapeForLog(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Read as unsigned so that bytes from 0x80 up, as in UTF-8 text, pass through unchanged;
        // byte 7 comes out as \x07.
        auto u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", unsigned(u));
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace host
