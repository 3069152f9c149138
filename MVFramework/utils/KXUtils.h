#pragma once

#include "MVFramework/bridge/AndroidPermission.h"
#include "MVFramework/bridge/KXChartboostLocation.h"
#include "MVFramework/utils/KXAlignment.h"
#include "engine/actions/interval/BezierConfig.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/RefVector.h"
#include "engine/base/Vec2.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace engine {
class FiniteTimeAction;
class ParticleSystemQuad;
class Node;
class Scene;
class TransitionScene;
} // namespace engine

// Screenshots and capture
namespace engine {
class Image;
class RenderTexture;
class Texture2D;
} // namespace engine

class KXUtilsTimer;

// The static service of the framework: the road to the Java side, the render-thread timer, and the small
// text, file, time, clock and node helpers. A null C text counts as empty text throughout.
//
// Its sections, and the files of MVFramework/utils/ that hold them:
//   clock, random numbers, numbered texts, node basics    KXUtilsClock.cpp
//   click throttle, texts, parsing                        KXUtilsText.cpp
//   file names, files and folders, date and time          KXUtilsFile.cpp
//   render-thread timer, Java side, answer dispatch       KXUtilsBridge.cpp, KXUtilsTimer.cpp, KXUtilsEvents.cpp
//   silencing for the Java side                           KXUtilsGameSound.cpp
//   Android permissions                                   KXUtilsPermission.cpp
//   start-up, scenes, store, channel, package             KXUtilsStart.cpp
//   device                                                KXUtilsDevice.cpp
//   banner, full-screen advertisements, interstitials     KXUtilsAds.cpp
//   cross promotion, more games, offer wall, rating, web  KXUtilsPromotion.cpp
//   message boxes, photos, mail, sharing                  KXUtilsDialogs.cpp
//   dialogs, network, analytics, vibration, voice, video,
//   local notifications, back key                         KXUtilsServices.cpp
//   design units and device pixels                        KXUtilsConversion.cpp
//   boxes, anchors, rectangles                            KXUtilsBoxes.cpp
//   angles                                                KXUtilsAngles.cpp
//   subtree searches, heap point arrays                   KXUtilsNodeSearch.cpp
//   Bézier paths                                          KXUtilsBezier.cpp
//   folder listing                                        KXUtilsFolderFiles.cpp
//   particles                                             KXUtilsParticle.cpp
//   screenshots and capture                               KXUtilsScreenShot.cpp
//   background music, mute switches, sound effects        KXUtilsSound.cpp
//   volume fades                                          KXUtilsSoundFade.cpp
//   the state of all of them                              KXUtilsState.h, KXUtilsState.cpp
class KXUtils {
public:
    using ActionCallback = std::function<void(int resultType, const char* text)>;

    // Puts all state back as it is at program start, for tests; the timer object stays.
    static void resetState();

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

    // Whether a capture is rendering its node now (clipping reads it).
    static bool isCaptureScreen();

    // ---- click throttle

    // The first call of a key passes; later calls pass when more than intervalMs have gone by since the last
    // call that passed.
    static bool canClick(const char* key, long intervalMs);

    // ---- texts

    // How split cuts: SPLIT_COLLAPSE_RUNS cuts at each occurrence of the separator, then skips every following
    // character that belongs to the separator, so a trailing separator adds no piece; SPLIT_KEEP_EMPTY cuts
    // at every occurrence and keeps empty pieces, so two separators in a row give an empty piece and a
    // trailing one an empty last piece.
    enum SplitMode_e { SPLIT_COLLAPSE_RUNS, SPLIT_KEEP_EMPTY };
    // Appends the pieces of text to out (not cleared), cut as the mode says. Either way a leading separator
    // gives an empty first piece, an empty text one empty piece, and an empty separator cuts nothing.
    static void split(const std::string& text, const char* separator, std::vector<std::string>& out,
                      SplitMode_e mode = SPLIT_COLLAPSE_RUNS);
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

private:
    friend class KXUtilsTimer;

    // The native entry's work, on the render thread.
    static void processJavaAnswer(int resultType, const std::string& text, int resultCode);
    // Hands the pending answer to the stored callback (the timer calls this on the next frame).
    static void deliverPendingResult();
    static void postEvent(const std::string& name, void* userData);
    static void postEventLater(const std::string& name, const std::string& text);

    // ---- start-up, device information, advertising, dialogs, device services, geometry
public:
    // -- start-up and scenes

