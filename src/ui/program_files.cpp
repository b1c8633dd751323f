#include "ui/program_files.h"

#include "settings/vo_settings.h"

#include <QFileInfo>

QString ProgramFilePath(const QString& name) {
    const QString folder = GetProgramFolder();
    return folder.isEmpty() ? QString() : folder + u'/' + name;
}

QString MainProgramPath() {
    return ProgramFilePath(QStringLiteral("vantrel-orbilune"));
}

QIcon ApplicationIcon() {
    const QString path = ProgramFilePath(QStringLiteral("vantrel-orbilune.png"));
    if (!path.isEmpty() && QFileInfo::exists(path))
        return QIcon(path);
    return QIcon::fromTheme(QStringLiteral("vantrel-orbilune"));
}
