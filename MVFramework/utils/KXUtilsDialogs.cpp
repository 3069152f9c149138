/*
 * Turns dialog, photo, mail and share requests into one text each and hands it to the platform
 * under an action code. Requests with several fields join them with "|" in an order that need not
 * follow the parameters, so check the text and not the signature when changing a call. Where an
 * answer is expected, a tag and a callback travel with the request.
 */
#include "MVFramework/utils/KXUtils.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/bridge/KXRequestText.h"

using Text = KXRequestText;

namespace {

// "title|message", or the message alone without a title.
std::string titled(const char* title, const char* message) {
    std::string text;
    // Only a null title drops the bar: null and "Hi" give "Hi", an empty title and "Hi" give
    // "|Hi".
    if (title) {
        text = title;
        text += '|';
    }
    return text + Text::orEmpty(message);
}

} // namespace

// ---- message boxes

void KXUtils::showMessage(const char* message) { callaction_void_callback(KXAction::MESSAGE, -1, message); }

// Tag -1 goes out and no callback is given, so this caller gets no word of the answer.
void KXUtils::showMessage(const char* title, const char* message) {
    callaction_void_callback(KXAction::MESSAGE, -1, titled(title, message).c_str());
}

void KXUtils::showMessageYesNo(const char* message, int tag, const ActionCallback& callback) {
    callaction_void_callback(KXAction::MESSAGE_YES_NO, tag, message, callback);
}

void KXUtils::showMessageYesNo(const char* title, const char* message, int tag, const ActionCallback& callback) {
    callaction_void_callback(KXAction::MESSAGE_YES_NO, tag, titled(title, message).c_str(), callback);
}

void KXUtils::showMessage3Button(const char* text, int tag, const ActionCallback& callback) {
    callaction_void_callback(KXAction::MESSAGE_3_BUTTON, tag, text, callback);
}

void KXUtils::showMessage3Button(const char* title, const char* message, const char* button1, const char* button2,
                                 const char* button3, int tag, const ActionCallback& callback) {
    std::string text = Text::join("|", {title, message, button1});
    // Title, message and first button hold fixed places; a null later label leaves out its bar as
    // well. Labels "A", "B" and null give "title|message|A|B".
    if (button2) text += std::string("|") + button2;
    if (button3) text += std::string("|") + button3;
    callaction_void_callback(KXAction::MESSAGE_3_BUTTON, tag, text.c_str(), callback);
}

// ---- photos

void KXUtils::showARCamera(int tag, const char* text, bool f1, bool f2, bool f3, bool f4,
                           const ActionCallback& callback, bool f5, const char* extra) {
    // The fifth flag and the extra text close the request, although the callback stands before
    // them in the parameter list.
    std::string request = Text::join(
        "|", {text, Text::flag(f1), Text::flag(f2), Text::flag(f3), Text::flag(f4), Text::flag(f5), extra});
    callaction_void_callback(KXAction::SELECT_PHOTO, tag, request.c_str(), callback);
}

void KXUtils::selectPhotoFromDeviceAlbum(int tag, const ActionCallback& callback, bool flag) {
    // The leading word of the extra field is all that sets this request apart from
    // selectPhotoFromDeviceCamera with the same arguments.
    std::string extra = std::string("OPEN_ALBUM,") + Text::flag(flag);
    showARCamera(tag, "", false, false, false, false, callback, false, extra.c_str());
}

void KXUtils::selectPhotoFromDeviceCamera(int tag, const ActionCallback& callback, bool flag) {
    std::string extra = std::string("OPEN_CAMERA,") + Text::flag(flag);
    showARCamera(tag, "", false, false, false, false, callback, false, extra.c_str());
}

// ---- mail and sharing

void KXUtils::sendEMail(const char* to, const char* subject, const char* body, const char* attachment) {
    callaction_void(KXAction::SEND_EMAIL, Text::join("|", {to, subject, body, attachment}).c_str());
}

void KXUtils::facebookUploadPhoto(const char* picturePath, const char* text, const char* accountId) {
    // The account comes first in the text but last in the parameters.
    callaction_void(KXAction::SHARE_PHOTO, Text::join("|", {accountId, picturePath, text}).c_str());
}

void KXUtils::sharePhoto(const char* picturePath, const char* text, const char* accountId) {
    facebookUploadPhoto(picturePath, text, accountId);
}

// The last two arguments are ignored, and no account is passed on.
void KXUtils::richSharePhoto(const char* picturePath, const char* text, const char*, const char*) {
    sharePhoto(picturePath, text, nullptr);
}

// ---- dialogs

void KXUtils::showAwardDialog(const char* text, const char* address) {
    callaction_void(KXAction::SHOW_AWARD_DIALOG, Text::join("|", {text, address}).c_str());
}

void KXUtils::showForParentDialog(const char* text, const char* address) {
    callaction_void(KXAction::SHOW_FOR_PARENT_DIALOG, Text::join("|", {text, address}).c_str());
}

void KXUtils::showVerificationDialog(int n) {
    callaction_void(KXAction::SHOW_VERIFICATION_DIALOG, std::to_string(n).c_str());
}
