#include "drawingarea.h"

#include "formlayout.h"

DrawingArea::DrawingArea(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("drawingarea"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QString::fromLatin1(formlayout::areaname));
    setAccessibleDescription(QString::fromLatin1(formlayout::areadescription));
}
