/*
 * Plays the Java half of the bridge on a desktop. The game asks with a number from KXAction and a
 * text whose fields are parted by bars, and a switch in one of three entry methods picks the
 * reply. actionRetString returns its reply directly; the two void methods send theirs, where there
 * is one, through engine::JavaSide::answer before they return. m_settings.window decides what the
 * player sees: with a window, message boxes and opened addresses; without one, log lines and the
 * first button, so nothing waits for a person.
 */
#include "host/DesktopJavaSide.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/bridge/KXResultCode.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <vector>

// POSIX leaves this declaration to the program; the opener is started with it and so inherits the
// session's variables.
extern char** environ;

namespace {

constexpr const char* kTag = "host";

// getline gives no part for the nothing after a last bar, so that part is added by hand: "a|b|"
// gives "a", "b" and "", while an empty text gives no parts at all. Callers that index the result
// must pad it first.
std::vector<std::string> splitBar(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, '|')) parts.push_back(part);
    if (!text.empty() && text.back() == '|') parts.emplace_back();
    return parts;
}

std::string percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep isalnum defined and the shift below 16: a space, 0x20, becomes %20, and
    // the two UTF-8 bytes of é become %C3%A9.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '@') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// rfind from position 0 can match only at the very start, so this is a case-sensitive prefix test.
// An accepted address begins with a letter, which is why xdg-open cannot read it as an option.
bool isOpenableAddress(const std::string& address) {
    for (const char* scheme : {"http://", "https://", "mailto:", "market://"})
        if (address.rfind(scheme, 0) == 0) return true;
    return false;
}

} // namespace

DesktopJavaSide::DesktopJavaSide(Settings settings) : m_settings(std::move(settings)) {}

bool DesktopJavaSide::hasStaticMethod(const std::string& className, const std::string& name,
                                      const std::string& signature) const {
    if (className != CLASS_NAME) return false;
    // Name and signature must fit the same method; a known name with another method's signature is
    // refused.
    for (Method_e m : {Method_e::ACTION_VOID, Method_e::ACTION_VOID_CALLBACK, Method_e::ACTION_RETSTRING})
        if (name == methodName(m) && signature == methodSignature(m)) return true;
    return false;
}

bool DesktopJavaSide::openWithDesktop(const std::string& address) {
    if (!isOpenableAddress(address)) {
        engine::Log::warn(kTag, "not opening '%s': not a web or mail address", address.c_str());
        return false;
    }
    // One argument, no shell: the address cannot become a command or an option.
    std::string copy = address;
    char program[] = "xdg-open";
    char* argv[] = {program, copy.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, with 0 for success, and searches PATH for the
    // program.
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        engine::Log::warn(kTag, "cannot start xdg-open for %s", address.c_str());
        return false;
    }
    // The opener detaches quickly; reap it so it leaves no zombie.
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string DesktopJavaSide::mailtoAddress(const std::string& to, const std::string& subject, const std::string& body) {
    return "mailto:" + percentEncode(to) + "?subject=" + percentEncode(subject) + "&body=" + percentEncode(body);
}

// Returns an index into `buttons`, which callers use to pick a label or an answer. Button 0 takes
// Return; with two or more, the last takes Escape.
int DesktopJavaSide::askUser(const std::string& title, const std::string& message,
                             const std::vector<std::string>& buttons) {
    if (buttons.empty()) return 0;
    if (!m_settings.window) {
        engine::Log::debug(kTag, "message box '%s: %s' answered with '%s'", title.c_str(), message.c_str(),
                           buttons.front().c_str());
        return 0;
    }
    std::vector<SDL_MessageBoxButtonData> data;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Uint32 flags = i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        if (i + 1 == buttons.size() && buttons.size() > 1) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        // SDL gets pointers into `buttons` and `data`, so both must stay unchanged until the box
        // closes.
        data.push_back({flags, static_cast<int>(i), buttons[i].c_str()});
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = SDL_GL_GetCurrentWindow();
    box.title = title.c_str();
    box.message = message.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int pressed = 0;
    // SDL gives -1 when the box closes without a button; that and a failure count as button 0, so
    // the result stays a valid index.
    if (SDL_ShowMessageBox(&box, &pressed) != 0 || pressed < 0) pressed = 0;
    return pressed;
}

std::string DesktopJavaSide::albumFolder(const std::string& albumName) const {
    std::string base = m_settings.albumDir;
    if (base.empty()) {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : "/tmp") + "/Pictures/";
    }
    // The name is one folder: no separators, no way up.
    std::string name;
    for (char c : albumName)
        if (c != '/') name += c;
    // Checked after the slashes are gone, since "../" has by now become "..". A cleared name gives
    // the base folder itself, while "a/b" gives the folder "ab".
    if (name == "." || name == "..") name.clear();
    std::string folder = base + (name.empty() ? std::string() : name + "/");
    engine::FileUtils::createDirectory(folder);
    return folder;
}