    // The one-time start: makes the timer, moves the first-run flags on (flushed) and learns the channel.
    // Later calls do nothing.
    static void start(const char* packageName);
    static void onAppResume(bool);
    // True during the whole first launch after installation.
    static bool isFirstRunAfterInstall();
    // True only before the first start ever ran.
    static bool isInstallRun();
    // Tells the Java side the native version; on "Y" the newer native rules apply from then on.
    static void setMervoNativeAndroidVersion(int version);
    static bool isUseNewAndroidAdRule();
    // Replaces the running scene, through a fade of `duration` seconds unless it is 0.
    static void showScene(engine::Scene* scene, float duration);
    static void showScene(engine::TransitionScene* transition);

    // -- store, channel, package (names are cached once the Java side gave a non-empty one)

    static std::string getPlatformStoreName();
    static std::string getMervoChannel();
    // base followed by the channel's suffix (KXSettings), unless base already ends with it.
    static std::string getFullPackageName(const char* base);
    // False only when the Java side answers "0".
    static bool isMoreGameEnabled();

    // -- device

    static const std::string& getDeviceType();
    static bool isIPhone5();
    static bool isSmallScreen();
    static bool isLowPerformanceDevice();
    static bool isIosLowPerformanceDevice();
    static bool isIosLowPerformanceDeviceIPad2();
    static bool isIosLowPerformanceDeviceIPad2Mini1();
    static std::string getDeviceOSFullname();
    static float getDeviceOSVersion();
    static std::string getDeviceOrientation();
    static std::string getStatusBarOrientation();
    static bool isIosRetina();
    static int getIOSDisplayScaleTimes();
    static std::string getSystemLanguage();
    static std::string getLocalizedString(const std::string& key);
    // Seconds; 0 when the Java side gives no number.
    static long getSystemUptime();
    // As the Java side gives it (not cached).
    static std::string getTemporaryFolderPath();

    // -- banner

    // x and y >= 0 and w and h > 0 are design units converted to pixels; other values go as codes. The
    // size is always converted. Needs start; while advertising is off only y is remembered.
    static void showAds(const char* id, char kind, int x, int y, int w, int h, KXAlignment alignment,
                        const engine::Vec2& size);
    static void hideAds();
    static bool isAdsVisible();
    static bool isAdsReallyVisible();
    static int getAdsLastPosY();
    // In design units; (0, 0) when the Java side gives no point.
    static engine::Size getAdsSize(char kind);
    static void setAdsDisabled(bool disabled);
    static bool isAdsDisabled();

    // -- full-screen advertisements and interstitials (nothing while advertising is off)

    static void prepareAdsFullScreen(const char* text);
    static void showAdsFullScreen();
    static bool isInterstitialReady(KXChartboostLocation location);
    static void showChartboost(KXChartboostLocation location);
    // Counts the call; sends when the count equals interval or a force flag is set, and counts afresh.
    static void showChartboost(int interval, bool force1, bool force2, KXChartboostLocation location);
    static void showChartboostOnAppStartup(bool skip, bool force1, bool force2, int interval);
    static void showChartboostOnAppResume(bool force1, bool force2, int interval);
    // Throttled to one press in 3000 ms; the first press ever asks for nothing.
    static void showChartboostOnPlayButton(bool, bool force1, bool force2, int interval);
    static void setChartboostParentControlEnabled();

    // -- cross promotion and more games

    static void showMervoCrossInterstitial();
    // Pixels as given, two decimals each.
    static void showFeedList(float x, float y, float w, float h);
    static void hideFeedList();
    static void showMoreGameButton(int x, int y, int w, int h, const char* text1, const char* text2,
                                   KXAlignment alignment, char kind);
    // Both alignments must be 1 or 2, else nothing is sent.
    static void showMoreGameButtonNew(int w, int h, int hAlign, int vAlign, bool flag);
    static void hideMoreGameButton();
    static void setMoreGameFolder(const char* folder);
    static void showMoreGameDialog(const char* text1, const char* text2);
    static void setMoreGameDialogClickCallbackEnabled(bool enabled);
    static void setMoreGameEventCallbackEnabled();
    // Warns with a message box about a missing app id; needs start.
    static void updateMoreGameData(const char* folder, bool flag, const char* appId);

    // -- offer wall, rating, web pages

