#pragma once

#include <QString>

class QWidget;

#include <QCoreApplication>

// File-type filters of the open-file dialog, in English; BrowseForFile shows them translated.
inline constexpr char kImageFilesFilter[] = QT_TRANSLATE_NOOP(
    "BrowseForFile", "Images (*.bmp *.gif *.jpg *.jpeg *.png *.tif *.tiff);;All Files (*)");
inline constexpr char kCsvFilesFilter[] =
    QT_TRANSLATE_NOOP("BrowseForFile", "CSV Files (*.csv);;All Files (*)");

// Asks for an existing file with the open-file dialog, starting at `path` (its folder, with
// the file selected) and offering `filter`. True with `path` replaced by the chosen file's
// full path; false, with `path` left alone, when the dialog is cancelled.
bool BrowseForFile(QWidget* parent, QString& path, const char* filter);
