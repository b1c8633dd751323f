#pragma once

#include "support/wait_until.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListView>

#include <gtest/gtest.h>

namespace testsupport {

// The row of `fileName` in the folder the dialog's own list shows, or an invalid index.
inline QModelIndex ListedFile(QListView* list, const QString& fileName) {
    if (!list || !list->model())
        return {};
    const QAbstractItemModel* model = list->model();
    const QModelIndex folder = list->rootIndex();
    for (int row = 0; row < model->rowCount(folder); ++row) {
        const QModelIndex index = model->index(row, 0, folder);
        if (index.data().toString() == fileName)
            return index;
    }
    return {};
}

// Opens the existing file `path` in `dialog` as a user does: in its folder, once the dialog's
// list shows it, the file is clicked and Open pressed. The dialog's file model reads a folder in
// the background; a file it does not list yet cannot be picked (and a name taken from elsewhere
// would be answered with a message box instead).
inline void OpenExistingFile(QFileDialog* dialog, const QString& path, int seconds = 20) {
    const QFileInfo file(path);
    dialog->setDirectory(file.absolutePath());
    auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
    QModelIndex index;
    if (!WaitUntil(
            [&] {
                index = ListedFile(list, file.fileName());
                return index.isValid();
            },
            seconds)) {
        ADD_FAILURE() << "the file dialog never listed " << path.toStdString();
        dialog->reject();
        return;
    }
    list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
    static_cast<QDialog*>(dialog)->accept(); // as the Open button does
}

} // namespace testsupport