    static bool isOfferwallReady();
    static void showOfferwall();
    static void checkOfferwallRewardOnStartup();
    static void callRating(bool prompt, const char* text1, const char* text2, const char* text3, bool flag);
    static void checkRatingOnStartup(const char* text1, const char* text2, const char* text3, bool flag);
    static void promptForRating(const char* text1, const char* text2, const char* text3, bool flag);
    static void firstTimeRating(const char* text1, const char* text2, const char* text3);
    static void setRateClickCallbackEnabled(bool enabled);
    static void openURL(const char* address, bool inApp = false);
    // Without an address, the album page of the settings.
    static void openMorlenda(const char* address = nullptr);

    // -- message boxes (each replaces the stored callback; the pressed button comes back to it)

    static void showMessage(const char* message);
    static void showMessage(const char* title, const char* message);
    static void showMessageYesNo(const char* message, int tag, const ActionCallback& callback);
    static void showMessageYesNo(const char* title, const char* message, int tag, const ActionCallback& callback);
    static void showMessage3Button(const char* text, int tag, const ActionCallback& callback);
    static void showMessage3Button(const char* title, const char* message, const char* button1, const char* button2,
                                   const char* button3, int tag, const ActionCallback& callback);

    // -- photos (the picture's path comes back to the callback)

    static void showARCamera(int tag, const char* text, bool f1, bool f2, bool f3, bool f4,
                             const ActionCallback& callback, bool f5, const char* extra);
    static void selectPhotoFromDeviceAlbum(int tag, const ActionCallback& callback, bool flag);
    static void selectPhotoFromDeviceCamera(int tag, const ActionCallback& callback, bool flag);

    // -- mail, sharing, dialogs, network

    static void sendEMail(const char* to, const char* subject, const char* body, const char* attachment);
    static void facebookUploadPhoto(const char* picturePath, const char* text, const char* accountId);
    static void sharePhoto(const char* picturePath, const char* text, const char* accountId);
    static void richSharePhoto(const char* picturePath, const char* text, const char*, const char*);
    static void showAwardDialog(const char* text, const char* address);
    static void showForParentDialog(const char* text, const char* address);
    static void showVerificationDialog(int n);
    static bool isNetworkAvailable();
    static bool isWifiNetworkAvailable();

    // -- analytics and vibration

    // The event name, then each parameter up to the first null.
    static void umengEvent(const char* event, std::initializer_list<const char*> parameters);
    static void umengEvent0(const char* event);
    static void umengEvent1(const char* event, const char* parameter);
    static std::string getVantorStyleDeviceType();
    static void playVibrateEffect();
    static void playUIImpactFeedback(int style);

    // -- voice, video, local notifications, back key

    static void talkingStartRecord(float a, float b, float c, bool flag, float d, int tag, const ActionCallback& callback);
    static void talkingStopRecord();
    static void talkingStartPlayLast(float x, int tag, const ActionCallback& callback);
    static void talkingStopPlaying(bool flag);
    // The rectangles in design units, converted to pixels from the near edges.
    static void playVideo(const char* file, const ActionCallback& callback, const char* extra, const engine::Rect& r1,
                          const engine::Rect& r2);
    static void clearAllLocalNotifications();
    static void addLocalNotification(const char* message, float seconds, bool flag, const char* extra);
    // True when the Java side took the back key.
    static bool backPressed();

    // -- design units and device pixels (ints truncate toward zero)

    static int design2RuntimeX(int x, KXAlignment alignment);
    static int design2RuntimeY(int y, KXAlignment alignment);
    static int design2RuntimeW(int w);
    static int design2RuntimeH(int h);
    static float runtime2DesignW(int w);
    static float runtime2DesignH(int h);

    // -- boxes, anchors, rectangles

    // The node's bounding box in world space (its own box when it has no parent).
    static engine::Rect calculateAABBInWorld(engine::Node* node);
    static engine::Rect combineAABBInWorld(const engine::Rect& rect, engine::Node* node);
    // The union of the nodes' world boxes up to the first null; zero when the first is null.
    static engine::Rect combineAABBInWorld(std::initializer_list<engine::Node*> nodes);
    // Changes the anchor and moves the node so it stays in place (unless it is rotated or skewed).
    static void setNodeAnchorPoint(engine::Node* node, const engine::Vec2& anchor);
    // The same through world space, so it holds under any transform.
    static void setNodeAnchorPoint2(engine::Node* node, const engine::Vec2& anchor);
    // Scales the rectangle about its centre.
    static void zoomRect(engine::Rect& rect, float factor);

    // -- angles

