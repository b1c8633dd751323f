/*
 * Wraps Qt's open-file dialog, translating title and filter at each call and taking the empty
 * string it returns as a cancel.
 */
#include "ui/browse_for_file.h"

#include <QCoreApplication>
#include <QFileDialog>

bool BrowseForFile(QWidget* parent, QString& path, const char* filter) {
    const QString chosen =
        QFileDialog::getOpenFileName(parent, QCoreApplication::translate("BrowseForFile", "Open"),
                                     path, QCoreApplication::translate("BrowseForFile", filter));
    if (chosen.isEmpty())
        return false;
    path = chosen;
    return true;
}
