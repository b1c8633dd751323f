#pragma once

#include <QObject>

class QLabel;

// Makes a text label a hyperlink: blue, underlined, 8 points at the screen's resolution, a
// pointing hand over it; a click with the left button opens the label's own text in the
// browser when it is an http or https address (anything else is refused with a log line).
// The label keeps its size: a longer text is cut at its edge. There is no hover or visited
// colour and no keyboard activation. Call once per label; false when `label` is null or
// already a hyperlink.
bool SubclassHyperlink(QLabel* label);

// The pixel size of the hyperlink font at `dotsPerInch`: 8 points, rounded (11 at 96 dpi,
// 13 at 120 dpi).
int HyperlinkPixelSize(int dotsPerInch);

// Opens `address` in the browser when it is an http or https address; false otherwise or when
// no browser takes it.
bool OpenWebAddress(const QString& address);

// The behaviour SubclassHyperlink gives a label; it lives as the label's child.
class CHyperlinkLabel : public QObject {
    Q_OBJECT
public:
    explicit CHyperlinkLabel(QLabel* label);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
