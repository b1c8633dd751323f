/*
 * Moves a page's values between its controls and the settings object that m_pSettings points at.
 * Showing the page loads them, hiding it stores them, and StoreInto() runs the same storing code
 * against another object. Create() builds the controls once, in the font's dialog units, and then
 * ties their change signals to edited().
 */
#include "ui/settings_page.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHideEvent>
#include <QLineEdit>
#include <QShowEvent>
#include <QSpinBox>

CSettingsPage::CSettingsPage(const DialogTemplate& dialogTemplate, const char* helpTopic,
                             QWidget* parent)
    : QWidget(parent), m_template(dialogTemplate), m_helpTopic(helpTopic) {
    setObjectName(ControlName(dialogTemplate.id));
    setFont(DialogFont(dialogTemplate));
    m_baseUnits = BaseUnitsOf(font());
    // A child hidden explicitly stays hidden when its window is shown, so the page waits for its
    // own show().
    hide();
}

QSize CSettingsPage::TemplatePixelSize() const {
    return DialogSizeToPixels(QSize(m_template.cx, m_template.cy), m_baseUnits);
}

void CSettingsPage::UseFont(const QFont& font) {
    setFont(font);
    m_baseUnits = BaseUnitsOf(font);
}

void CSettingsPage::Create() {
    if (m_bCreated)
        return;
    m_bCreated = true;
    BuildDialogControls(this, m_template, m_baseUnits,
                        [this](const DialogControl& control, QWidget* parent) {
                            return CreateControl(control, parent);
                        });
    resize(TemplatePixelSize());
    OnCreated();
    // Last, because only widgets that exist by now are connected, those made in OnCreated()
    // included.
    ReportEdits();
}

void CSettingsPage::ReportEdits() {
    // The search reaches nested widgets, so a spin box's inner edit is connected too, and one
    // change can emit edited() more than once.
    for (auto* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textChanged, this, &CSettingsPage::edited);
    for (auto* button : findChildren<QAbstractButton*>())
        connect(button, &QAbstractButton::toggled, this, &CSettingsPage::edited);
    for (auto* combo : findChildren<QComboBox*>())
        connect(combo, &QComboBox::currentIndexChanged, this, &CSettingsPage::edited);
    for (auto* spin : findChildren<QSpinBox*>())
        connect(spin, &QSpinBox::valueChanged, this, &CSettingsPage::edited);
}

void CSettingsPage::StoreInto(CVOSettings& settings) {
    // Pointing m_pSettings elsewhere redirects a StoreToSettings() that writes through it. The
    // live pointer has to come back afterwards, or later loads and stores would use the caller's
    // object.
    CVOSettings* const live = m_pSettings;
    m_pSettings = &settings;
    StoreToSettings();
    m_pSettings = live;
}

QWidget* CSettingsPage::CreateControl(const DialogControl&, QWidget*) {
    return nullptr;
}

void CSettingsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window coming back from the task bar shows its page again without a page switch.
    if (event->spontaneous())
        return;
    if (m_bFirstShow) {
        m_bFirstShow = false;
        if (auto* title = Control(kPageTitleId); title && m_pTitleFont)
            title->setFont(*m_pTitleFont);
        OnFirstShow();
    }
    LoadFromSettings();
}

void CSettingsPage::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Only a page that is hidden itself stores: the window closing hides its pages too, and
    // after Cancel nothing may reach the settings any more.
    if (!event->spontaneous() && isHidden())
        StoreToSettings();
}
