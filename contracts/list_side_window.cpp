/*
 * Lays out the frame shared by the payroll-list side windows: two sunken, bold panels, the first
 * for the person's number and name, the second for their position. Each activation refreshes it.
 * The window's data is closed, the current person is read and shown, and the subclass's LoadData
 * runs only for a person who is not locked. Errors from reading the person or loading the data are
 * swallowed.
 */
#include "contracts/list_side_window.h"

#include "contracts/child_activation.h"
#include "contracts/f_Listy.h"
#include "core/wheel_rule.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

TListSideWindow::TListSideWindow(const char* formName, const QString& caption)
{
    setObjectName(QLatin1String(formName));
    setWindowTitle(caption);
    new TWheelRule(this); // ApplicationEvents1
    m_body = new QVBoxLayout(this);
    m_body->setContentsMargins(2, 2, 2, 2);
    // Each panel starts with a single space and is added to the layout in call order, so the name
    // panel sits above the position panel.
    auto panel = [this](const char* name) {
        auto* label = new QLabel(QStringLiteral(" "), this);
        label->setObjectName(QLatin1String(name));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setStyleSheet(QStringLiteral("font-weight: bold"));
        m_body->addWidget(label);
        return label;
    };
    paNazwisko = panel("paNazwisko");
    paStanowisko = panel("paStanowisko");
    // FormActivate runs again every time this child window is activated.
    OnChildActivated(this, [this] { FormActivate(); });
}

// Whatever cannot be read leaves the window with what it could load.
void TListSideWindow::FormActivate()
{
    // Closing first means a later failure leaves no data loaded for an earlier person.
    CloseData();
    std::optional<ListPerson> person;
    try {
        person = ListPerson::Current();
    } catch (const std::exception&) {
        return;
    }
    if (!person)
        return;
    paNazwisko->setText(QStringLiteral(" ") + person->NrEto + QStringLiteral(" - ") + person->Osoba);
    paStanowisko->setText(QStringLiteral(" ") + person->Stanowisko);
    // A locked person's name and position are still shown, but no data is loaded for them.
    if (person->locked)
        return;
    try {
        LoadData(*person);
    } catch (const std::exception&) {
        // The window shows what it could load.
    }
}
