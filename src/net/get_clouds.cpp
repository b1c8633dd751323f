#include "net/get_clouds.h"

#include "net/clouds_list.h"
#include "net/download_file.h"
#include "net/runtime_random.h"
#include "net/server_text.h"
#include "net/service_hosts.h"
#include "net/shipped_clouds_list.h"
#include "platform/data_file.h"
#include "platform/graphics.h"
#include "platform/http.h"
#include "platform/jpeg_bands.h"
#include "platform/jpeg_whole.h"
#include "settings/diagnostic_log.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <ctime>

namespace {

constexpr int kAttempts = 3;
constexpr int kCloudsWidth = 2048;
constexpr int kCloudsHeight = 1024;
// A 2048 x 1024 picture needs 8 MiB at four bytes a pixel; the decoder may take no more than
// this however large the file says it is.
constexpr int kDecoderAllocationLimitMb = 64;

void LogInternetException(const platform::HttpResult& result, const CVOSettings& settings) {
    WriteLog(QStringLiteral("VOLOGIC_GetClouds: Internet Exception!"), settings);
    WriteLog(QStringLiteral("VOLOGIC_GetClouds: %1").arg(result.message), settings);
}

// The formats a clouds picture may come in, as Qt names them when it reads them from a file's
// content. Whatever else a decoder could read (PGM, TIFF, WebP, ...) is turned away.
bool IsCloudsFormat(const QByteArray& format) {
    for (const char* accepted : {"jpeg", "png", "bmp", "gif"}) {
        if (format == accepted)
            return true;
    }
    return false;
}

// Logs the size messages for a picture of `size`; true when it is the size of a clouds map.
bool HasCloudsSize(const QSize& size, const CVOSettings& settings) {
    bool accepted = true;
    if (size.width() != kCloudsWidth) {
        WriteLog(QStringLiteral("Cloud image rejected - not 2048 wide."), settings);
        accepted = false;
    }
    if (size.height() != kCloudsHeight) {
        WriteLog(QStringLiteral("Cloud image rejected - not 1024 high."), settings);
        accepted = false;
    }
    return accepted;
}

// A colour JPEG of the clouds map's size decoded as a render decodes it (in bands, at full
// size); null when it does not decode from its first row to its last without damage.
QImage DecodedWholeJpeg(const QString& path) {
    QImage image;
    bool damaged = false;
    if (platform::CreateBitmap(kCloudsWidth, kCloudsHeight, image) != platform::GpStatus::Ok ||
        !platform::DecodeJpegInBands(path, image, {}, &damaged) || damaged)
        return QImage();
    return image;
}

// Whether the downloaded file is a clouds map; when it is, the picture its check decoded, if a
// render can use it, goes to `accepted`. Its content tells the format, and its header the
// size, so a picture of another format or of the wrong size is turned away before anything is
// decoded; one of the right size must then decode in full (a JPEG cut off part-way decodes with
// its missing rows made up, so a JPEG must also decode without damage).
bool AcceptDownload(const QString& path, const CVOSettings& settings,
                    net::AcceptedClouds& accepted) {
    platform::DataFile data(path);
    QFile file;
    data.TakeInto(file);
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    reader.setAllocationLimit(kDecoderAllocationLimitMb);
    const auto cannotLoad = [&] {
        WriteLog(QStringLiteral("Cloud image rejected - can't load."), settings);
        return false;
    };
    if (!reader.canRead())
        return cannotLoad();
    // Kept: the reader forgets the format once it has read the picture.
    const QByteArray format = reader.format();
    if (!IsCloudsFormat(format))
        return cannotLoad();
    const QSize announced = reader.size();
    if (announced.isValid() && !HasCloudsSize(announced, settings))
        return false;
    // A JPEG of the right size is decoded once, by the check that it is whole; the band
    // decoder's picture is the one a render decodes.
    if (format == "jpeg" && announced.isValid()) {
        accepted.jpeg = true;
        if (QSize size; platform::IsBandDecodableJpeg(path, size)) {
            accepted.picture = DecodedWholeJpeg(path);
            return accepted.picture.isNull() ? cannotLoad() : true;
        }
        return platform::JpegDecodesWhole(path) ? true : cannotLoad();
    }
    // Another format is decoded as a render decodes it.
    file.close();
    QImage image;
    if (platform::LoadBitmapFromFile(path, image) != platform::GpStatus::Ok || image.isNull())
        return cannotLoad();
    if (!HasCloudsSize(image.size(), settings))
        return false;
    accepted.picture = std::move(image);
    return true;
}

// The image addresses of the program folder's own list, which stands in when the vendor's
// server lists none; logs which list is used, or why none can be.
QStringList ShippedCloudsUrls(const CVOSettings& settings) {
    const net::ShippedCloudsList list = net::ReadShippedCloudsList();
    const QString path = list.path.isEmpty() ? QStringLiteral("clouds.txt") : list.path;
    if (!list.problem.isEmpty()) {
        WriteLog(QStringLiteral("VOLOGIC_GetClouds: Can't read the shipped list of cloud servers "
                                "%1: %2.")
                     .arg(path, list.problem),
                 settings);
    } else if (list.urls.isEmpty()) {
        WriteLog(
            QStringLiteral("VOLOGIC_GetClouds: No cloud servers in the shipped list %1.").arg(path),
            settings);
    } else {
        WriteLog(QStringLiteral("VOLOGIC_GetClouds: Using the shipped list of cloud servers %1.")
                     .arg(path),
                 settings);
    }
    return list.urls;
}

} // namespace

