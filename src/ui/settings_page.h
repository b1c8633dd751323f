#pragma once

#include "ui/dialog_builder.h"
#include "ui/dialog_template.h"
#include "ui/dialog_units.h"

#include <QFont>
#include <QString>
#include <QWidget>

class CEntryReport;
class CVOSettings;
class ISettingsWindow;

// The id of every page's title label, which shows in the title font.
inline constexpr int kPageTitleId = 1036;

// One page of the settings window, made from its dialog template. The window sets
// m_pSettings, m_pTitleFont and m_pWindow, calls Create() and then LoadFromSettings() once.
// Afterwards the page loads its controls from the settings whenever it is shown and stores
// them whenever it is hidden, so switching pages carries the edits of the page left behind
// into the settings. The window also calls StoreToSettings() on "Update Now" and OK.
//
// A page subclass passes its template to the constructor, reaches its controls with
// Control<T>(id), sets up once in OnFirstShow() and may make widgets of its own for some
// controls by overriding CreateControl().
class CSettingsPage : public QWidget {
    Q_OBJECT
public:
    CSettingsPage(const DialogTemplate& dialogTemplate, const char* helpTopic,
                  QWidget* parent = nullptr);

    // The live settings (not owned), the window's title font (not owned), the window.
    CVOSettings* m_pSettings = nullptr;
    const QFont* m_pTitleFont = nullptr;
    ISettingsWindow* m_pWindow = nullptr;

    // Before Create: the page is drawn in `font` and measured in its dialog units (the
    // window's font, made smaller when the window would not fit on the screen).
    void UseFont(const QFont& font);
    // Builds the controls from the template, hidden, at the template's size. Once.
    void Create();

    // Controls from m_pSettings, and controls to m_pSettings. A field whose text cannot be
    // stored leaves its setting as it was.
    virtual void LoadFromSettings() {}
    virtual void StoreToSettings() {}
    // The controls as they are now into `settings` instead of m_pSettings, which stays as it
    // is: the settings as edited, for the preview.
    void StoreInto(CVOSettings& settings);
    // Checks the page's fields before they are stored: text that cannot be stored is refused,
    // a value beyond its range is brought into it, a file that cannot be read is named (see
    // CEntryReport). The fields found are marked; nothing reaches the settings.
    virtual void CheckEntries(CEntryReport& report) { (void)report; }

    // The help page of this page, a file name in the program's help folder ("general.htm").
    QString HelpTopic() const { return QString::fromLatin1(m_helpTopic); }

    const DialogTemplate& Template() const { return m_template; }
    // The dialog units of the page's font, and the page's size in pixels.
    DialogBaseUnits BaseUnits() const { return m_baseUnits; }
    QSize TemplatePixelSize() const;

    // The control with this id, or nullptr when there is none or it is not a T.
    template <class T = QWidget> T* Control(int id) const { return FindControl<T>(this, id); }

signals:
    // A control of the page changed (a text typed, a box ticked, a choice made), or a colour,
    // font or file was chosen: what the settings would be, were the page stored, may differ.
    void edited();

protected:
    // A colour, font or file chosen into m_pSettings without a control changing.
    void NoteEdited() { emit edited(); }
    // Runs once, when Create() has made the controls: names what the template cannot name
    // (the "..." buttons, say) and sets tool tips.
    virtual void OnCreated() {}
    // Runs once, the first time the page is shown, before that showing loads the controls;
    // the title label already has the title font.
    virtual void OnFirstShow() {}
    // A widget of the page's own for `control`, or nullptr for the usual one.
    virtual QWidget* CreateControl(const DialogControl& control, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Every control's change of value comes out as edited().
    void ReportEdits();

    const DialogTemplate& m_template;
    const char* m_helpTopic;
    DialogBaseUnits m_baseUnits;
    bool m_bCreated = false;
    bool m_bFirstShow = true;
};
