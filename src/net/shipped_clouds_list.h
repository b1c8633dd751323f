#pragma once

#include <QString>
#include <QStringList>

namespace net {

// The list of clouds images that ships in the program folder, "clouds.txt", in the format of
// the vendor's "/clouds.txt" (see ParseCloudsList). It stands in when the vendor's server
// lists no image.
struct ShippedCloudsList {
    QString path;     // "<program folder>/clouds.txt"; empty when there is no program folder
    QStringList urls; // its image addresses in file order; empty when it could not be read
    QString problem;  // why it could not be read; empty when it was read
};

// Reads the shipped list. A file larger than the vendor's list may be (1 MiB) is not read.
ShippedCloudsList ReadShippedCloudsList();

} // namespace net
