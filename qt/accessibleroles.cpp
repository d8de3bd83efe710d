/*
 * Registers a factory with Qt that picks the accessible interface for the window and the drawing
 * area by class name.
 */
#include "accessibleroles.h"

#include "areaaccessible.h"
#include "drawingarea.h"
#include "qtwindow.h"

#include <QAccessibleWidget>

#include <utility>

namespace {

QAccessibleInterface* roleinterface(const QString& classname, QObject* object)
{
    const std::pair<const QMetaObject*, QAccessible::Role> roles[] = {
        {&QtWindow::staticMetaObject, QAccessible::Window},
    };
    if (classname == QLatin1String(DrawingArea::staticMetaObject.className()))
        return new AreaAccessible(static_cast<DrawingArea*>(object));
    for (auto [type, role] : roles)
        if (classname == QLatin1String(type->className()))
            return new QAccessibleWidget(static_cast<QWidget*>(object), role);
    // Null leaves the object to Qt's other factories.
    return nullptr;
}

} // namespace

void installaccessibleroles()
{
    // The static's initializer runs once, so repeated calls install one factory.
    static const bool installed = (QAccessible::installFactory(roleinterface), true);
    (void)installed;
}
