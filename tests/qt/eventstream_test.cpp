// The seeded random event stream (eventstream.h) on the Qt window, offscreen. Qt holds the mouse
// for the widget a press of any button went to, until every button is up; of what that brings the
// window, the drawing area's handlers get what the designed capture rule gives them: everything
// while a left press on the drawing area holds the mouse, else what is over the drawing area.
#include "formfixture.h"

#include "eventstream.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>
#include <array>
#include <string>

namespace {

using namespace eventstream;

class EventStream : public FormTest, public Stream {
protected:
    EventStream() : Stream(state, drag)
    {
        caption_ = errorcaption(QCoreApplication::applicationFilePath().toStdString());
        for (Box b : formlayout::boxes)
            QObject::connect(box(b), &QLineEdit::textChanged, [this, b](const QString& text) {
                changes_.push_back({b, text.toStdString()});
            });
        for (int i = 0; i < 8; ++i)
            QObject::connect(buttons()[i], &QPushButton::clicked, [this, i] { clicked_ = i; });
    }

    std::array<QPushButton*, 8> buttons() const
    {
        return {form.Button1, form.Button2, form.Button3, form.Button4, form.Button5, form.Button6, form.Button7, form.Button8};
    }
    QLineEdit* box(Box b) const { return qobject_cast<QLineEdit*>(form.widget(formlayout::control(b))); }

    QWidget* grabber_ = nullptr;  // the widget that got the press, until every button is up
    QWidget* routed_ = nullptr;   // where route() sent the event
    bool presented_ = false;      // every event checks what the window shows
    long presentedchecks_ = 0;

    int windowwidth() const override { return form.width(); }
    int windowheight() const override { return form.height(); }
    const Canvas& surface() const override { return form.canvas(); }

    // To the widget holding the mouse since a press, else to the widget under the pointer, and
    // nowhere when outside the window; to the drawing area's handlers as the capture rule says.
    Target route(Mouse, Point p, PointerButton) override
    {
        QWidget* target = grabber_;
        if (!target) {
            if (!inwindow(p))
                return {};
            target = form.childAt(QPointF(p.x, p.y).toPoint());
            if (!target)
                target = &form;
        }
        routed_ = target;
        const bool area = target == &form && (capture_ || inarea(p));
        return {true, area, target, target->objectName().toStdString()};
    }

    static Qt::MouseButton qtbutton(PointerButton b)
    {
        return b == left ? Qt::LeftButton : b == right ? Qt::RightButton : b == middle ? Qt::MiddleButton : Qt::NoButton;
    }

    bool presscaptures(PointerButton button) const override { return button == left; }
    bool releaseendscapture(PointerButton button) const override { return button == left; }

    void deliver(Mouse type, Point p, PointerButton button, const Target&) override
    {
        static const QEvent::Type types[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                             QEvent::MouseButtonDblClick, QEvent::MouseMove};
        if (type == Mouse::press || type == Mouse::doubleclick)
            grabber_ = routed_;
        Qt::MouseButtons buttons;
        for (PointerButton b : {left, right, middle})
            if (held_ & b)
                buttons |= qtbutton(b);
        const QPointF global(p.x, p.y);
        const QPointF local = routed_ == &form ? global : routed_->mapFrom(&form, global);
        QMouseEvent e(types[int(type)], local, form.mapToGlobal(global), qtbutton(button), buttons, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
        QSpontaneKeyEvent::setSpontaneous(&e);
        QApplication::instance()->notify(routed_, &e);
        if (held_ == nobutton)
            grabber_ = nullptr;
    }

    void clickbutton(int index) override { QTest::mouseClick(buttons()[index], Qt::LeftButton); }
    void selectall(Box b) override { box(b)->selectAll(); }
    void sendkey(Box b, char key) override
    {
        if (key == '\b')
            QTest::keyClick(box(b), Qt::Key_Backspace);
        else
            QTest::keyClick(box(b), key);
    }
    std::string boxtext(Box b) const override { return box(b)->text().toStdString(); }
    void resizeto(Size size) override
    {
        form.resize(size.width, size.height);
        QCoreApplication::processEvents();
    }
    void settle() override { QCoreApplication::processEvents(); }  // repaints now and then, as the event loop would

    void checkplatform() override
    {
        if (presented_)
            checkpresented();
    }

    // After the repaints the event asked for, the window shows the whole picture: no partial
    // repaint left a pixel stale. Read from the backing store, which the offscreen platform grabs.
    void checkpresented()
    {
        QCoreApplication::processEvents();
        const Canvas& c = form.canvas();
        if (c.width() == 0 || c.height() == 0)
            return;
        const QImage shown = form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        if (shown.width() < c.width() || shown.height() < c.height())
            return fail("the window shows " + std::to_string(shown.width()) + "x" + std::to_string(shown.height()));
        for (int y = 0; y < c.height(); ++y) {
            const auto* row = reinterpret_cast<const Pixel*>(shown.constScanLine(y));
            const Pixel* picture = c.data() + static_cast<std::size_t>(y) * c.width();
            for (int x = 0; x < c.width(); ++x)
                if (row[x] != picture[x])
                    return fail("the window shows a stale pixel at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        }
        ++presentedchecks_;
    }

    std::size_t errorcount() const override { return errors.size(); }
    Reported error(std::size_t i) const override { return {errors[i].caption.toStdString(), errors[i].text.toStdString()}; }
};

} // namespace

TEST_F(EventStream, EveryEventKeepsTheStateTheSurfaceAndTheErrorsInBounds)
{
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_EQ(state.lastpoint, -1);  // the start-up reset ran
    runstream();
}

TEST_F(EventStream, EveryRepaintLeavesTheWindowShowingThePicture)
{
    presented_ = true;
    total_ = std::min(total_, 4000);
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    while (!done())
        action();
    EXPECT_GT(presentedchecks_, total_ / 4);
}
