#pragma once
// The main window as its user meets it: the work database and the unit are
// chosen in the tool bar's boxes beside their labels ("Baza", "Jednostka").
// The boxes are found whether the window is on screen or not.

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolBar>

namespace main_window_steps {

// The tool bar's box that follows the label with the text; nullptr when none does.
inline QComboBox* choiceBeside(QWidget* main, const QString& labelText)
{
    for (const QToolBar* bar : main->findChildren<QToolBar*>()) {
        bool labelPassed = false;
        for (QAction* item : bar->actions()) {
            QWidget* shown = bar->widgetForAction(item);
            if (auto* combo = qobject_cast<QComboBox*>(shown); combo && labelPassed)
                return combo;
            const auto* label = qobject_cast<QLabel*>(shown);
            labelPassed = label && label->text() == labelText;
        }
    }
    qWarning().noquote() << "no box beside" << labelText << "in the tool bar";
    return nullptr;
}

// The choices of the work database and of the unit (the main window as a
// pointer, a guarded pointer or an owner).
template <class Main>
QComboBox* databaseChoice(const Main& main)
{
    return choiceBeside(&*main, QStringLiteral("Baza"));
}
template <class Main>
QComboBox* unitChoice(const Main& main)
{
    return choiceBeside(&*main, QStringLiteral("Jednostka"));
}

} // namespace main_window_steps
