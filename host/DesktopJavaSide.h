#pragma once
// The desktop host's Java side: answers the two device queries from the host's
// options and writes every call the game makes to it, one line each, to the call
// log in the profile (and, when asked, to the terminal).
#include <map>
#include <mutex>
#include <ostream>
#include <string>

#include "engine/JavaBridge.h"

namespace host {

// Keys of the device queries (gameGetValue).
constexpr int kQueryScreenShape = 1;  // 0 ordinary, 1 a tall 18:9 screen
constexpr int kQueryLanguage = 3;     // the device language, 0 to 29

class DesktopJavaSide : public engine::JavaSide {
public:
    // log receives every line (it must outlive this object); echo, when not null, too.
    DesktopJavaSide(int screenShape, int language, std::ostream& log, std::ostream* echo);

    void gameSendMessage(int code) override;
    // The two queries answer from the options; any other key answers -1, as an
    // unavailable value would.
    int gameGetValue(int key) override;
    void onEventNew(const std::string& event, const std::string& params) override;
    void logString(const std::string& text) override;

    // Billing reports a successful purchase of product p: logged, then handed to
    // the game's notifyItemBought native, as the phone's Java side does.
    void purchaseSucceeded(int product);
    // Takes one purchase request of product p the game sent (its buy message);
    // false when it sent none that is still unanswered.
    bool takePurchaseRequest(int product);

private:
    void write(const std::string& line);

    int screenShape_;
    int language_;
    std::ostream& log_;
    std::ostream* echo_;
    std::mutex mutex_;
    std::map<int, int> requests_;  // product -> purchase requests not yet answered
};

// Makes a text safe for one log line: backslash, quote and control characters escaped.
std::string escapeForLog(const std::string& text);

}  // namespace host
