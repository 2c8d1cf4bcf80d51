/*
 * Installs, once per application, an event filter that gives each Qt file dialog, when it is
 * shown, a proxy model. The proxy writes the modification-date column as text in the default
 * QLocale's short format. Every other cell and role passes through unchanged.
 */
#include "platform/widgets/file_dialog_dates.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QIdentityProxyModel>
#include <QtCore/QLocale>
#include <QtGui/QFileSystemModel>
#include <QtWidgets/QFileDialog>

namespace widgets {
namespace {

// The modification-date column of QFileSystemModel: name, size, type, then date modified.
constexpr int ModifiedColumn = 3;

class ProgramLocaleDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Only a file system model source is rewritten; any other source model passes through.
        if (files && role == Qt::DisplayRole && index.column() == ModifiedColumn)
            return QLocale().toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

class FileDialogWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* dialog = qobject_cast<QFileDialog*>(watched);
            // A dialog that already has a proxy keeps it, so a dialog shown again does not get a
            // second proxy.
            if (dialog && !dialog->proxyModel())
                dialog->setProxyModel(new ProgramLocaleDates(dialog));
        }
        // Returns false so the Show event still reaches the dialog.
        return false;
    }
};

} // namespace

void ShowFileDatesInProgramLocale(QCoreApplication& app)
{
    const QString name = QStringLiteral("fileDatesInProgramLocale");
    // The named child marks a filter already installed, so a second call adds no second one.
    if (app.findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* watch = new FileDialogWatch(&app);
    watch->setObjectName(name);
    app.installEventFilter(watch);
}

} // namespace widgets
