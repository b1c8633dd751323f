/*
 * Shows the open-file dialog and tells a choice from a cancel by whether the returned path is
 * empty.
 */
#include "ui/browse_for_file.h"

#include <QFileDialog>

bool BrowseForFile(QWidget* parent, QString& path, const char* filter) {
    const QString chosen = QFileDialog::getOpenFileName(parent, QObject::tr("Open"), path,
                                                        QString::fromLatin1(filter));
    if (chosen.isEmpty())
        return false;
    path = chosen;
    return true;
}
