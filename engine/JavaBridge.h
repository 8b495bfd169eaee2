#pragma once
// The bridge to the app's Java side: the game looks up a static Java method by
// class, name and signature, then calls it in one of four shapes: void(int),
// int(int), void(String, String) and void(String).
//
// Here the Java side is a registry of handlers keyed by (class, name, signature).
// installJavaSide() registers the four methods of the class "CJni" and routes them to
// a JavaSide object (the desktop host's, or RecordingJavaSide in tests).
//
// - The bridge records every call in order, with its arguments decoded.
// - A method can be marked missing (the lookup fails, so nothing is sent) or
//   throwing. An exception raised on the Java side is caught and cleared after the
//   call, so nothing propagates into game code; an int call then answers -1, as does
//   a call through a handle whose method has gone or whose signature does not fit
//   the shape.
// - Thread safe: the registry and the record are behind one mutex; handlers run
//   outside it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

namespace java {
constexpr const char* kCJni = "org/mahjongvilla/game/CJni";
constexpr const char* kGameSendMessage = "gameSendMessage";
constexpr const char* kGameGetValue = "gameGetValue";
constexpr const char* kOnEventNew = "onEventNew";
constexpr const char* kLogString = "logString";
constexpr const char* kSigVoidInt = "(I)V";
constexpr const char* kSigIntInt = "(I)I";
constexpr const char* kSigVoidStringString = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kSigVoidString = "(Ljava/lang/String;)V";
}  // namespace java

// The methods of "CJni" as the Java side implements them.
class JavaSide {
public:
    virtual ~JavaSide() = default;
    virtual void gameSendMessage(int code) = 0;
    virtual int gameGetValue(int key) = 0;
    virtual void onEventNew(const std::string& event, const std::string& params) = 0;
    virtual void logString(const std::string& text) = 0;
};

// A Java side for tests: keeps what it receives and answers queries from a table
// (0 for a key without an answer). Safe to call from several threads.
class RecordingJavaSide : public JavaSide {
public:
    void gameSendMessage(int code) override;
    int gameGetValue(int key) override;
    void onEventNew(const std::string& event, const std::string& params) override;
    void logString(const std::string& text) override;

    void setValue(int key, int answer);
    std::vector<int> messages() const;
    std::vector<int> queries() const;
    std::vector<std::pair<std::string, std::string>> events() const;
    std::vector<std::string> logs() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::map<int, int> answers_;
    std::vector<int> messages_;
    std::vector<int> queries_;
    std::vector<std::pair<std::string, std::string>> events_;
    std::vector<std::string> logs_;
};

using JavaArg = std::variant<int, std::string>;

// A found static method, as findStaticMethod() hands it out.
struct JavaMethod {
    std::string className;
    std::string name;
    std::string signature;
};

// One call, as the bridge records it.
struct JavaCall {
    std::string className;
    std::string name;
    std::string signature;
    std::vector<JavaArg> args;
    int result = 0;      // the answer of an int method (-1 after an exception)
    bool threw = false;  // the Java side raised an exception (caught and cleared)
};

class JavaBridge {
public:
    // A Java method: receives the decoded arguments, returns the answer of an int
    // method (ignored for void). Anything it throws counts as a Java exception.
    using Handler = std::function<int(const std::vector<JavaArg>&)>;

    static JavaBridge& instance();

    // Looked up again on every call, as the game does.
    std::optional<JavaMethod> findStaticMethod(const std::string& className, const std::string& name,
                                               const std::string& signature);
    void callStaticVoid(const JavaMethod& m, int arg);
    int callStaticInt(const JavaMethod& m, int arg);
    void callStaticVoid(const JavaMethod& m, const std::string& a, const std::string& b);
    void callStaticVoid(const JavaMethod& m, const std::string& a);

    // ---- host and tests
    void registerStaticMethod(const std::string& className, const std::string& name, const std::string& signature,
                              Handler handler);
    void unregisterStaticMethod(const std::string& className, const std::string& name, const std::string& signature);
    // Registers the four "CJni" methods routed to side; null unregisters them.
    void installJavaSide(std::shared_ptr<JavaSide> side);
    void setMethodMissing(const std::string& className, const std::string& name, const std::string& signature,
                          bool missing);
    // While set, every call of the method raises a Java exception before reaching it.
    void setMethodThrows(const std::string& className, const std::string& name, const std::string& signature,
                         bool throws);
    std::vector<JavaCall> calls() const;
    void clearCalls();
    // Lookups that found nothing, since reset().
    int failedLookups() const;
    // Back to a new process: no methods, no Java side, no records.
    void reset();

private:
    JavaBridge() = default;
    using Key = std::tuple<std::string, std::string, std::string>;
    // Runs one call; returns the handler's answer, or -1 when nothing was delivered
    // or the Java side threw.
    int invoke(const JavaMethod& m, const char* shapeSignature, std::vector<JavaArg> args);

    mutable std::mutex mutex_;
    std::map<Key, Handler> methods_;
    std::set<Key> missing_;
    std::set<Key> throwing_;
    std::vector<JavaCall> calls_;
    unsigned long generation_ = 0;  // bumped when the record is cleared
    int failedLookups_ = 0;
};

}  // namespace engine
