/*
 * Compares the arguments, joined by spaces, with the updater's switch.
 */
#include "app/vantrel_orbilune_app.h"

bool CVantrelOrbiluneApp::IsBackgroundCommandLine(const QStringList& arguments) {
    return arguments.join(u' ') == QStringLiteral("/s");
}
