#pragma once

#include "MVFramework/bridge/AndroidPermission.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
} // namespace engine

class KXUtilsTimer;

// The static service of the framework: the road to the Java side, the render-thread timer, and the small
// text, file, time, clock and node helpers. A null C text counts as empty text throughout.
class KXUtils {
public:
    using ActionCallback = std::function<void(int resultType, const char* text)>;

    // ---- clock, random numbers, numbered texts

    // Milliseconds of the interval clock (monotonic; virtual in tests). Only differences mean anything.
    static std::int64_t millisecond();
    // Seeds the C library's generator with the wall-clock seconds.
    static void randomize();
    // The generator's next value modulo n: 0 <= result < |n|; 0 when n is 0.
    static int randomInt(int n);
    // Appends n zero-padded to width (a minus sign counts; width 0 or 1 prints the plain number).
    static void stringAddInt(std::string& text, int n, int width);
    static std::string stringAddInt(const char* prefix, int n, int width);

    // ---- node basics

    // True when the node and all its ancestors are visible; true for null.
    static bool isVisibleInParent(engine::Node* node);
    // Products of the x and of the y scales of the node and its ancestors.
    static engine::Vec2 getNodeToWorldScale(engine::Node* node);
    // Sum of the x rotations (degrees) of the node and its ancestors.
    static float getNodeToWorldRotation(engine::Node* node);
    // Sums of the x and of the y rotations.
    static engine::Vec2 getNodeToWorldRotationXY(engine::Node* node);

    // Capture state: set while a capture renders its node; read by clipping.
    static bool s_isCaptureScreen;
    static bool s_isCaptureScreenFrameSize;
    static engine::Vec2 s_isCaptureScreenOffset;

    // ---- click throttle

    // The first call of a key passes; later calls pass when more than intervalMs have gone by since the last
    // call that passed.
    static bool canClick(const char* key, long intervalMs);
    static std::map<std::string, std::int64_t> s_canClickLastTimeMap;

    // ---- texts

    // Appends the pieces of text to out (not cleared): cut at each occurrence of the separator, then skip
    // every following character that belongs to the separator. A trailing separator adds no piece, a
    // leading one gives an empty first piece, an empty text one empty piece. An empty separator cuts nothing.
    static void split(const std::string& text, const char* separator, std::vector<std::string>& out);
    static void split(const char* text, const char* separator, std::vector<std::string>& out);
    // Replaces the first occurrence; false when there is none (or from is empty).
    static bool replace(std::string& text, const char* from, const char* to);
    static std::string replace(const char* text, const char* from, const char* to);
    // Replaces every occurrence in one left-to-right pass (replacements are not searched again).
    static bool replaceAll(std::string& text, const char* from, const char* to);
    static std::string replaceAll(const char* text, const char* from, const char* to);
    // An empty pattern gives true.
    static bool startWith(const std::string& text, const char* prefix);
    static bool startWith(const char* text, const char* prefix);
    static bool endWith(const std::string& text, const char* suffix);
    static bool endWith(const char* text, const char* suffix);
    static bool equals(const std::string& a, const char* b);
    static bool equals(const char* a, const char* b);

    // ---- file names

    // Removes the state suffix that starts at the last marker (as in "dir/a_opened.png" -> "dir/a.png").
    static std::string removeFileSuffix(const char* name, const char* marker);
    // Replaces the state suffix ("a_closed.png" -> "a_opened.png"); a name without "." is kept as it is.
    static std::string addFileSuffix(const char* name, const char* marker, const char* suffix);
    static std::string addFileSuffix(const char* name, const char* marker, int number);
    // Up to and including the last "/"; empty without one.
    static std::string getFilePath(const char* path);
    // After the last "/"; the whole text without one.
    static std::string getFileName(const char* path);
    // The number the file name stands for ("a/b/012.png" -> 12); -1 without a "/" or a ".".
    static int getFileNameNo(const char* path);
    // prefix + number zero-padded to width + extension (".png" when null).
    static std::string createFileName(const char* prefix, int number, int width, const char* extension = nullptr);
    // prefix + first + "-" + second (both padded) + ".png".
    static std::string createFileNameSuffix(const char* prefix, int first, int second, int width);
    // A new array of count new names prefix + (start + i) padded + ".png"; free it with deleteFileList.
    static const char** createFileList(const char* prefix, int count, int start, int width);
    static void deleteFileList(const char** list, int count);