    static float radianToDegree(float radian);
    static float degreeToRadian(float degree);
    // The slope angle of p1 - p2, within (-pi/2, pi/2].
    static float twoPointRadian(const engine::Vec2* p1, const engine::Vec2* p2);
    // The direction of p1 - p2, counter-clockwise from +x, in [0, 2 pi); pi for equal points.
    static float twoPointRadianNormal(const engine::Vec2* p1, const engine::Vec2* p2);
    static float twoPointDegreeNormal(const engine::Vec2& p1, const engine::Vec2& p2);
    // The angular distance in degrees.
    static float subDegree(float a, float b);

    // -- subtree searches (direct children first, then child by child)

    static engine::Node* findChildByTag(engine::Node* node, int tag);
    static engine::Node* findChildByNameStartWith(engine::Node* node, const std::string& prefix);

    // -- heap point arrays

    static std::vector<engine::Vec2*>* cloneCcpArray(std::vector<engine::Vec2*>* points);
    static void clearCcpArray(std::vector<engine::Vec2*>* points);
    static void releaseCcpArray(std::vector<engine::Vec2*>* points);

    // -- Bézier paths

    // Appends points of one cubic segment about `step` apart; the end point itself is not appended. A
    // segment that would make more than MAX_BEZIER_POINTS points, or whose length is not finite, appends
    // nothing and gives false (one log line).
    static constexpr int MAX_BEZIER_POINTS = 100000;
    static bool getPointVector(std::vector<engine::Vec2>& out, const engine::Vec2& p0, const engine::Vec2& c1,
                               const engine::Vec2& c2, const engine::Vec2& p3, int step, int samples);
    // Per curve of the path file, its points as Bézier records; a curve naming a missing point is empty.
    static std::vector<std::vector<engine::BezierConfig>> preReadBezierPlist(const char* file);
    // Per curve, points about `step` apart along it, ending with its last point; a curve with a segment
    // getPointVector refuses is empty (one log line).
    static std::vector<std::vector<engine::Vec2>> readBezierPonitsFromPlist(const char* file, int step, int samples);
    // Per curve, a place action to its first point and one Bézier move of `duration` per further point.
    static std::vector<engine::RefVector<engine::FiniteTimeAction*>> readBezierActionPlist(const char* file,
                                                                                           float duration,
                                                                                           bool closed);

    // -- folder listing

    // Appends path + "/" + name of the folder's files ending with suffix; order 1 sorts all of out, 2
    // reverses it, any other keeps the listing order.
    static void getFolderFiles(const char* path, std::vector<std::string>& out, const char* suffix, int order);

    // -- particles

    // A particle system from the property list, added to parent (not null) at z with the file as its name;
    // placed at position or, with atCentre, at the centre of the parent's content. Null when the list
    // cannot be read.
    static engine::ParticleSystemQuad* playParticle(const char* file, engine::Node* parent, int z, bool autoRemove,
                                                    bool atCentre, const engine::Vec2& position, float scale,
                                                    float rotation);

private:
    // True once start has run; otherwise logs that the operation needs it.
    static bool checkStarted(const char* operation);

    // ---- pixels, screenshots and capture, sound effects and music
public:
    // The texture cache key of a rendered last screenshot.
    static const char* const SCREENSHOT_KEY;

    // Renders node clipped to rect (design units; an empty rect is the visible area) into a new last
    // screenshot and returns its texture; null, with a log line, when it cannot be made. With frameSize the
    // picture is in frame-buffer pixels (rect and node scaled by the view's scale). The node's transform is
    // the same afterwards.
    static engine::Texture2D* captureScreen(engine::Node* node, const engine::Rect& rect, bool frameSize);
    static engine::Texture2D* captureScreen(engine::Node* node, bool frameSize);
    // Reads a drawn render texture (upright) into a new last screenshot.
    static engine::Texture2D* captureScreenFromRender(engine::RenderTexture* renderTexture);
    // A picture file as the last screenshot; null when it cannot be loaded (the name is remembered anyway).
    static engine::Texture2D* captureScreenFromFile(const char* file);
    // The rendered shot's texture (registered again when the cache dropped it) or the file shot's.
    static engine::Texture2D* getLastScreenShotTexture();
    // The rendered shot's picture (premultiplied alpha), null for file shots and when there is none.
    static engine::Image* getLastScreenShotImage();
    static void releaseLastScreenShot();

