/*
 * Builds the table of platform and sharing texts and answers lookups in it. A lookup goes through
 * row(), which runs InitData first, so a language change is picked up before the key is searched.
 */
#include "game/config/CommonTemplate.h"

#include "game/config/BuildSettings.h"
#include "game/config/ConfigPlatformQueries.h"

std::string CommonTemplate::commonText(const std::string& key) {
    // The returned text is a copy, so it stays valid when a later rebuild deletes the row.
    const CommonTemplate* row = ConfigDataTemplate<CommonTemplate>::row(key);
    return row ? row->value : std::string();
}

void CommonTemplate::InitData() {
    using Table = ConfigDataTemplate<CommonTemplate>;
    if (!Table::beginBuild()) return;
    // beginBuild has just set lastLoadLanguage to the current language, so this test must come
    // after it.
    const bool chinese = Table::lastLoadLanguage == "Chinese";
    const std::string storeLink =
        std::string(BuildSettings::STORE_LINK_PREFIX) + ConfigPlatformQueries::fullPackageName(BuildSettings::BASE_PACKAGE_NAME);
    const std::string feedback = BuildSettings::FEEDBACK_EMAIL;
    // The table takes ownership of each new row.
    auto add = [](const char* key, std::string value) { Table::addRow(new CommonTemplate{key, std::move(value)}); };

    add("Google:THIS_APP_ID", BuildSettings::APP_ID);
    add("Google:THIS_APP_STORE_URL", storeLink);
    if (chinese) {
        add("Google:THIS_APP_STORE_URL_LONG", "请打开“软件商店”搜索“Velquin”");
        add("Google:EMAIL_FEEDBACK", feedback + "|关于 Velquin（安卓版） 的一些反馈 V");
        // The "%s" stays in the stored text as a place for the link.
        add("Google:EMAIL_SHARE", "|Velquin！|给你推荐一款超赞的应用——Velquin\n\n它可是目前最好玩的儿童游戏哟！\n\n这是 Velquin "
                                  "的链接地址：%s|");
    } else {
        const bool placeholder = ConfigPlatformQueries::platformStoreName() == "Huawei_Hiapp";
        // The web link uses the base package name, without the channel suffix that the market link
        // above carries.
        add("Google:THIS_APP_STORE_URL_LONG",
            placeholder ? std::string(BuildSettings::PLACEHOLDER_STORE_LINK)
                        : std::string(BuildSettings::STORE_WEB_LINK_PREFIX) + BuildSettings::BASE_PACKAGE_NAME);
        add("Google:EMAIL_FEEDBACK", feedback + "|Feedback about Velquin! (Android) V");
        add("Google:EMAIL_SHARE", "|Velquin!|Look at the best app for you! \n\nIt's the funnest game for kids.\n\nHere is a "
                                  "link to Velquin: %s|");
    }
}
