/*
 * Swaps the application's translators for those of one locale and remembers which language the
 * program's own texts ended up in. One static record owns both translators; each install first
 * empties it, then tries Qt's file and the program's separately. Qt's dialogs can therefore be
 * translated while the program's texts stay English and the call returns false.
 */
#include "settings/translations.h"

#include "settings/vo_settings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

struct Installed {
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> qt;
    QString language = QStringLiteral("en");
};

Installed& Current() {
    static Installed installed;
    return installed;
}

// Takes the translator out of the application and drops it.
void Remove(std::unique_ptr<QTranslator>& translator) {
    if (translator)
        QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

} // namespace

bool InstallTranslations(const QLocale& locale) {
    Installed& installed = Current();
    Remove(installed.program);
    Remove(installed.qt);
    installed.language = QStringLiteral("en");
    QLocale::setDefault(locale);

    auto qt = std::make_unique<QTranslator>();
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The application keeps only a pointer, so the record must own the translator for as long
        // as it is installed.
        QCoreApplication::installTranslator(qt.get());
        installed.qt = std::move(qt);
    }
    const QString programFolder = GetProgramFolder();
    const QString folder =
        programFolder.isEmpty() ? QString() : programFolder + QStringLiteral("/translations");
    auto program = std::make_unique<QTranslator>();
    if (folder.isEmpty() ||
        !program->load(locale, QStringLiteral("vantrel-orbilune"), QStringLiteral("_"), folder))
        return false;
    // Qt searches the newest translator first, so the program's texts come before Qt's.
    QCoreApplication::installTranslator(program.get());
    // Read before the move below empties `program`; "de_DE" becomes "de".
    installed.language = program->language().section(u'_', 0, 0);
    installed.program = std::move(program);
    return true;
}

QString TranslationLanguage() {
    return Current().language;
}
