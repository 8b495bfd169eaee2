#include "core/AndroidBridge.h"

#include <optional>

#include "core/PlayerLevel.h"
#include "core/Products.h"
#include "core/StoredValues.h"
#include "engine/JavaBridge.h"

using namespace engine;

namespace {

// The interstitial is shown only from this level on.
constexpr int kFirstAdLevel = 20;
// "no_ad" holding this value turns the interstitial off.
constexpr int kNoAdValue = 100;
// A board started from this level on is reported to the Java side.
constexpr int kFirstReportedBoardLevel = 20;

std::optional<JavaMethod> findCJni(const char* name, const char* signature) {
    return JavaBridge::instance().findStaticMethod(java::kCJni, name, signature);
}

}  // namespace

void sendDelegateToAndroid(int code) {
    if (code == MSG_SHOW_INTERSTITIAL && (playerLevel() < kFirstAdLevel || getDefaultCall("no_ad", 0) == kNoAdValue))
        return;
    try {
        if (auto m = findCJni(java::kGameSendMessage, java::kSigVoidInt))
            JavaBridge::instance().callStaticVoid(*m, code);
    } catch (...) {
        // A failure on the Java side never reaches the game.
    }
}

int GetSosoFromAndroid(int key) {
    try {
        if (auto m = findCJni(java::kGameGetValue, java::kSigIntInt))
            return JavaBridge::instance().callStaticInt(*m, key);
    } catch (...) {
    }
    return -1;
}

void FetchEventNew(const std::string& event, const char* params) {
    try {
        if (auto m = findCJni(java::kOnEventNew, java::kSigVoidStringString))
            JavaBridge::instance().callStaticVoid(*m, event, std::string(params ? params : ""));
    } catch (...) {
    }
}

void AfricaString(const std::string& text) {
    try {
        if (auto m = findCJni(java::kLogString, java::kSigVoidString)) JavaBridge::instance().callStaticVoid(*m, text);
    } catch (...) {
    }
}

bool chicken_thanSetter() { return playerLevel() >= kFirstReportedBoardLevel; }