    // ---- files and folders

    // Existence through the search paths.
    static bool fileExists(const char* path);
    // The writable folder, followed by sub (which gets a trailing "/"); missing folders on the way are made.
    static std::string getWritableFolderPath(const char* sub = nullptr);
    static std::string getCachesFolderPath(const char* sub = nullptr);
    // The C library's remove: 0 on success.
    static int deleteFile(const char* path);
    // Copies byte for byte; false when the source cannot be read, the paths are the same file, or the
    // write fails. The destination is replaced atomically, so a failure leaves it as it was.
    static bool copyFile(const char* from, const char* to);

    // ---- date and time (wall clock, local time)

    // "%Y%m%d%H%M%S"
    static std::string getSystemYMDHMS();
    // "%Y%m%d"
    static std::string getSystemYMD();

    // ---- parsing

    // "{x,y}": one bracket character at each end; without a comma x and y stay unchanged.
    static void parsePositionCString(const char* text, float& x, float& y);
    static void parsePositionString(const std::string& text, float& x, float& y);
    // "r|g|b", each cut to its low 8 bits; black with fewer than two "|".
    static engine::Color3B parseColorString(const std::string& text);
    // Appends the integers of a comma list (not cleared); a comma in a piece's first place belongs to it.
    static void parseIntString(const char* text, std::vector<int>& out);

    // ---- render-thread timer

    // Runs fn once on the render thread, on the first frame at least delay seconds later (0 = next frame).
    static void delayExecute(float delay, const std::function<void(float)>& fn);
    // The one timer object, made on first use and kept for the whole run.
    static KXUtilsTimer* getUtilsTimer();
    static KXUtilsTimer* s_utilsTimer;

    // ---- Java side

    // Action code and text; dropped when the Java side lacks the method.
    static void callaction_void(int code, const char* text);
    // Stores code as the last type and replaces the stored callback (an empty one empties the slot), then
    // sends code, tag and text. The slot is replaced even when the method is missing.
    static void callaction_void_callback(int code, int tag, const char* text, const ActionCallback& callback = {});
    // The Java side's answer; empty when the method is missing.
    static std::string callaction_retstr(int code, const char* text);
    static void clearActionCallback();
    // Empties the slot when its callback was stored while `scene` was running (scenes call it as they leave).
    static void clearActionCallbackForScene(const engine::Scene* scene);
    static bool hasActionCallback();
    static int getLastActionCallbackType();

    // The native entry: the Java side's answer, from any thread. Its work runs on the render thread at the
    // start of the next frame.
    static void cppcallback(int resultType, const char* text, int resultCode);
    // Registers cppcallback as the Java side's native entry (done once at load; harmless to repeat).
    static void installNativeEntry();
    // The result-code dispatch: true when the code was handled (the answer does not reach the callback).
    static bool handleActionCallback(int resultType, int resultCode, const std::string& text);

    // Silences every sound by volume (nothing is paused), and undoes it.
    static void pauseGameSound();
    static void resumeGameSound();

    // ---- Android permissions

    // Decimal codes joined by ",".
    static std::string permission2Str(const std::vector<AndroidPermission>& list);
    // Cut at every ","; an empty piece gives 0; the piece after the last "," only when not empty.
    static std::vector<AndroidPermission> str2Permission(const std::string& text);
    static bool hasAndroidPermission(const std::vector<AndroidPermission>& list);
    static bool hasAndroidPermission(AndroidPermission permission);
    // Remembers the list (the answer reports it) and asks for it.
    static void requestAndroidPermission(const std::vector<AndroidPermission>& list);
    static void requestAndroidPermission(AndroidPermission permission);
    static std::vector<AndroidPermission> permissionListCache;

    // Bridge state. The pending answer is the latest unhandled one, kept until the callback has run.
    static ActionCallback s_actionCallback;
    static int s_lastActionCallbackType;
    static int s_resultType;
    static int s_resultCode;
    static std::string s_resultText;
    static bool s_hasPendingResult;

private:
    friend class KXUtilsTimer;

    // The native entry's work, on the render thread.
    static void processJavaAnswer(int resultType, const std::string& text, int resultCode);
    // Hands the pending answer to the stored callback (the timer calls this on the next frame).
    static void deliverPendingResult();
    static void postEvent(const std::string& name, void* userData);
    static void postEventLater(const std::string& name, const std::string& text);

    static const void* s_actionCallbackScene;
};
