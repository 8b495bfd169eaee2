#include "home/ComponentInboxImprove.h"

#include <cstdlib>
#include <string>

#include "core/IntList.h"
#include "core/TimedEvent.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"

std::vector<InboxMail> ComponentInboxImprove::mails;

void ComponentInboxImprove::resetState() { mails.clear(); }

void ComponentInboxImprove::readByte() {
    static const bool hooked =
        (engine::addResetHook("ComponentInboxImprove", &ComponentInboxImprove::resetState), true);
    (void)hooked;
    mails.clear();
    const std::vector<std::string> fields =
        SingString(engine::KeyValueStore::instance().getString(kMailsKey, ""), "*", false);
    if (fields.size() < 4) return;
    for (size_t i = 0; i + 4 <= fields.size(); i += 4) {
        InboxMail m;
        m.kind = std::atoi(fields[i].c_str());
        m.amount = std::atoi(fields[i + 1].c_str());
        m.read = std::atoi(fields[i + 2].c_str()) != 0;
        m.time = std::atoi(fields[i + 3].c_str());
        if (m.read && timed_event::secondsSince(m.time) > kReadMailKeep) continue;
        mails.push_back(m);
    }
}

void ComponentInboxImprove::saveGenerate() {
    std::vector<int> values;
    values.reserve(mails.size() * 4);
    for (const InboxMail& m : mails) {
        values.push_back(m.kind);
        values.push_back(m.amount);
        values.push_back(m.read ? 1 : 0);
        values.push_back(m.time);
    }
    writeIntList(kMailsKey, values);
}

void ComponentInboxImprove::JeepMail(int kind, int amount, int time) {
    if (mails.empty()) readByte();
    mails.push_back(InboxMail{kind, amount, false, time});
    saveGenerate();
}
