#pragma once

#include "engine/platform/JavaSide.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

// A Java side for tests: records every request, answers from a script, and sends answers through the native
// entry when the test says so. It is the current side while it lives.
class RecordingJavaSide : public engine::JavaSide {
public:
    struct Request {
        Method_e method;
        int code;
        int tag;
        std::string text;
    };
    struct Answer {
        int resultType;
        std::string text;
        int resultCode;
    };

    RecordingJavaSide();
    ~RecordingJavaSide() override;

    // The side no longer provides the method ("not found").
    void leaveOut(Method_e method) { m_missing.insert(method); }

    // What cpp_action_retstring returns for a code (empty text when not scripted).
    void setReturn(int code, const std::string& text) { m_returns[code] = text; }
    // An answer queued whenever a request of this code arrives; sendQueued sends it.
    void answerRequest(int code, int resultType, const std::string& text, int resultCode);

    // Sends through the native entry now, on the calling thread. A null text is sent as a Java null.
    bool send(int resultType, const char* text, int resultCode) const;
    // Sends the answers the script has queued, in order; returns how many.
    int sendQueued();

    const std::vector<Request>& requests() const { return m_requests; }
    const Request* last() const { return m_requests.empty() ? nullptr : &m_requests.back(); }
    void clearRequests() { m_requests.clear(); }

    bool hasStaticMethod(const std::string& className, const std::string& name,
                         const std::string& signature) const override;
    void actionVoid(int code, const std::string& text) override;
    void actionVoidCallback(int code, int tag, const std::string& text) override;
    std::string actionRetString(int code, const std::string& text) override;

private:
    void record(Method_e method, int code, int tag, const std::string& text);

    engine::JavaSide* m_previous = nullptr;
    std::set<Method_e> m_missing;
    std::map<int, std::string> m_returns;
    std::multimap<int, Answer> m_script;
    std::vector<Answer> m_queued;
    std::vector<Request> m_requests;
};

} // namespace testing_support
