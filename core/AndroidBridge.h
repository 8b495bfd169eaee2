#pragma once
// Calls from the game to the app's Java side (the static methods of its class
// "CJni"). Every call looks the method up again through the engine's Java bridge;
// a missing method sends nothing, and an exception on the Java side is dropped.
#include <string>

// Keys of the device queries answered by GetSosoFromAndroid.
constexpr int kQueryScreenType = 1;  // 0 an ordinary screen, non-zero a tall 18:9 one
constexpr int kQueryLanguage = 3;    // the device's language as a language index 0 to 29

// Sends one message code (see JavaMessage in core/Products.h). The interstitial
// (code 3) is held back below level 20 and while the stored integer "no_ad" is 100.
void sendDelegateToAndroid(int code);
// The Java side's answer for a device query; -1 when the method is unavailable.
int GetSosoFromAndroid(int key);
// One analytics event. params is a list of name "@" value pairs joined by "#";
// a null params is sent as an empty list.
void FetchEventNew(const std::string& event, const char* params);
// Writes a line to the Java side's log.
void AfricaString(const std::string& text);
// True when the level is 20 or higher: a board start then reports itself (code 201).
bool chicken_thanSetter();
