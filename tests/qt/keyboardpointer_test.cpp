#include "formfixture.h"
#include "keypointerbars.h"

#include <QAccessible>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// The window the keys drive, and a twin the mouse drives through the same steps: each key is
// the left button's press, move or release at the keyboard pointer, so both must draw the same
// pixels.
class KeyboardPointerTest : public FormTest {
public:  // the table's steps take the fixture as an argument
    KeyboardPointerTest()
    {
        twin.seterrorreporter([](const QString&, const QString&) {});
        twin.move(form.x() + 700, form.y());
        twin.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&twin));
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(form.windowHandle(), k, modifiers);
    }
    // Tab from the first focus through the panel's controls onto the drawing area.
    void tabtoarea()
    {
        form.Button1->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 20 && QApplication::focusWidget() != form.drawingarea; ++i)
            key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), form.drawingarea);
    }
    TPoint pointer() const
    {
        const std::optional<TPoint> at = const_cast<TestWindow&>(form).form().keypointer();
        EXPECT_TRUE(at.has_value());
        return at.value_or(TPoint{});
    }

    // The twin's mouse, as the fixture's drives the form.
    void twinmouse(QEvent::Type type, TPoint p, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, QPointF(p.X, p.Y), twin.mapToGlobal(QPointF(p.X, p.Y)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
        QSpontaneKeyEvent::setSpontaneous(&e);
        QApplication::instance()->notify(&twin, &e);
    }

    // One key on the form, and what a left button does at the pointer on the twin.
    void step(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const TPoint before = pointer();
        key(k, modifiers);
        const TPoint after = pointer();
        switch (k) {
        case Qt::Key_Return:
            if (held) {
                twinmouse(QEvent::MouseButtonRelease, after, Qt::NoButton);
                held = false;
            } else {
                twinmouse(QEvent::MouseButtonPress, after, Qt::LeftButton);
                twinmouse(QEvent::MouseButtonRelease, after, Qt::NoButton);
            }
            break;
        case Qt::Key_Space:
            twinmouse(held ? QEvent::MouseButtonRelease : QEvent::MouseButtonPress, after,
                      held ? Qt::NoButton : Qt::LeftButton);
            pressedat = after;
            held = !held;
            break;
        case Qt::Key_Escape:
            if (held) {
                twinmouse(QEvent::MouseMove, pressedat, Qt::LeftButton);
                twinmouse(QEvent::MouseButtonRelease, pressedat, Qt::NoButton);
                held = false;
            }
            break;
        default:
            if (!(after == before))
                twinmouse(QEvent::MouseMove, after, held ? Qt::LeftButton : Qt::NoButton);
        }
    }
    // The arrows that bring the pointer to p: Shift's tens, then ones.
    void pointto(TPoint p)
    {
        for (int guard = 0; guard < 400 && !(pointer() == p); ++guard) {
            const TPoint at = pointer();
            const int dx = p.X - at.X, dy = p.Y - at.Y;
            const bool horizontal = dx != 0;
            const int d = horizontal ? dx : dy;
            const Qt::Key k = horizontal ? (d > 0 ? Qt::Key_Right : Qt::Key_Left) : (d > 0 ? Qt::Key_Down : Qt::Key_Up);
            step(k, std::abs(d) >= 10 ? Qt::ShiftModifier : Qt::NoModifier);
        }
        ASSERT_EQ(pointer(), p);
    }

    ::testing::AssertionResult samepixels() const
    {
        const Canvas& a = form.canvas();
        const Canvas& b = twin.canvas();
        if (a.width() != b.width() || a.height() != b.height())
            return ::testing::AssertionFailure() << "sizes differ";
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << std::hex
                                                         << a.pixel(x, y) << " by the keys, " << b.pixel(x, y)
                                                         << " by the mouse";
        return ::testing::AssertionSuccess();
    }

    void placefive()
    {
        for (TPoint p : std::vector<TPoint>{{60, 60}, {300, 80}, {180, 300}, {400, 250}, {250, 380}}) {
            pointto(p);
            step(Qt::Key_Return);
        }
    }
    void commandboth(QPushButton* (TestWindow::*button))
    {
        push(form.*button);
        push(twin.*button);
        form.drawingarea->setFocus(Qt::TabFocusReason);
    }

    CurveState twinstate;
    DragTables twindrag;
    TestWindow twin{twinstate, twindrag};
    bool held = false;
    TPoint pressedat{};
};

