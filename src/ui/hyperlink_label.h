#pragma once

#include <QObject>

#include <functional>

class QLabel;

// Makes a text label a hyperlink: underlined, in the palette's link colour (so it reads in a
// dark theme too) and in the label's own font, so it is as large as the text around it; a
// pointing hand over it. A click with the left button calls `open` when one is given, else
// opens the label's own text in the browser when it is an http or https address (anything
// else is refused with a log line). The label keeps its size: a longer text is cut at its
// edge. Tab reaches the link (a focus frame shows around its text) and Enter or Space opens it
// as a click does; its accessible name is its text unless it has one. There is no hover or
// visited colour. Call once per label; false when `label` is null or already a hyperlink.
bool SubclassHyperlink(QLabel* label, std::function<void()> open = {});

// Opens `address` in the browser when it is an http or https address; false otherwise or when
// no browser takes it.
bool OpenWebAddress(const QString& address);

// The behaviour SubclassHyperlink gives a label; it lives as the label's child.
class CHyperlinkLabel : public QObject {
    Q_OBJECT
public:
    CHyperlinkLabel(QLabel* label, std::function<void()> open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Open(QObject* watched);
    std::function<void()> m_open;
};
