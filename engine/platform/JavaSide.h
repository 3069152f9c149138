#pragma once

#include <functional>
#include <string>

namespace engine {

// The app's Java side as the program sees it: three static methods of the class "kx/utils/KXUtils",
// found by name and signature, and one native entry through which the Java side answers.
//
// The host installs the process-wide side (not owned). Without one, or when the side does not provide a
// method, that method is "not found" and nothing is called. Calls are made on the render thread; the
// native entry may be called from any thread.
class JavaSide {
public:
    enum class Method_e { ACTION_VOID, ACTION_VOID_CALLBACK, ACTION_RETSTRING };
    // (result type, text or null, result code)
    using NativeEntry = std::function<void(int resultType, const char* text, int resultCode)>;

    static const char* const CLASS_NAME;
    static const char* methodName(Method_e method);
    static const char* methodSignature(Method_e method);

    virtual ~JavaSide();

    // Whether the class offers a static method of this name and signature.
    virtual bool hasStaticMethod(const std::string& className, const std::string& name,
                                 const std::string& signature) const = 0;
    // cpp_actionvoid (ILjava/lang/String;)V
    virtual void actionVoid(int code, const std::string& text) = 0;
    // cpp_actionvoid_callback (IILjava/lang/String;)V
    virtual void actionVoidCallback(int code, int tag, const std::string& text) = 0;
    // cpp_action_retstring (ILjava/lang/String;)Ljava/lang/String;
    virtual std::string actionRetString(int code, const std::string& text) = 0;

    static void setCurrent(JavaSide* side);
    static JavaSide* getCurrent();

    // Whether the current side provides the method.
    static bool findMethod(Method_e method);
    // Calls through the current side; false (nothing called) when the method is not found.
    static bool callActionVoid(int code, const std::string& text);
    static bool callActionVoidCallback(int code, int tag, const std::string& text);
    static bool callActionRetString(int code, const std::string& text, std::string& answer);

    // The program registers its native entry here (an empty entry unregisters it).
    static void registerNativeEntry(NativeEntry entry);
    static bool hasNativeEntry();
    // What the Java side calls to answer, from any thread; false when no entry is registered.
    static bool answer(int resultType, const char* text, int resultCode);

protected:
    JavaSide() = default;
};

} // namespace engine
