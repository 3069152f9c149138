/*
 * Connects the program to Java in both directions. Outgoing calls look the method up on the
 * current side by class, name and signature, and reach the virtual method only if it is found.
 * Incoming answers go through answer() to the one registered entry, which a mutex guards because
 * they may come from any thread.
 */
#include "engine/platform/JavaSide.h"

#include <atomic>
#include <mutex>

namespace engine {

namespace {

std::atomic<JavaSide*> s_current{nullptr};

// Created on first use, so an entry can be registered even during static initialisation.
std::mutex& entryMutex() {
    static std::mutex mutex;
    return mutex;
}

JavaSide::NativeEntry& entrySlot() {
    static JavaSide::NativeEntry entry;
    return entry;
}

} // namespace

const char* const JavaSide::CLASS_NAME = "kx/utils/KXUtils";

const char* JavaSide::methodName(Method_e method) {
    switch (method) {
    case Method_e::ACTION_VOID: return "cpp_actionvoid";
    case Method_e::ACTION_VOID_CALLBACK: return "cpp_actionvoid_callback";
    case Method_e::ACTION_RETSTRING: return "cpp_action_retstring";
    }
    return "";
}

const char* JavaSide::methodSignature(Method_e method) {
    // These are JNI signatures: (IILjava/lang/String;)V takes two ints and a String and returns
    // nothing.
    switch (method) {
    case Method_e::ACTION_VOID: return "(ILjava/lang/String;)V";
    case Method_e::ACTION_VOID_CALLBACK: return "(IILjava/lang/String;)V";
    case Method_e::ACTION_RETSTRING: return "(ILjava/lang/String;)Ljava/lang/String;";
    }
    return "";
}

JavaSide::~JavaSide() {
    // Clears the current side only if it is still this one, so destroying an old side does not
    // remove its successor.
    JavaSide* self = this;
    s_current.compare_exchange_strong(self, nullptr);
}

void JavaSide::setCurrent(JavaSide* side) { s_current.store(side); }

JavaSide* JavaSide::getCurrent() { return s_current.load(); }

bool JavaSide::findMethod(Method_e method) {
    JavaSide* side = s_current.load();
    return side && side->hasStaticMethod(CLASS_NAME, methodName(method), methodSignature(method));
}

bool JavaSide::callActionVoid(int code, const std::string& text) {
    if (!findMethod(Method_e::ACTION_VOID)) return false;
    s_current.load()->actionVoid(code, text);
    return true;
}

bool JavaSide::callActionVoidCallback(int code, int tag, const std::string& text) {
    if (!findMethod(Method_e::ACTION_VOID_CALLBACK)) return false;
    s_current.load()->actionVoidCallback(code, tag, text);
    return true;
}

bool JavaSide::callActionRetString(int code, const std::string& text, std::string& answer) {
    // On false, the caller's answer string is left untouched.
    if (!findMethod(Method_e::ACTION_RETSTRING)) return false;
    answer = s_current.load()->actionRetString(code, text);
    return true;
}

void JavaSide::registerNativeEntry(NativeEntry entry) {
    std::lock_guard<std::mutex> lock(entryMutex());
    entrySlot() = std::move(entry);
}

bool JavaSide::hasNativeEntry() {
    std::lock_guard<std::mutex> lock(entryMutex());
    return static_cast<bool>(entrySlot());
}

bool JavaSide::answer(int resultType, const char* text, int resultCode) {
    NativeEntry entry;
    {
        std::lock_guard<std::mutex> lock(entryMutex());
        // Copied so that the entry runs without the lock; it may then register another entry or
        // answer again without deadlock.
        entry = entrySlot();
    }
    if (!entry) return false;
    entry(resultType, text, resultCode);
    return true;
}

} // namespace engine
