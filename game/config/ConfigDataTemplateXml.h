#pragma once

#include "game/config/ConfigTableStore.h"

// The twin of ConfigDataTemplate for tables read from XML resource files: its own statics, the same
// rebuild, release and lookup rules.
template <typename T>
class ConfigDataTemplateXml : public ConfigTableStore<ConfigDataTemplateXml<T>, T> {};