void DesktopJavaSide::actionVoid(int code, const std::string& text) {
    switch (code) {
    case KXAction::OPEN_URL: {
        // Without a "|||" find returns npos and the whole text is the address.
        std::string address = text.substr(0, text.find("|||"));
        if (m_settings.window) {
            openWithDesktop(address);
        } else {
            engine::Log::debug(kTag, "open address %s", address.c_str());
        }
        return;
    }
    case KXAction::SEND_EMAIL: {
        std::vector<std::string> f = splitBar(text);
        // Pads missing fields with empty ones so that the indexing holds: "a|Hi" gives
        // mailto:a?subject=Hi&body=.
        f.resize(4);
        std::string address = mailtoAddress(f[0], f[1], f[2]);
        if (m_settings.window) {
            openWithDesktop(address);
        } else {
            engine::Log::debug(kTag, "e-mail %s", address.c_str());
        }
        return;
    }
    case KXAction::EXIT_PROMPT:
        // The window test comes first: askUser answers 0 without a window, which would quit a
        // headless run that reaches this prompt.
        if (m_settings.window && askUser("Mervo Game", "Quit the game?", {"Quit", "Play on"}) == 0) {
            engine::JavaSide::answer(0, "", KXResult::QUIT);
        } else if (!m_settings.window) {
            engine::Log::debug(kTag, "exit prompt");
        }
        return;
    case KXAction::REGISTER_PICTURE: engine::Log::debug(kTag, "picture added to the gallery: %s", text.c_str()); return;
    case KXAction::REQUEST_ANDROID_PERMISSION: engine::JavaSide::answer(0, "Y", KXResult::ANDROID_PERMISSION); return;
    default: engine::Log::debug(kTag, "action %d (%s): nothing to do on the desktop", code, text.c_str());
    }
}

