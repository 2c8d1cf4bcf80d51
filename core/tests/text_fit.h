#pragma once
// Whether the texts of a window fit the widths it gives them: captions, check
// boxes, radio buttons and grid titles that would show cut are listed.

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>

inline QString WithoutMnemonics(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// "objectName: text" of every visible text of the window that does not fit.
inline QStringList CutTexts(const QWidget* window)
{
    QStringList cut;
    const auto report = [&cut](const QWidget* widget, const QString& text) {
        cut << widget->objectName() + QStringLiteral(": ") + text;
    };
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->isVisibleTo(window) && !label->wordWrap() && !label->text().isEmpty()
            && label->textFormat() != Qt::RichText && label->sizeHint().width() > label->width())
            report(label, label->text());
    }
    for (const QAbstractButton* box : window->findChildren<QAbstractButton*>()) {
        if ((qobject_cast<const QCheckBox*>(box) || qobject_cast<const QRadioButton*>(box))
            && box->isVisibleTo(window) && box->sizeHint().width() > box->width())
            report(box, box->text());
    }
    for (const QHeaderView* header : window->findChildren<QHeaderView*>()) {
        if (header->orientation() != Qt::Horizontal || !header->isVisibleTo(window) || !header->model())
            continue;
        const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int section = 0; section < header->count(); ++section) {
            const QString title = header->model()->headerData(section, Qt::Horizontal).toString();
            if (header->isSectionHidden(section) || title.isEmpty())
                continue;
            if (header->fontMetrics().horizontalAdvance(title) + margins > header->sectionSize(section))
                report(header->parentWidget(), title);
        }
    }
    return cut;
}
