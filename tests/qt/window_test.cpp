#include "formfixture.h"

#include <QApplication>
#include <QFrame>
#include <QHelpEvent>
#include <QIcon>
#include <QLabel>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

using WindowTest = FormTest;

} // namespace

TEST_F(WindowTest, Layout)
{
    EXPECT_EQ(form.windowTitle(), "Uniform B-splines");
    EXPECT_EQ(form.size(), QSize(592, 435));
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(202, 89));
    EXPECT_EQ(form.Panel1->geometry(), QRect(465, 0, 127, 435));
    EXPECT_EQ(form.Panel1->lineWidth(), 3);
    EXPECT_EQ(form.Panel1->frameShadow(), QFrame::Sunken);
    EXPECT_TRUE(form.Label1->wordWrap());
    EXPECT_EQ(form.font().pointSize(), 8);

    struct Control {
        QWidget* widget;
        QRect geometry;
        QString text;
        QString hint;
    };
    const std::vector<Control> controls = {
        {form.Label1, {8, 144, 66, form.Label1->heightForWidth(66)}, "Grau of the b-spline curve", ""},
        {form.Button1, {14, 24, 100, 25}, "Control polygon", "Plots the control polygon"},
        {form.Button2, {16, 392, 97, 25}, "Clear all", "Deletes all the control points"},
        {form.Button3, {14, 48, 100, 25}, "Close polygon", "Adds a final control point equal to the first one"},
        {form.Button4, {14, 72, 100, 25}, "Clear last point", "Deletes last control point"},
        {form.Editorder, {88, 144, 33, 21}, "3", ""},
        {form.Button5, {16, 192, 97, 33}, "Draw B-spline", ""},
        {form.Button6, {14, 96, 100, 25}, "Clear first point", ""},
        {form.Button7, {8, 248, 65, 25}, "Clear point", ""},
        {form.editpoint, {80, 248, 33, 21}, "0", ""},
        {form.Button8, {16, 280, 89, 25}, "Undo clear point", ""},
    };
    for (const Control& c : controls) {
        const QString name = c.widget->objectName();
        EXPECT_EQ(c.widget->parentWidget(), form.Panel1) << name.toStdString();
        EXPECT_EQ(c.widget->geometry(), c.geometry) << name.toStdString();
        EXPECT_EQ(c.widget->property("text").toString(), c.text) << name.toStdString();
        EXPECT_EQ(c.widget->toolTip(), c.hint) << name.toStdString();
    }
}

// The icon the window shows where no desktop entry gives it one: every size installed.
TEST_F(WindowTest, TheWindowHasItsIconAtEveryInstalledSize)
{
    const QIcon icon = form.windowIcon();
    QList<QSize> expected;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        expected.append({size, size});
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, expected);
    // Each the picture of red and blue spans on white, not an empty or a broken image.
    for (QSize size : expected) {
        const QImage image = icon.pixmap(size).toImage();
        ASSERT_EQ(image.size(), size);
        int red = 0, blue = 0, white = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 90 && c.blue() < 90;
                blue += c.blue() > 200 && c.red() < 90 && c.green() < 90;
                white += c.red() == 255 && c.green() == 255 && c.blue() == 255;
            }
        EXPECT_GT(red, 0) << size.width();
        EXPECT_GT(blue, 0) << size.width();
        EXPECT_GT(white, size.width() * size.height() / 4) << size.width();
    }
}

