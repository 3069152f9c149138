/*
 * Loads the display texts of the current language from an XML resource into the table. InitData
 * parses a file only when beginBuild asks for a rebuild, then copies each entry's key and text
 * into a row of its own.
 */
#include "game/config/MessageTemplate.h"

#include "game/config/XmlTable.h"

std::string MessageTemplate::fileForLanguage(const std::string& languageName) {
    if (languageName == "Chinese") return "configXml/MessageTemplate_Chinese.xml";
    if (languageName == "French") return "configXml/MessageTemplate_French.xml";
    if (languageName == "Korean") return "configXml/MessageTemplate_Korean.xml";
    return "configXml/MessageTemplate.xml";
}

void MessageTemplate::InitData() {
    using Table = ConfigDataTemplateXml<MessageTemplate>;
    if (!Table::beginBuild()) return;
    XmlTable table;
    table.parse(fileForLanguage(Table::lastLoadLanguage));
    for (const auto& entry : table.queryAttributes()) {
        auto* row = new MessageTemplate();
        row->key = entry.second->convertToString("Key");
        row->text = entry.second->convertToString("Text");
        // The table owns the row from here and deletes it at once if the key is taken, so it must
        // not be used afterwards.
        Table::addRow(row);
    }
}
