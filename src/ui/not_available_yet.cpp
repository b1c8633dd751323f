/*
 * Shows a modal information box and returns only after the user has closed it.
 */
#include "ui/not_available_yet.h"

#include "ui/message_box_caption.h"

#include <QMessageBox>

void ShowNotAvailableYet(QWidget* parent, const QString& feature) {
    QMessageBox::information(parent, QString::fromLatin1(kMessageBoxCaption),
                             QStringLiteral("%1 is not available yet.").arg(feature));
}
