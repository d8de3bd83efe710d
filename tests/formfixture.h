#pragma once

#include "qtwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpontaneKeyEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A shown window over its own curve state, driven by real mouse and keyboard events, with
// the error box replaced by a recorder.
class FormTest : public ::testing::Test {
protected:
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

    TColor pixel(int x, int y) const { return form.canvas().pixel(x, y); }
    bool onsurface(int x, int y) const { return x >= 0 && y >= 0 && x < form.canvas().width() && y < form.canvas().height(); }
    // Whether the colour is at (x, y) or one pixel from it: sampled curves wander by a pixel.
    bool near(int x, int y, TColor colour) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (onsurface(x + dx, y + dy) && pixel(x + dx, y + dy) == colour)
                    return true;
        return false;
    }

    std::vector<TPoint> points() const
    {
        return {state.points.begin(), state.points.begin() + state.lastpoint + 1};
    }

    // The marker's ring in the colour given, its inside white.
    ::testing::AssertionResult hasmarker(TPoint p, TColor colour) const
    {
        const int ring[][2] = {{-1, -2}, {0, -2}, {-2, -1}, {1, -1}, {-2, 0}, {1, 0}, {-1, 1}, {0, 1}};
        for (auto [dx, dy] : ring)
            if (onsurface(p.X + dx, p.Y + dy) && pixel(p.X + dx, p.Y + dy) != colour)
                return ::testing::AssertionFailure() << "ring pixel (" << p.X + dx << "," << p.Y + dy << ") is "
                                                     << std::hex << pixel(p.X + dx, p.Y + dy);
        for (int dy = -1; dy <= 0; ++dy)
            for (int dx = -1; dx <= 0; ++dx)
                if (onsurface(p.X + dx, p.Y + dy) && pixel(p.X + dx, p.Y + dy) != clWhite)
                    return ::testing::AssertionFailure() << "inside of the marker at " << p.X << "," << p.Y << " is not white";
        return ::testing::AssertionSuccess();
    }

    bool allwhite() const
    {
        for (int y = 0; y < form.canvas().height(); ++y)
            for (int x = 0; x < form.canvas().width(); ++x)
                if (pixel(x, y) != clWhite)
                    return false;
        return true;
    }

    CurveState state;
    DragTables drag;
    QtWindow form{state, drag};
    std::vector<Error> errors;
    Qt::MouseButtons held;
};

inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }
