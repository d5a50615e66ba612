#pragma once

// Qt's own texts (context menus, key names such as "Strg+C") in German,
// as the rest of the program, from the translations the system installed
// with Qt (Debian: qt6-translations-l10n). False where they are missing;
// Qt's texts then stay English.
bool InstallQtGerman();
