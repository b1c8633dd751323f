#pragma once

#include <QLocale>
#include <QString>

// The program's texts in the user's language, for every program and layer (the settings window,
// the updater's messages, the screen saver's dialog). The English texts are the source; a language
// is a "vantrel-orbilune_<language>.qm" file in the program folder's "translations" folder (made by
// lrelease from translations/*.ts), and Qt's own texts (the buttons of message boxes, the font
// and colour dialogs) come from Qt's translations of that language where they are installed.

// Installs the translations for `locale` into the running application, in place of any
// installed before, and makes `locale` the default for numbers and dates. English, and a
// language without a file, leave the English texts. Returns whether the program's own file
// for the language was found.
bool InstallTranslations(const QLocale& locale);

// The language of the program's texts now installed: "de", "fr", or "en".
QString TranslationLanguage();