net::AcceptedClouds VOLOGIC_GetClouds(const QString& destination, const CVOSettings& settings) {
    platform::HttpSession session;

    QByteArray listBody;
    const platform::HttpResult list = session.GetToMemory(
        net::VendorServerUrl() + QStringLiteral("/clouds.txt"), platform::kHttpMaxServerListBytes,
        platform::kHttpServerListDeadline, listBody);
    QStringList urls;
    if (list.outcome == platform::HttpOutcome::Failed) {
        LogInternetException(list, settings);
    } else {
        if (list.outcome == platform::HttpOutcome::Ok)
            urls = net::ParseCloudsList(net::DecodeServerText(listBody));
        // Whatever else answers at the vendor's address (an error page) lists nothing either.
        if (!net::ListsWebAddress(urls))
            urls.clear();
        if (urls.isEmpty())
            WriteLog(
                QStringLiteral("VOLOGIC_GetClouds: No cloud servers retrieved from vantrelweb."),
                settings);
    }
    if (urls.isEmpty())
        urls = ShippedCloudsUrls(settings);
    if (urls.isEmpty())
        return {};

    net::SeedRuntimeRandom(uint32_t(std::time(nullptr)));
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString& url = urls[net::PickCloudIndex(urls.size(), net::RuntimeRandom())];
        WriteLog(QStringLiteral("VOLOGIC_GetClouds: Attempting download from %1.").arg(url),
                 settings);
        const auto cannotWrite = [&](const QString& why) {
            WriteLog(
                QStringLiteral("Cloud image rejected - can't write the download file: %1").arg(why),
                settings);
        };
        net::DownloadFile download(destination);
        QString why;
        if (!download.Create(why)) {
            cannotWrite(QStringLiteral("cannot create a file beside %1: %2").arg(destination, why));
            continue;
        }
        const platform::HttpResult image =
            session.GetToFile(url, platform::kHttpMaxCloudImageBytes,
                              platform::kHttpCloudImageDeadline, download.Path());
        switch (image.outcome) {
        case platform::HttpOutcome::NoResponse:
            continue;
        case platform::HttpOutcome::Failed:
            LogInternetException(image, settings);
            return {};
        case platform::HttpOutcome::StoreFailed:
            cannotWrite(image.message);
            continue;
        case platform::HttpOutcome::Ok:
            break;
        }
        if (image.bodyBytes == 0) {
            WriteLog(QStringLiteral("Cloud image rejected - can't open web connection."), settings);
            continue;
        }
        net::AcceptedClouds accepted;
        if (AcceptDownload(download.Path(), settings, accepted)) {
            // The file keeps what tells it from another as it is renamed into place.
            const auto file = platform::IdentityOf(download.Path());
            if (!download.PutInPlace())
                return {};
            WriteLog(QStringLiteral("VOLOGIC_GetClouds: Cloud image accepted from %1.").arg(url),
                     settings);
            if (!file)
                return {};
            accepted.file = *file;
            return accepted;
        }
    }
    return {};
}
