/*
 * Passes the arguments on and exits with the status returned.
 */
#include "app/vantrel_orbilune_app.h"

int main(int argc, char** argv) {
    return CVantrelOrbiluneApp::InitInstance(argc, argv);
}