    // Writes the last screenshot to path, PNG or JPEG by the extension, without alpha when jpeg. unblend
    // un-premultiplies a copy, so the kept picture never changes. True only when the file was written.
    static bool saveLastScreenShot(const char* path, bool jpeg, bool unblend);
    // Writes "screenshot.jpg" or "screenshot.png" into the temporary folder the Java side reports; the
    // path, or "" when nothing was written.
    static std::string saveLastScreenShot(bool jpeg, bool unblend);
    // The same into a given folder ("/" is added when missing; an empty folder is refused).
    static std::string saveLastScreenShotInFolder(const std::string& folder, bool jpeg, bool unblend);
    // Writes album folder + album name without "/" + local time "%Y%m%d%H%M%S" + extension, and only when
    // that worked has the Java side register it in the gallery. The path, or "" when nothing was written.
    static std::string saveLastScreenShotToSystemAlbum(const char* albumName, bool jpeg, bool unblend);

    // Capture state around an offscreen rendering: sets the three capture members and gives parallax nodes
    // the visit offset -offset; the end clears the flag and the parallax offset (frame size and offset stay).
    static void beginCaptureState(bool frameSize, const engine::Vec2& offset);
    static void endCaptureState();
    // A scissor rectangle in screen pixels as it lands on the picture of the capture in progress:
    // the view port origin taken off, scaled to design units unless the capture is in frame-buffer pixels,
    // the capture offset added, each value truncated toward zero.
    static engine::Rect captureScissorRect(const engine::Rect& screenRect);

    // Background music: one looped track. The same file while the engine still knows its id goes on untouched.
    static int playBackgroundMusic(const char* file, float volume = 1.0f);
    static void stopBackgroundMusic();
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    static void setBackgroundMusicVolume(float volume);
    static float getBackgroundMusicVolume();
    static int getBackgroundMusicId();

    // Persisted mute switches ("isBGMusicMute", "isEffectMute"); read from the store on first use.
    static bool getIsBGMusicMute();
    static bool getIsEffectMute();
    // Setting the value the switch has does nothing; otherwise it is stored and flushed and volumes follow.
    static void setIsBGMusicMute(bool mute);
    static void setIsEffectMute(bool mute);
    static void setVolume0ToMute(bool flag);
    // Pause every sound, resume every paused sound (the app leaving and coming back).
    static void pauseSound3x();
    static void resumeSound();

    // Effect registry: keys are file base names ("sound/button.mp3" -> "button"); files resolve through the
    // search paths and are preloaded when registered.
    static std::string getEffectKeyByFileName(const std::string& path);
    static void addEffect(const char* key, const char* file);
    static void addEffect(const char* file);
    static void addEffectOnce(const char* file);
    static int getEffectIndexByKey(const char* key);
    static std::string getEffectFileNameByKey(const char* key);
    // Unloads and unregisters every registered file not in the list (compared as texts).
    static void clearAllEffectExcept(const std::vector<std::string>& files);
    static void clearEffect();
    static void clearAllEffect();
    // Unloads a file; the registry keeps it.
    static void releaseEffect(const char* file);
    static void releaseEffectByKey(const char* key);

    // Plays a registered effect as an ordinary sound; the audio id, or -1. The non-forced forms keep muted
    // effects silent.
    static int playEffect(const char* key, bool loop = false, float volume = 1.0f);
    static int playEffectForce(const char* key, bool loop = false, float volume = 1.0f);
    static int playEffectByIndex(int index, bool loop = false, float volume = 1.0f);
    static int playEffectForceByIndex(int index, bool loop = false, float volume = 1.0f);
    static void stopEffect(int id);
    static void pauseEffect(int id);
    static void resumeEffect(int id);
    // Every sound but the music.
    static void stopAllEffect();
    static void pauseAllEffect();
    static void resumeAllEffect();
    // Every sound but the listed ids and the music.
    static void stopAllEffectExcept(const std::vector<int>& keep);
    static bool isEffectPlaying(int id);
    static bool isEffectPaused(int id);
    static bool isEffectPlayingOrPaused(int id);

    // Fades an id's volume linearly to target over duration, starting after delay, one step a frame on the
    // render-thread timer; at the end optionally stops it, then calls back. The music id fades its music
    // volume (unscaled, and silent while music is muted). Returns the fade's key.
    static std::string setEffectVolumeFadeTo(int id, float duration, float target, float delay, bool stopAtEnd,
                                             const std::function<void()>& callback = {});
    static std::string stopEffectFadeOut(int id, float duration, float delay,
                                         const std::function<void()>& callback = {});
    // Ends a fade where it is: nothing stops, no callback.
    static void breakEffectVolumeFade(const std::string& key);

};
