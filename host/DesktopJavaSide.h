#pragma once

#include "engine/platform/JavaSide.h"

#include <string>

// The Java side as a desktop can play it: device and store texts from settings, real folders for the
// temporary and album files, message boxes (SDL in a window; headless, the first button), the photo
// request answered with a configured picture, web and mail addresses opened with the desktop's opener.
// Advertising, rating and other phone services are logged and answer "no".
class DesktopJavaSide : public engine::JavaSide {
public:
    struct Settings {
        bool window = false;
        std::string dataDir;          // ends in "/"
        std::string albumDir;         // ends in "/"; empty: the user's pictures folder
        std::string pictureForAlbum;  // the answer to a photo request; empty: no picture
        std::string storeName = "GOOGLE_PLAY";
        std::string channel = "desktop";
        std::string deviceType = "desktop";
        std::string appVersion = "1.0";
    };

    explicit DesktopJavaSide(Settings settings);

    bool hasStaticMethod(const std::string& className, const std::string& name,
                         const std::string& signature) const override;
    void actionVoid(int code, const std::string& text) override;
    void actionVoidCallback(int code, int tag, const std::string& text) override;
    std::string actionRetString(int code, const std::string& text) override;

    // Launches the desktop's opener with the address as its one argument; false when it cannot start.
    static bool openWithDesktop(const std::string& address);
    // "mailto:" with the fields percent-encoded.
    static std::string mailtoAddress(const std::string& to, const std::string& subject, const std::string& body);

private:
    // Index of the pressed button: the first one when headless.
    int askUser(const std::string& title, const std::string& message, const std::vector<std::string>& buttons);
    std::string albumFolder(const std::string& albumName) const;

    Settings m_settings;
};
