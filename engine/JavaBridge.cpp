/*
 * Carries static method calls to handlers registered under class, name and signature, and records
 * each call that finds one. A caller gets a JavaMethod from findStaticMethod and passes it to a
 * callStatic method, which fixes the argument shape and goes through invoke. installJavaSide
 * connects a JavaSide object by registering four such handlers, while RecordingJavaSide keeps what
 * it is sent and answers value queries from a table. Both classes guard their state with a mutex
 * of their own, and invoke runs a handler with the bridge's mutex released.
 */
#include "engine/JavaBridge.h"

#include "engine/Log.h"

namespace engine {

// ---- RecordingJavaSide

void RecordingJavaSide::gameSendMessage(int code) {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.push_back(code);
}

int RecordingJavaSide::gameGetValue(int key) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The query is recorded even when no answer is set; such a key gives 0, the same as an answer
    // set to 0.
    queries_.push_back(key);
    auto it = answers_.find(key);
    return it == answers_.end() ? 0 : it->second;
}

void RecordingJavaSide::onEventNew(const std::string& event, const std::string& params) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.emplace_back(event, params);
}

void RecordingJavaSide::logString(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    logs_.push_back(text);
}

void RecordingJavaSide::setValue(int key, int answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[key] = answer;
}

std::vector<int> RecordingJavaSide::messages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_;
}

std::vector<int> RecordingJavaSide::queries() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queries_;
}

std::vector<std::pair<std::string, std::string>> RecordingJavaSide::events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

std::vector<std::string> RecordingJavaSide::logs() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return logs_;
}

void RecordingJavaSide::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the records go; the answers given to setValue stay.
    messages_.clear();
    queries_.clear();
    events_.clear();
    logs_.clear();
}

// ---- JavaBridge

JavaBridge& JavaBridge::instance() {
    static JavaBridge b;
    return b;
}

std::optional<JavaMethod> JavaBridge::findStaticMethod(const std::string& className, const std::string& name,
                                                       const std::string& signature) {
    std::lock_guard<std::mutex> lock(mutex_);
    Key key(className, name, signature);
    // A key marked missing fails even when a handler is registered. Success gives only a
    // description of the method: invoke looks the handler up again, so a method unregistered in
    // between is still noticed.
    if (missing_.count(key) || !methods_.count(key)) {
        ++failedLookups_;
        return std::nullopt;
    }
    return JavaMethod{className, name, signature};
}

int JavaBridge::invoke(const JavaMethod& m, const char* shapeSignature, std::vector<JavaArg> args) {
    const bool returnsInt = m.signature.size() > 0 && m.signature.back() == 'I';
    Handler handler;
    size_t index;
    unsigned long generation;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Key key(m.className, m.name, m.signature);
        auto it = methods_.find(key);
        // The shape comes from the callStatic overload, so a (I)V method passed to callStaticInt
        // is turned away here before its handler runs. Such calls are not recorded and do not
        // count as failed lookups.
        if (m.signature != shapeSignature || missing_.count(key) || it == methods_.end()) {
            log("JavaBridge: no static method %s.%s%s for a call of shape %s; nothing sent", m.className.c_str(),
                m.name.c_str(), m.signature.c_str(), shapeSignature);
            return -1;
        }
        const bool throws = throwing_.count(key) != 0;
        // The entry is added before the handler runs, so calls the handler makes itself come after
        // it in the list. The index and generation serve to find it again afterwards.
        index = calls_.size();
        generation = generation_;
        // A forced exception never reaches the handler. An int method records -1 and a void one 0,
        // while invoke returns -1 for both.
        calls_.push_back(JavaCall{m.className, m.name, m.signature, args, throws && returnsInt ? -1 : 0, throws});
        if (throws) {
            log("JavaBridge: exception in %s.%s cleared", m.className.c_str(), m.name.c_str());
            return -1;
        }
        // Copied so that the handler can run without the lock: it may call the bridge again, which
        // would deadlock on this mutex, or be unregistered meanwhile.
        handler = it->second;
    }
    int result = 0;
    bool threw = false;
    try {
        result = handler(args);
    } catch (...) {
        threw = true;
        result = -1;
        log("JavaBridge: exception in %s.%s cleared", m.className.c_str(), m.name.c_str());
    }
    if (!returnsInt && !threw) result = 0;
    std::lock_guard<std::mutex> lock(mutex_);
    // If clearCalls or reset ran during the handler, index 2 may by now belong to a newer call;
    // the changed generation keeps this result off it.
    if (generation == generation_ && index < calls_.size()) {
        calls_[index].result = returnsInt ? result : 0;
        calls_[index].threw = threw;
    }
    return result;
}

