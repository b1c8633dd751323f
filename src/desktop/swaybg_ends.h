#pragma once

#include "desktop/swaybg_client.h"

#include <QObject>

#include <vector>

class QFileSystemWatcher;
class QSocketNotifier;

namespace desktop {

// Tells when a swaybg of ours ends unasked (it crashed, or something else ended it): its
// output then shows no picture of ours until the picture is handed again. Each one listed
// (ListedSwaybgs) is followed through a pidfd, and the list through its folder; one that ends
// while the list still names it is reported, one taken off the list first is not.
class SwaybgEnds : public QObject {
    Q_OBJECT
public:
    explicit SwaybgEnds(QObject* parent = nullptr);
    ~SwaybgEnds() override;

signals:
    void endedUnasked();

private:
    struct Followed {
        SwaybgProcess process;
        int pidfd = -1;
        QSocketNotifier* notifier = nullptr;
    };
    void FollowListed();
    void Ended(int pidfd);
    void Drop(Followed& followed);

    QFileSystemWatcher* m_folder = nullptr;
    std::vector<Followed> m_followed;
};

} // namespace desktop
