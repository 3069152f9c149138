#pragma once

#include "game/config/ConfigDataTemplateXml.h"

#include <string>

// A display text by key, read from the message file of the interface language.
struct MessageTemplate {
    std::string key;
    std::string text;

    // Builds the rows from the language's message file when the language changed.
    static void InitData();
    // The message file of a language name.
    static std::string fileForLanguage(const std::string& languageName);
};
