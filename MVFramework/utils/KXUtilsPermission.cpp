/*
 * Passes Android permissions to the platform as a comma-separated list of their enum numbers and
 * reads such lists back. Since the numbers themselves cross over, renumbering AndroidPermission
 * changes the text sent. The single-permission calls wrap their value in a list and share the list
 * versions.
 */
#include "MVFramework/utils/KXUtils.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/utils/KXUtilsState.h"
#include "engine/base/Log.h"

#include <cstdlib>


std::string KXUtils::permission2Str(const std::vector<AndroidPermission>& list) {
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(static_cast<int>(list[i]));
    }
    return text;
}

std::vector<AndroidPermission> KXUtils::str2Permission(const std::string& text) {
    std::vector<AndroidPermission> list;
    std::size_t start = 0;
    // The <= lets a round run with start at the end, as after the comma in "3,"; that last piece
    // is empty and is not added.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (comma == std::string::npos) {
            if (!piece.empty()) list.push_back(static_cast<AndroidPermission>(std::strtol(piece.c_str(), nullptr, 10)));
            break;
        }
        // An empty piece before a comma counts as 0: "3,,7" gives 3, 0, 7.
        list.push_back(static_cast<AndroidPermission>(std::strtol(piece.c_str(), nullptr, 10)));
        start = comma + 1;
    }
    return list;
}

bool KXUtils::hasAndroidPermission(const std::vector<AndroidPermission>& list) {
    return callaction_retstr(KXAction::HAS_ANDROID_PERMISSION, permission2Str(list).c_str()) == "Y";
}

bool KXUtils::hasAndroidPermission(AndroidPermission permission) {
    return hasAndroidPermission(std::vector<AndroidPermission>{permission});
}

void KXUtils::requestAndroidPermission(const std::vector<AndroidPermission>& list) {
    // Stored before the request goes out, so code run during the call finds this list; it replaces
    // the previous one.
    kxUtilsState().m_permissionListCache = list;
    std::string text = permission2Str(list);
    callaction_void(KXAction::REQUEST_ANDROID_PERMISSION, text.c_str());
    engine::Log::debug("KXUtils", "KXUtils Request Android Permission : %s.", text.c_str());
}

void KXUtils::requestAndroidPermission(AndroidPermission permission) {
    requestAndroidPermission(std::vector<AndroidPermission>{permission});
}
