/*
 * Stands in as the current Java side and keeps what native code asks of it. The three action calls
 * go through record, which logs the request and queues copies of the scripted answers for its
 * code. Nothing is answered during the request itself: queued answers wait for sendQueued.
 */
#include "tests/support/RecordingJavaSide.h"

namespace testing_support {

RecordingJavaSide::RecordingJavaSide() {
    m_previous = engine::JavaSide::getCurrent();
    engine::JavaSide::setCurrent(this);
}

RecordingJavaSide::~RecordingJavaSide() {
    // Restores the earlier side only if this one is still current, so a side set later stays in
    // place.
    if (engine::JavaSide::getCurrent() == this) engine::JavaSide::setCurrent(m_previous);
}

void RecordingJavaSide::answerRequest(int code, int resultType, const std::string& text, int resultCode) {
    m_script.emplace(code, Answer{resultType, text, resultCode});
}

bool RecordingJavaSide::send(int resultType, const char* text, int resultCode) const {
    return engine::JavaSide::answer(resultType, text, resultCode);
}

int RecordingJavaSide::sendQueued() {
    std::vector<Answer> queued;
    // Emptied before sending, so requests made while an answer is handled queue for the next call
    // and don't disturb this loop.
    queued.swap(m_queued);
    for (const Answer& a : queued) send(a.resultType, a.text.c_str(), a.resultCode);
    return static_cast<int>(queued.size());
}

bool RecordingJavaSide::hasStaticMethod(const std::string& className, const std::string& name,
                                        const std::string& signature) const {
    if (className != CLASS_NAME) return false;
    for (Method_e method : {Method_e::ACTION_VOID, Method_e::ACTION_VOID_CALLBACK, Method_e::ACTION_RETSTRING}) {
        // A left-out method is reported as absent even though its name and signature match.
        if (name == methodName(method) && signature == methodSignature(method)) return !m_missing.count(method);
    }
    return false;
}

void RecordingJavaSide::record(Method_e method, int code, int tag, const std::string& text) {
    m_requests.push_back({method, code, tag, text});
    // A code may have several answers, queued in the order they were scripted; they stay in the
    // script, so a repeated request queues them again.
    auto range = m_script.equal_range(code);
    for (auto it = range.first; it != range.second; ++it) m_queued.push_back(it->second);
}

void RecordingJavaSide::actionVoid(int code, const std::string& text) { record(Method_e::ACTION_VOID, code, 0, text); }

void RecordingJavaSide::actionVoidCallback(int code, int tag, const std::string& text) {
    record(Method_e::ACTION_VOID_CALLBACK, code, tag, text);
}

std::string RecordingJavaSide::actionRetString(int code, const std::string& text) {
    record(Method_e::ACTION_RETSTRING, code, 0, text);
    auto it = m_returns.find(code);
    return it == m_returns.end() ? std::string() : it->second;
}

} // namespace testing_support
