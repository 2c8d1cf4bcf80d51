/*
 * Opens a menu where a control's context menu is requested. A scroll area's viewport passed in is
 * replaced by its scroll area, which is the widget that receives the request.
 */
#include "platform/widgets/popup_menu.h"

#include "platform/widgets/error_sink.h"

#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QMenu>

namespace widgets {

namespace {

QAbstractScrollArea* scrollAreaOfViewport(QWidget* widget)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
    return area && area->viewport() == widget ? area : nullptr;
}

} // namespace

void attachPopupMenu(QWidget* control, QMenu* menu)
{
    if (QAbstractScrollArea* area = scrollAreaOfViewport(control))
        control = area;
    auto* area = qobject_cast<QAbstractScrollArea*>(control);
    // The scroll area reports the point in its viewport's coordinates, so mapping from the area
    // itself would shift the menu by the area's margins.
    QWidget* origin = area ? area->viewport() : control;
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connectGuarded(control, &QWidget::customContextMenuRequested, menu,
                   [origin, menu](const QPoint& at) { menu->popup(origin->mapToGlobal(at)); });
}

} // namespace widgets
