#include "qtwindow.h"

#include <QApplication>

namespace {
// Created before the window and kept for the life of the process.
CurveState curve;
DragTables drag;
} // namespace

int main(int argc, char* argv[])
{
    // Where an X server is set, the program runs on it, as it is tested; Qt would otherwise take
    // a Wayland compositor first. Without one, or where the user chose a platform, Qt decides.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    QApplication application(argc, argv);
    // Ties the window to its desktop entry, and so to its icon, where the desktop asks (Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("uniform-bsplines"));
    QtWindow Form1(curve, drag);
    Form1.show();
    return application.exec();
}
