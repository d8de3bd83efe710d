#include "tform1.h"

#include <QApplication>

namespace {
// Created before the window and kept for the life of the process.
CurveState curve;
DragTables drag;
} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Ties the window to its desktop entry, and so to its icon, where the desktop asks (Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("uniform-bsplines"));
    TForm1 Form1(curve, drag);
    Form1.show();
    return application.exec();
}
