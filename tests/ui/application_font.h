#pragma once

#include <QApplication>
#include <QFont>

namespace testsupport {

// The application's font at `points` for as long as the object lives; the font before comes
// back when it goes, however the test ends.
class ApplicationFontSize {
public:
    explicit ApplicationFontSize(double points) : m_saved(QApplication::font()) {
        QFont font = m_saved;
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    ~ApplicationFontSize() { QApplication::setFont(m_saved); }
    ApplicationFontSize(const ApplicationFontSize&) = delete;
    ApplicationFontSize& operator=(const ApplicationFontSize&) = delete;

private:
    QFont m_saved;
};

} // namespace testsupport
