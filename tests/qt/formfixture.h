#pragma once

#include "formchecks.h"
#include "qtwindow.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpontaneKeyEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

// The window with its controls by the names of the window's table, as the behaviour's tests and
// the fake platform's window call them; each looked up from the table.
class TestWindow : public QtWindow {
public:
    using QtWindow::QtWindow;

    template <class Widget>
    Widget* named(std::string_view name) const
    {
        auto* widget = qobject_cast<Widget*>(control(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QFrame* Panel1 = panel();
    QLabel* Label1 = named<QLabel>("Label1");
    QPushButton* Button1 = named<QPushButton>("Button1");
    QPushButton* Button2 = named<QPushButton>("Button2");
    QPushButton* Button3 = named<QPushButton>("Button3");
    QPushButton* Button4 = named<QPushButton>("Button4");
    QPushButton* Button5 = named<QPushButton>("Button5");
    QPushButton* Button6 = named<QPushButton>("Button6");
    QPushButton* Button7 = named<QPushButton>("Button7");
    QPushButton* Button8 = named<QPushButton>("Button8");
    QLineEdit* Editorder = named<QLineEdit>("Editorder");
    QLineEdit* editpoint = named<QLineEdit>("editpoint");
    QWidget* drawingarea = areawidget();
};

// A shown window over its own curve state, driven by real mouse and keyboard events, with
// the error box replaced by a recorder. The tests of the behaviour alone run on this fixture and
// on the fake platform's, which has the same names.
class FormTest : public FormChecks {
protected:
    using Window = TestWindow;
    using Button = QPushButton*;
    static constexpr Qt::MouseButton leftbutton = Qt::LeftButton;
    static constexpr Qt::MouseButton rightbutton = Qt::RightButton;
    static constexpr Qt::MouseButton middlebutton = Qt::MiddleButton;
    // The error box's caption: the test executable's name.
    static constexpr const char* caption = "window_tests";

    struct Error {
        QString caption;
        QString text;
    };

    FormTest()
    {
        form.seterrorreporter([this](const QString& caption, const QString& text) { errors.push_back({caption, text}); });
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    void click(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        press(x, y, button);
        release(x, y, button);
    }
    void press(int x, int y, Qt::MouseButton button = Qt::LeftButton) { mouse(QEvent::MouseButtonPress, x, y, button); }
    void release(int x, int y, Qt::MouseButton button = Qt::LeftButton) { mouse(QEvent::MouseButtonRelease, x, y, button); }
    void move(int x, int y) { mouse(QEvent::MouseMove, x, y, Qt::NoButton); }

    // A spontaneous event through the application, as QTest sends one, but taking any point:
    // QTest reads (0, 0) as "the widget's centre".
    void mouse(QEvent::Type type, int x, int y, Qt::MouseButton button) { mouse(type, QPointF(x, y), button); }
    void mouse(QEvent::Type type, QPointF p, Qt::MouseButton button)
    {
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            held |= button;
        if (type == QEvent::MouseButtonRelease)
            held &= ~Qt::MouseButtons(button);
        QMouseEvent e(type, p, form.mapToGlobal(p), button, held, Qt::NoModifier, QPointingDevice::primaryPointingDevice());
        QSpontaneKeyEvent::setSpontaneous(&e);
        QApplication::instance()->notify(&form, &e);
    }
    void push(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Replaces the box's text by typing, one key at a time.
    void type(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    void clickall(const std::vector<TPoint>& points)
    {
        for (TPoint p : points)
            click(p.X, p.Y);
    }


    const Canvas& picture() const override { return form.canvas(); }
    const CurveState& curve() const override { return state; }

    CurveState state;
    DragTables drag;
    TestWindow form{state, drag};
    std::vector<Error> errors;
    Qt::MouseButtons held;
};