TEST_F(KeyboardPointerTest, TabReachesTheAreaAfterThePanelsLastControlAndLeavesItForTheFirst)
{
    EXPECT_EQ(QApplication::focusWidget(), form.Button1);  // the first focus, as designed
    form.Button8->setFocus(Qt::TabFocusReason);            // the panel's last control
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.drawingarea);
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.Button1);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), form.drawingarea);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), form.Button8);
}

// Each sequence of keys, against the mouse's same steps on the twin.
TEST_F(KeyboardPointerTest, TheKeysDrawTheMousesPixels)
{
    struct Case {
        const char* name;
        void (*run)(KeyboardPointerTest&);
    };
    const Case cases[] = {
        {"five points placed with Return", [](KeyboardPointerTest& t) { t.placefive(); }},
        {"a point dragged with Space and the arrows over the curve",
         [](KeyboardPointerTest& t) {
             t.placefive();
             t.commandboth(&TestWindow::Button5);
             t.pointto({300, 80});
             t.step(Qt::Key_Space);
             t.pointto({320, 130});
             t.pointto({250, 200});
             t.pointto({0, 260});
             t.step(Qt::Key_Space);
         }},
        {"a drag let go with Return", [](KeyboardPointerTest& t) {
             t.placefive();
             t.pointto({180, 300});
             t.step(Qt::Key_Space);
             t.pointto({150, 330});
             t.step(Qt::Key_Return);
         }},
        {"a drag taken back with Escape", [](KeyboardPointerTest& t) {
             t.placefive();
             t.commandboth(&TestWindow::Button1);
             t.pointto({400, 250});
             t.step(Qt::Key_Space);
             t.pointto({420, 200});
             t.step(Qt::Key_Escape);
         }},
        {"Page Down, Page Up, Home and End onto the points, picked with Return", [](KeyboardPointerTest& t) {
             t.placefive();
             for (Qt::Key k : {Qt::Key_Home, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_End, Qt::Key_PageUp}) {
                 t.step(k);
                 t.step(Qt::Key_Return);
                 t.step(Qt::Key_Return);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        push(form.Button2);  // Clear all
        push(twin.Button2);
        held = false;
        tabtoarea();
        c.run(*this);
        EXPECT_TRUE(samepixels());
        EXPECT_EQ(points(), std::vector<TPoint>(twinstate.points.begin(), twinstate.points.begin() + twinstate.lastpoint + 1));
        EXPECT_TRUE(errors.empty());
    }
}

// The pointer shows on the screen while the area has the focus, over the picture and never in it.
TEST_F(KeyboardPointerTest, ThePointerIsDrawnOverThePictureOnlyWhileTheAreaHasTheFocus)
{
    const auto shown = [this] { return form.grab().toImage(); };
    tabtoarea();
    const TPoint at = pointer();
    const QImage focused = shown();
    for (const keypointershape::DeviceBar& b : keypointershape::devicebars(at, form.mapping())) {
        const QRgb expected = qRgb(b.color & 0xFF, (b.color >> 8) & 0xFF, (b.color >> 16) & 0xFF);
        // The core's pixels are the core's colour; the rim shows at its ends, past the core.
        const QPoint probe = b.color == clBlack ? QPoint((b.rect.left + b.rect.right) / 2, (b.rect.top + b.rect.bottom) / 2)
                                                : QPoint(b.rect.left, b.rect.top);
        EXPECT_EQ(focused.pixel(probe) & 0xFFFFFF, expected & 0xFFFFFF) << probe.x() << "," << probe.y();
    }
    for (int y = 0; y < form.canvas().height(); ++y)
        for (int x = 0; x < form.canvas().width(); ++x)
            ASSERT_EQ(form.canvas().pixel(x, y), clWhite) << "the picture itself stays white at " << x << "," << y;
    form.Button1->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage unfocused = shown();
    for (int y = 0; y < form.canvas().height(); ++y)
        for (int x = 0; x < form.canvas().width(); ++x)
            ASSERT_EQ(unfocused.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << "without the focus no pointer at " << x << "," << y;
}

// What a screen reader reads of the area through Qt's accessibility. The events that tell of each
// change reach only a platform with an accessibility bridge: atspi_test.sh counts them on AT-SPI.
TEST_F(KeyboardPointerTest, AScreenReaderReadsTheStateThePointsAndTheLastAnnouncement)
{
    tabtoarea();
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(form.drawingarea);
    ASSERT_NE(area, nullptr);
    placefive();
    EXPECT_EQ(area->text(QAccessible::Description).toStdString(), form.form().areadescription());
    const std::vector<std::string> items = form.form().pointitems();
    ASSERT_EQ(items.size(), 5u);
    ASSERT_EQ(area->childCount(), 6);  // the points, then the notification
    for (int i = 0; i < 5; ++i) {
        QAccessibleInterface* child = area->child(i);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->role(), QAccessible::ListItem);
        EXPECT_EQ(child->text(QAccessible::Name).toStdString(), items[static_cast<std::size_t>(i)]);
        EXPECT_EQ(child->parent()->object(), form.drawingarea);
        EXPECT_EQ(area->indexOfChild(child), i);
    }
    QAccessibleInterface* notification = area->child(5);
    ASSERT_NE(notification, nullptr);
    EXPECT_EQ(notification->role(), QAccessible::Notification);
    EXPECT_FALSE(notification->text(QAccessible::Name).isEmpty());

    // A point dragged: its item says its new place; the last point cleared: its item is gone.
    pointto({300, 80});
    step(Qt::Key_Space);
    pointto({310, 90});
    step(Qt::Key_Space);
    EXPECT_EQ(area->child(1)->text(QAccessible::Name).toStdString(), form.form().pointitems()[1]);
    push(form.Button4);  // Clear last point
    EXPECT_EQ(area->childCount(), 5);
}

} // namespace

namespace {

// A key held down: the system repeats its press. The arrows move again at each repeat; Return,
// Space and Escape act once, at the first press, as a held mouse button clicks once.
TEST_F(KeyboardPointerTest, AHeldKeyRepeatsOnlyThePointersMoves)
{
    tabtoarea();
    const auto repeated = [this](Qt::Key k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(), true);
        QSpontaneKeyEvent::setSpontaneous(&press);
        QApplication::instance()->notify(form.drawingarea, &press);
    };
    key(Qt::Key_Return);
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Return);  // two points: picking needs two
    ASSERT_EQ(points().size(), 2u);
    const TPoint at = pointer();
    repeated(Qt::Key_Right);
    repeated(Qt::Key_Right);
    EXPECT_EQ(pointer(), (TPoint{at.X + 2, at.Y}));
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape})
        repeated(k);
    EXPECT_EQ(points().size(), 2u) << "a repeated Return placed a point";
    EXPECT_TRUE(curve().adding) << "a repeated Space pressed";
    key(Qt::Key_Home);
    const TPoint first = points()[0];
    key(Qt::Key_Space);  // the first press picks the point...
    ASSERT_FALSE(curve().adding);
    repeated(Qt::Key_Space);
    key(Qt::Key_Right);  // ...and the arrows drag it while Space's repeats come
    EXPECT_EQ(points()[0], (TPoint{first.X + 1, first.Y}));
    key(Qt::Key_Space);
    EXPECT_TRUE(curve().adding);
}

} // namespace