void JavaBridge::callStaticVoid(const JavaMethod& m, int arg) { invoke(m, java::kSigVoidInt, {JavaArg(arg)}); }

int JavaBridge::callStaticInt(const JavaMethod& m, int arg) { return invoke(m, java::kSigIntInt, {JavaArg(arg)}); }

void JavaBridge::callStaticVoid(const JavaMethod& m, const std::string& a, const std::string& b) {
    invoke(m, java::kSigVoidStringString, {JavaArg(a), JavaArg(b)});
}

void JavaBridge::callStaticVoid(const JavaMethod& m, const std::string& a) {
    invoke(m, java::kSigVoidString, {JavaArg(a)});
}

void JavaBridge::registerStaticMethod(const std::string& className, const std::string& name,
                                      const std::string& signature, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    methods_[Key(className, name, signature)] = std::move(handler);
}

void JavaBridge::unregisterStaticMethod(const std::string& className, const std::string& name,
                                        const std::string& signature) {
    std::lock_guard<std::mutex> lock(mutex_);
    methods_.erase(Key(className, name, signature));
}

void JavaBridge::installJavaSide(std::shared_ptr<JavaSide> side) {
    using namespace java;
    // Without a side only these four registrations are removed; handlers under other keys stay.
    if (!side) {
        unregisterStaticMethod(kCJni, kGameSendMessage, kSigVoidInt);
        unregisterStaticMethod(kCJni, kGameGetValue, kSigIntInt);
        unregisterStaticMethod(kCJni, kOnEventNew, kSigVoidStringString);
        unregisterStaticMethod(kCJni, kLogString, kSigVoidString);
        return;
    }
    // The handlers hold the side, so it lives as long as they are registered.
    registerStaticMethod(kCJni, kGameSendMessage, kSigVoidInt, [side](const std::vector<JavaArg>& a) {
        side->gameSendMessage(std::get<int>(a.at(0)));
        return 0;
    });
    registerStaticMethod(kCJni, kGameGetValue, kSigIntInt,
                         [side](const std::vector<JavaArg>& a) { return side->gameGetValue(std::get<int>(a.at(0))); });
    registerStaticMethod(kCJni, kOnEventNew, kSigVoidStringString, [side](const std::vector<JavaArg>& a) {
        side->onEventNew(std::get<std::string>(a.at(0)), std::get<std::string>(a.at(1)));
        return 0;
    });
    registerStaticMethod(kCJni, kLogString, kSigVoidString, [side](const std::vector<JavaArg>& a) {
        side->logString(std::get<std::string>(a.at(0)));
        return 0;
    });
}

void JavaBridge::setMethodMissing(const std::string& className, const std::string& name, const std::string& signature,
                                  bool missing) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The mark is kept apart from the registration, so it can be set before the method is
    // registered, and lifting it makes a registered handler reachable again.
    Key key(className, name, signature);
    if (missing)
        missing_.insert(key);
    else
        missing_.erase(key);
}

void JavaBridge::setMethodThrows(const std::string& className, const std::string& name, const std::string& signature,
                                 bool throws) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Takes effect only for a registered method that is not marked missing, because invoke checks
    // that first.
    Key key(className, name, signature);
    if (throws)
        throwing_.insert(key);
    else
        throwing_.erase(key);
}

std::vector<JavaCall> JavaBridge::calls() const {
    // A call whose handler is still running shows result 0 and threw false until invoke fills them
    // in.
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

void JavaBridge::clearCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
    // Tells an invoke whose handler is running now that its entry is gone.
    ++generation_;
}

int JavaBridge::failedLookups() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failedLookups_;
}

void JavaBridge::reset() {
    std::map<Key, Handler> oldMethods;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        oldMethods.swap(methods_);
        missing_.clear();
        throwing_.clear();
        calls_.clear();
        ++generation_;
        failedLookups_ = 0;
    }
    // The old handlers (and the Java side they hold) are destroyed here, outside the lock.
}

}  // namespace engine
