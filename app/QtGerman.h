#pragma once

#include <string>

// Qt's own texts (context menus, key names such as "Strg+C") in the
// program's language, from the translations the system installed with Qt
// (Debian: qt6-translations-l10n). Qt's texts are English already; for
// another language false where its translations are missing, and Qt's texts
// then stay English.
bool InstallQtTranslation(const std::string& language);
