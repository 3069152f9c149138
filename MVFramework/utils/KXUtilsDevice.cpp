/*
 * Answers questions about the device, in part by asking the platform through callaction_retstr and
 * comparing the type string it returns. The type and several verdicts are cached in
 * kxUtilsState(), where -2 or -1 marks a verdict not yet worked out. The type tests build on
 * getDeviceType(), so the first of them pays for the platform call.
 */
#include "MVFramework/utils/KXUtils.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/utils/KXUtilsState.h"

#include <cstdlib>


const std::string& KXUtils::getDeviceType() {
    // An empty answer is not kept, so the next call asks again.
    if (kxUtilsState().m_deviceType.empty()) kxUtilsState().m_deviceType = callaction_retstr(KXAction::DEVICE_TYPE, "");
    return kxUtilsState().m_deviceType;
}

bool KXUtils::isIPhone5() {
    // Holds the compare() result, so 0 means equal, unlike the 0 or 1 flags below.
    if (kxUtilsState().m_isIPhone5 == -2) kxUtilsState().m_isIPhone5 = getDeviceType().compare("iPhone5");
    return kxUtilsState().m_isIPhone5 == 0;
}

bool KXUtils::isSmallScreen() { return startWith(getDeviceType(), "iPhone"); }

bool KXUtils::isLowPerformanceDevice() {
    if (kxUtilsState().m_isLowPerformanceDevice == -2) {
        const std::string& type = getDeviceType();
        // Only the bare "iPhone" matches, not "iPhone5", whereas any type starting with "Android"
        // does.
        kxUtilsState().m_isLowPerformanceDevice = type == "iPhone" || startWith(type, "Android") ? 1 : 0;
    }
    return kxUtilsState().m_isLowPerformanceDevice == 1;
}

bool KXUtils::isIosLowPerformanceDevice() {
    // Unset is -1 here, not -2 as in the two caches above.
    if (kxUtilsState().m_isIosLowPerformanceDevice == -1) {
        const std::string& type = getDeviceType();
        kxUtilsState().m_isIosLowPerformanceDevice = type == "iPad1" || type == "iPhone" ? 1 : 0;
    }
    return kxUtilsState().m_isIosLowPerformanceDevice == 1;
}

bool KXUtils::isIosLowPerformanceDeviceIPad2() {
    const std::string& type = getDeviceType();
    return type == "iPhone" || type == "iPad1" || type == "iPad2";
}

bool KXUtils::isIosLowPerformanceDeviceIPad2Mini1() {
    return isIosLowPerformanceDeviceIPad2() || getDeviceType() == "iPadMini1";
}

std::string KXUtils::getDeviceOSFullname() { return callaction_retstr(KXAction::DEVICE_OS_FULLNAME, ""); }

float KXUtils::getDeviceOSVersion() { return 0.0f; }

std::string KXUtils::getDeviceOrientation() { return "0"; }

std::string KXUtils::getStatusBarOrientation() { return "0"; }

bool KXUtils::isIosRetina() { return true; }

int KXUtils::getIOSDisplayScaleTimes() { return 1; }

std::string KXUtils::getSystemLanguage() { return "EN"; }

std::string KXUtils::getLocalizedString(const std::string& key) {
    return callaction_retstr(KXAction::LOCALIZED_STRING, key.c_str());
}

long KXUtils::getSystemUptime() {
    // strtol yields 0 when the answer does not start with a number.
    return std::strtol(callaction_retstr(KXAction::SYSTEM_UPTIME, "").c_str(), nullptr, 10);
}

std::string KXUtils::getTemporaryFolderPath() { return callaction_retstr(KXAction::TEMPORARY_FOLDER, ""); }