// The drawing area is the stop after the panel's last control.
TEST_F(WindowTest, StartsEmptyWithFocusOnTheFirstButtonAndTabsInOrder)
{
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(state.lastpoint, -1);
    EXPECT_EQ(state.order, 4);
    EXPECT_TRUE(allwhite());
    EXPECT_EQ(QApplication::focusWidget(), form.Button1);

    const std::vector<QWidget*> taborder = {form.Button2, form.Button3, form.Button4, form.Editorder, form.Button5,
                                            form.Button6, form.Button7, form.editpoint, form.Button8,
                                            form.drawingarea, form.Button1};
    for (QWidget* next : taborder) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(WindowTest, HoveringShowsTheHintsOfTheFirstFourButtonsOnly)
{
    // Those without a hint first: a shown hint may linger while it fades.
    for (QPushButton* b : {form.Button5, form.Button8, form.Button1, form.Button2, form.Button3, form.Button4}) {
        QToolTip::hideText();
        QHelpEvent hover(QEvent::ToolTip, b->rect().center(), b->mapToGlobal(b->rect().center()));
        QApplication::sendEvent(b, &hover);
        EXPECT_EQ(QToolTip::isVisible(), !b->toolTip().isEmpty()) << b->objectName().toStdString();
        if (!b->toolTip().isEmpty()) {
            EXPECT_EQ(QToolTip::text(), b->toolTip());
        }
    }
    QToolTip::hideText();
}

// A right press holds nothing, though Qt brings the window the moves and the release outside:
// they do not reach the editor, and the point stays picked, following the mouse back in.
TEST_F(WindowTest, APointPickedWithTheRightButtonStaysPickedWhenReleasedOutsideTheWindow)
{
    clickall({{50, 50}, {150, 50}, {150, 150}, {50, 150}});
    press(150, 150, Qt::RightButton);
    move(200, 170);
    move(-20, 500);
    release(-20, 500, Qt::RightButton);
    EXPECT_FALSE(state.adding);
    EXPECT_EQ(state.points[2], (TPoint{200, 170}));
    move(100, 100);  // no button held, the point picked: it follows the mouse
    EXPECT_EQ(state.points[2], (TPoint{100, 100}));
    click(100, 100);  // and is dropped by the next release
    EXPECT_TRUE(state.adding);
    EXPECT_EQ(state.lastpoint, 3);
}

// Positions come as floating point; no pointing device goes beyond 16 bits, but a synthetic
// event may, and every position must reach the handlers as a pixel of the 32-bit range.
TEST_F(WindowTest, PositionsReachTheHandlersRoundedAndHeldToThe32BitRange)
{
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max(), min = std::numeric_limits<std::int32_t>::min();
    const struct {
        QPointF position;
        TPoint point;
    } cases[] = {
        {{10.4, -10.6}, {10, -11}},
        {{10.5, -10.5}, {11, -11}},
        {{2147483647.0, -2147483648.0}, {max, min}},
        {{2147483647.6, -2147483648.6}, {max, min}},
        {{2147483648.0, -2147483649.0}, {max, min}},
        {{1e12, -1e12}, {max, min}},
        {{-4294967296.0, 4294967296.0}, {min, max}},
    };
    for (const auto& c : cases) {
        push(form.Button2);
        press(30, 40);  // a left press on the drawing area: its release reaches the editor wherever it is
        mouse(QEvent::MouseButtonRelease, c.position, Qt::LeftButton);
        EXPECT_EQ(points(), std::vector<TPoint>{c.point}) << c.position.x() << ", " << c.position.y();
    }
    clickall({{50, 50}, {150, 50}, {150, 150}});
    press(150, 50);  // a left press: its moves reach the editor wherever they are
    mouse(QEvent::MouseMove, QPointF(3e9, -3e9), Qt::NoButton);
    EXPECT_EQ(state.points[2], (TPoint{max, min}));
    mouse(QEvent::MouseMove, QPointF(-3e9, 3e9), Qt::NoButton);
    EXPECT_EQ(state.points[2], (TPoint{min, max}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(WindowTest, TheSecondPressOfADoubleClickIsAnOrdinaryPress)
{
    click(60, 70);
    mouse(QEvent::MouseButtonDblClick, 200, 70, Qt::LeftButton);
    release(200, 70);
    EXPECT_EQ(points(), (std::vector<TPoint>{{60, 70}, {200, 70}}));
    click(60, 70);
    mouse(QEvent::MouseButtonDblClick, 60, 70, Qt::LeftButton);  // picks point 0
    EXPECT_FALSE(state.adding);
    EXPECT_TRUE(hasmarker({60, 70}, clRed));
}

TEST_F(WindowTest, ClicksOnThePanelPlaceNothing)
{
    QTest::mouseClick(form.Panel1, Qt::LeftButton, {}, {60, 330});
    QTest::mouseClick(form.Label1, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(state.lastpoint, -1);
}

TEST_F(WindowTest, DegreeBoxRewritesAClampedDegreeAndRunsAgainNested)
{
    clickall({{10, 10}, {50, 10}, {90, 10}, {130, 10}, {170, 10}});
    QSignalSpy changes(form.Editorder, &QLineEdit::textChanged);
    type(form.Editorder, "9");
    EXPECT_EQ(form.Editorder->text(), "4");
    EXPECT_EQ(state.order, 5);
    EXPECT_EQ(changes.count(), 2);  // typed "9", then the nested write of "4"

    type(form.Editorder, "2");
    EXPECT_EQ(state.order, 3);
    EXPECT_EQ(form.Editorder->text(), "2");
    type(form.Editorder, "-1");  // "-" fails first, then "-1" clamps to order 1
    EXPECT_EQ(state.order, 1);
    EXPECT_EQ(form.Editorder->text(), "0");
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(WindowTest, RepaintsComeFromTheDrawing)
{
    clickall({{20, 20}, {400, 300}});
    push(form.Button1);
    const QImage shown = form.grab().toImage();
    EXPECT_EQ(shown.pixelColor(210, 160), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(20, 18), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(300, 50), QColor(Qt::white));
}

TEST_F(WindowTest, WideningAddsWhiteAndTheStripUnderThePanelComesBackWhite)
{
    clickall({{20, 20}, {460, 20}});
    push(form.Button1);
    form.resize(700, 435);
    EXPECT_EQ(form.Panel1->geometry(), QRect(573, 0, 127, 435));
    EXPECT_EQ(form.canvas().width(), 573);
    EXPECT_EQ(pixel(300, 20), clBlue);
    EXPECT_EQ(pixel(500, 20), clWhite);
    form.resize(400, 435);
    form.resize(592, 435);
    EXPECT_EQ(pixel(200, 20), clBlue);
    EXPECT_EQ(pixel(300, 20), clWhite);
}

TEST_F(WindowTest, NothingIsDrawnOnThePanel)
{
    clickall({{10, 10}, {10, 400}});
    press(300, 200);
    release(520, 200);  // appended under the panel
    push(form.Button1);
    EXPECT_EQ(state.points[2], (TPoint{520, 200}));
    const QImage shown = form.grab().toImage();
    for (int x = 466; x < 592; ++x)
        EXPECT_NE(shown.pixelColor(x, 200), QColor(Qt::blue)) << x;
}

// The panel stands out from the white drawing area in the colour the desktop's controls stand on.
TEST_F(WindowTest, ThePanelHasTheDesktopsPanelColourBetweenItsControls)
{
    const QColor face = QApplication::palette().color(QPalette::Window);
    ASSERT_NE(face, QColor(Qt::white));  // else the test could not tell them apart
    const QImage shown = form.grab().toImage();
    // Below the buttons, right of the degree box, between "Undo clear point" and "Clear all".
    for (QPoint p : {QPoint(60, 10), QPoint(122, 180), QPoint(60, 340), QPoint(60, 425)}) {
        const QPoint at = form.Panel1->mapTo(&form, p);
        EXPECT_EQ(shown.pixelColor(at).name(), face.name()) << p.x() << "," << p.y();
    }
    EXPECT_EQ(shown.pixelColor(300, 200), QColor(Qt::white));
}

// Designed 26 pixels high, the label cut the last line of its wrapped text.
TEST_F(WindowTest, TheDegreeLabelShowsItsWholeText)
{
    QLabel* label = form.Label1;
    const QFontMetrics metrics(label->font());
    const QRect text = metrics.boundingRect(QRect(0, 0, 66, 1000), Qt::TextWordWrap, label->text());
    ASSERT_GT(text.height(), metrics.lineSpacing());  // wrapped: the case that was cut
    EXPECT_GE(label->height(), text.height());
    EXPECT_LE(label->geometry().bottom(), form.Button5->geometry().top() - 1);

    // Ink in the rows of the last line, inside the label.
    const QImage shown = label->grab().toImage();
    const QColor ground = label->palette().color(QPalette::Window);
    int ink = 0;
    for (int y = text.height() - metrics.height(); y < std::min(text.height(), shown.height()); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ink += shown.pixelColor(x, y) != ground;
    EXPECT_GT(ink, 10);
}

// A caption wider than its button is cut at both ends ("Undo clear point" in the desktop's
// usual sans): the designed sizes need a font of about MS Sans Serif's widths.
TEST_F(WindowTest, EveryCaptionFitsItsDesignedButton)
{
    for (QPushButton* b : form.Panel1->findChildren<QPushButton*>()) {
        QStyleOptionButton option;
        option.initFrom(b);
        if (b->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;  // room for the default frame
        const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), room.width())
            << b->objectName().toStdString() << " in " << b->font().family().toStdString();
    }
}

// Without a window manager the window may never be activated: the reset still comes first.
TEST(WindowStart, ResetRunsOnceBeforeTheFirstInputEvenWithoutActivation)
{
    CurveState state;  // as created: lastpoint 0, order 0
    DragTables drag;
    QtWindow form(state, drag);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(30, 40), form.mapToGlobal(QPointF(30, 40)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &e);
    }
    EXPECT_EQ(state.lastpoint, 0);
    EXPECT_EQ(state.points[0], (TPoint{30, 40}));
    EXPECT_EQ(state.order, 4);

    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&form, &activate);
    EXPECT_EQ(state.lastpoint, 0);
}

// The drawing area keeps what lay inside it at every size on the way and is white elsewhere,
// also when the window was too narrow or too low to have a drawing area at all.
TEST_F(WindowTest, ResizingThroughNoDrawingAreaKeepsWhatEverySizeShared)
{
    const std::vector<std::vector<QSize>> paths = {
        {{100, 100}, {592, 435}},
        {{127, 435}, {700, 500}},
        {{300, 200}, {128, 435}, {592, 435}},
        {{592, 1}, {592, 435}},
        {{0, 0}, {800, 600}},
        {{400, 300}, {592, 435}},
    };
    for (const std::vector<QSize>& path : paths) {
        form.resize(592, 435);
        push(form.Button2);
        clickall({{20, 20}, {460, 20}, {460, 430}, {20, 430}});
        push(form.Button3);
        const Canvas before = form.canvas();
        QRect kept = {0, 0, before.width(), before.height()};
        std::string name;
        for (QSize size : path) {
            form.resize(size);
            name += std::to_string(form.width()) + "x" + std::to_string(form.height()) + " ";
            ASSERT_EQ(form.canvas().width(), std::max(form.width() - formlayout::panelwidth, 0)) << name;
            ASSERT_EQ(form.canvas().height(), form.height()) << name;
            kept &= QRect(0, 0, form.canvas().width(), form.canvas().height());
            form.repaint();  // paints from whatever the surface holds, nothing included
        }
        for (int y = 0; y < form.canvas().height(); ++y)
            for (int x = 0; x < form.canvas().width(); ++x)
                ASSERT_EQ(pixel(x, y), kept.contains(x, y) ? before.pixel(x, y) : clWhite) << name << x << "," << y;
        click(30, 40);  // and the area takes drawing again
        EXPECT_TRUE(hasmarker({30, 40}, clBlack)) << name;
    }
    EXPECT_TRUE(errors.empty());
}

// A right press holds nothing, so an error in its drag has no capture to end: the point stays
// picked until the release.
TEST_F(WindowTest, TooFewPointsWithAnotherButtonKeepThePickUntilTheRelease)
{
    clickall({{50, 50}, {150, 150}});
    press(150, 150, Qt::RightButton);
    move(170, 140);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(state.adding);
    release(170, 140, Qt::RightButton);
    EXPECT_TRUE(state.adding);
    EXPECT_EQ(state.lastpoint, 1);
}

TEST_F(WindowTest, DraggingOutsideTheDrawingAreaDrawsNothingOnThePanel)
{
    clickall({{40, 300}, {120, 60}, {260, 320}, {380, 80}});
    const QImage panel = form.grab(form.Panel1->geometry()).toImage();
    press(380, 80);
    move(-30, -40);
    EXPECT_EQ(state.points[3], (TPoint{-30, -40}));
    move(700, 200);  // under the panel and past the window's edge
    EXPECT_EQ(state.points[3], (TPoint{700, 200}));
    EXPECT_EQ(form.grab(form.Panel1->geometry()).toImage(), panel);
    release(700, 200);
    EXPECT_EQ(state.lastpoint, 3);
    EXPECT_TRUE(errors.empty());
}