void DesktopJavaSide::actionVoidCallback(int code, int tag, const std::string& text) {
    switch (code) {
    case KXAction::MESSAGE:
    case KXAction::MESSAGE_YES_NO: {
        // Only the first bar parts title from message, so "T|a|b" shows "a|b" under "T"; a text
        // without bars is all message.
        auto bar = text.find('|');
        std::string title = bar == std::string::npos ? "Mervo Game" : text.substr(0, bar);
        std::string message = bar == std::string::npos ? text : text.substr(bar + 1);
        if (code == KXAction::MESSAGE) {
            askUser(title, message, {"OK"});
            return;
        }
        int pressed = askUser(title, message, {"Yes", "No"});
        // The button index and the answer run opposite ways: index 0, Yes, is sent as 1.
        engine::JavaSide::answer(pressed == 0 ? 1 : 0, pressed == 0 ? "Y" : "N", 0);
        return;
    }
    case KXAction::MESSAGE_3_BUTTON: {
        std::vector<std::string> f = splitBar(text);
        // Guarantees a title, a message and one button, so `pressed` indexes a list that is not
        // empty. "T|M" gets the button "OK"; for "T|M|A|B|C", pressing B sends 1 and "B".
        if (f.size() < 3) f.resize(3, "OK");
        std::vector<std::string> buttons(f.begin() + 2, f.end());
        int pressed = askUser(f[0], f[1], buttons);
        engine::JavaSide::answer(pressed, buttons[static_cast<std::size_t>(pressed)].c_str(), 0);
        return;
    }
    case KXAction::SELECT_PHOTO: {
        // text|f1|f2|f3|f4|f5|extra, the extra "OPEN_ALBUM,<flag>" or "OPEN_CAMERA,<flag>". The album and
        // the camera both give the configured picture (result 1 and its path); without one, or for another
        // request, the answer is "no picture" (result 0, no text).
        const std::vector<std::string> f = splitBar(text);
        // Six bars make seven parts, the last of them the extra; with another number of parts the
        // extra counts as empty and the request gets no picture.
        const std::string extra = f.size() == 7 ? f[6] : std::string();
        const bool device = extra.rfind("OPEN_ALBUM,", 0) == 0 || extra.rfind("OPEN_CAMERA,", 0) == 0;
        struct stat info {};
        const std::string& picture = m_settings.pictureForAlbum;
        // Looked up anew at each request, so a picture deleted during the run gives the "no
        // picture" answer.
        if (device && !picture.empty() && ::stat(picture.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            engine::JavaSide::answer(1, picture.c_str(), 0);
        } else {
            if (device && !picture.empty())
                engine::Log::warn(kTag, "the album picture %s cannot be read", picture.c_str());
            engine::JavaSide::answer(0, nullptr, 0);
        }
        return;
    }
    case KXAction::PLAY_VIDEO: engine::JavaSide::answer(tag, "", 0); return;
    default: engine::Log::debug(kTag, "action %d (%s, tag %d): nothing to do on the desktop", code, text.c_str(), tag);
    }
}

std::string DesktopJavaSide::actionRetString(int code, const std::string& text) {
    switch (code) {
    case KXAction::SYSTEM_ALBUM_FOLDER: return albumFolder(text);
    case KXAction::APP_VERSION: return m_settings.appVersion;
    case KXAction::BACK_PRESSED: return "";
    case KXAction::DEVICE_TYPE:
    case KXAction::ANALYTICS_DEVICE_TYPE: return m_settings.deviceType;
    case KXAction::TEMPORARY_FOLDER: {
        std::string folder = m_settings.dataDir + "tmp/";
        engine::FileUtils::createDirectory(folder);
        return folder;
    }
    case KXAction::IS_NETWORK_AVAILABLE:
    case KXAction::IS_WIFI_AVAILABLE:
    case KXAction::SET_NATIVE_ANDROID_VERSION:
    case KXAction::HAS_ANDROID_PERMISSION: return "Y";
    case KXAction::IS_ADS_VISIBLE:
    case KXAction::IS_ADS_REALLY_VISIBLE: return "N";
    case KXAction::IS_MORE_GAME_ENABLED:
    case KXAction::IS_OFFERWALL_READY:
    case KXAction::IS_INTERSTITIAL_READY: return "0";
    case KXAction::PLATFORM_STORE_NAME: return m_settings.storeName;
    case KXAction::DISTRIBUTION_CHANNEL: return m_settings.channel;
    case KXAction::ADS_SIZE: return "{0,0}";
    case KXAction::LOCALIZED_STRING: return text;
    case KXAction::SYSTEM_UPTIME: {
        struct sysinfo info {};
        return sysinfo(&info) == 0 ? std::to_string(info.uptime) : "0";
    }
    case KXAction::DEVICE_OS_FULLNAME: {
        struct utsname name {};
        return uname(&name) == 0 ? std::string(name.sysname) + " " + name.release : "Linux";
    }
    case KXAction::FOLDER_FILES: {
        std::vector<std::string> f = splitBar(text);
        // The first field is the folder, the second the ending a file name must have; a missing
        // ending is empty and rules out no name.
        f.resize(2);
        // Packaged folders are relative to the resources.
        std::string folder = engine::FileUtils::isAbsolutePath(f[0]) ? f[0]
                                                                      : engine::FileUtils::getInstance()->getResourceRoot() + f[0];
        if (!folder.empty() && folder.back() != '/') folder += '/';
        std::string names;
        if (DIR* dir = opendir(folder.c_str())) {
            while (dirent* e = readdir(dir)) {
                std::string n = e->d_name;
                if (n.empty() || n[0] == '.') continue;
                if (n.size() < f[1].size() || n.compare(n.size() - f[1].size(), f[1].size(), f[1]) != 0) continue;
                struct stat st {};
                // Each name is followed by a bar, the last one too: "a.png|b.png|". The order is
                // whatever readdir gives, which is not sorted; stat follows links, so a link to a
                // file is listed.
                if (::stat((folder + n).c_str(), &st) == 0 && S_ISREG(st.st_mode)) names += n + "|";
            }
            closedir(dir);
        }
        return names;
    }
    default:
        engine::Log::debug(kTag, "query %d (%s): no answer on the desktop", code, text.c_str());
        return "";
    }
}
