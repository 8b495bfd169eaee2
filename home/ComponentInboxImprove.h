#pragma once
// The inbox: mails carrying a coin gift, one per finished tournament round placed
// in the top ten. The list is stored under "inbox_mails" as four integers per mail
// (kind, amount, read 0/1, time) joined by "*", oldest first. This file holds the
// stored list; the popup is the layer's.
#include <vector>

#include "engine/Scene.h"

struct InboxMail {
    int kind = 0;    // the tournament place, 1..10
    int amount = 0;  // coins paid when claimed
    bool read = false;
    int time = 0;  // game-clock seconds: the end of the round
};

class ComponentInboxImprove : public engine::Layer {
public:
    static constexpr const char* kMailsKey = "inbox_mails";
    // A read mail older than this is dropped when the list is loaded.
    static constexpr int kReadMailKeep = 2678399;

    // The mails in stored order; loaded lazily.
    static std::vector<InboxMail> mails;

    // Replaces the list by the stored one: groups of four fields (a trailing
    // incomplete group ignored); read mails older than kReadMailKeep dropped.
    static void readByte();
    // Writes the list back.
    static void saveGenerate();
    // Loads the list when empty, appends an unread mail and saves. Posts nothing.
    static void JeepMail(int kind, int amount, int time);

private:
    static void resetState();
};
