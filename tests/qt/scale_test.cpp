// The window at the device pixel ratio it runs at (QT_SCALE_FACTOR; window_tests_scale* run these
// at 1.25, 1.5 and 1.75): each picture pixel shows as a block of k x k device pixels, k the whole
// part of the ratio, so that a line one pixel wide is evenly thick; a click lands on the picture
// pixel drawn under it; and the drawing area holds the whole blocks it has room for.
#include "formfixture.h"
#include "windowgeometry.h"

#include <cmath>
#include <vector>

namespace {

class ScaleTest : public FormTest {
protected:
    qreal ratio() const { return form.devicePixelRatioF(); }
    int k() const { return std::max(1, int(std::floor(ratio()))); }
    // The drawing area's device pixels, as Qt rounds the widget's size.
    QSize areadevice() const { return {qRound(form.drawingarea->width() * ratio()), qRound(form.height() * ratio())}; }

    // The window's pixels, one per device pixel, as Qt renders the widget at its ratio (the
    // offscreen platform's screen grabs only a logical size of the backing store).
    QImage shown() { return form.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // A real click at a device pixel: the window system gives its position over the ratio.
    void clickdevice(int x, int y)
    {
        const QPointF p(x / ratio(), y / ratio());
        mouse(QEvent::MouseButtonPress, p, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton);
    }
};

} // namespace

// The picture of the window's geometry, as the Windows window and the page take it for the same
// client size; the panel's widget starts on or past the area's device edge, so no picture pixel
// lies under it.
TEST_F(ScaleTest, TheDrawingAreaHoldsTheWholeBlocksItHasRoomFor)
{
    std::vector<QSize> sizes = {QSize(592, 435), QSize(128, 7), QSize(126, 30), QSize(592, 435)};
    for (int width = 300; width < 340; ++width)
        sizes.emplace_back(width, 211 + width % 7);
    for (QSize size : sizes) {
        form.resize(size);
        QApplication::processEvents();
        const PixelMapping m(ratio());
        const WindowGeometry g = windowgeometry(m.device(form.width()), m.device(form.height()), m);
        EXPECT_EQ(form.canvas().width(), g.picturewidth) << size.width() << "x" << size.height();
        EXPECT_EQ(form.canvas().height(), g.pictureheight) << size.width() << "x" << size.height();
        EXPECT_GE(areadevice().width(), g.area.right) << size.width() << "x" << size.height();
        EXPECT_LE(areadevice().width(), g.area.right + k()) << size.width() << "x" << size.height();
    }
}

TEST_F(ScaleTest, EveryPicturePixelShowsAsAWholeBlockAndALineIsEvenlyThick)
{
    const int k = this->k();
    for (QPoint p : {QPoint(20, 30), QPoint(400, 30), QPoint(400, 300), QPoint(37, 411)})
        clickdevice(p.x() * k, p.y() * k);
    push(form.Button1);  // the control polygon, its first side along row 30
    const QImage image = shown();
    const Canvas& picture = form.canvas();
    ASSERT_GE(image.width(), areadevice().width());
    ASSERT_GE(image.height(), areadevice().height());
    for (int y = 0; y < areadevice().height(); ++y) {
        const auto* row = reinterpret_cast<const Pixel*>(image.constScanLine(y));
        for (int x = 0; x < areadevice().width(); ++x) {
            const bool inside = x / k < picture.width() && y / k < picture.height();
            ASSERT_EQ(row[x], inside ? picture.data()[std::size_t(y / k) * picture.width() + x / k] : topixel(clWhite))
                << "ratio " << ratio() << ", device pixel " << x << "," << y;
        }
    }
    // The polygon's first side, one picture pixel thick: k device rows in every column of it.
    for (int x = 30 * k; x < 390 * k; ++x) {
        int thick = 0;
        for (int y = 20 * k; y < 40 * k; ++y)
            thick += image.pixel(x, y) == 0xFF0000FFu;
        ASSERT_EQ(thick, k) << "ratio " << ratio() << ", column " << x;
    }
}

TEST_F(ScaleTest, AClickLandsOnThePicturePixelDrawnUnderIt)
{
    const QSize area = areadevice();
    const QPoint clicks[] = {{0, 0}, {1, 1}, {2, 3}, {97, 45}, {301, 202}, {area.width() - 1, area.height() - 1},
                             {area.width() / 2 + 1, area.height() / 3}};
    for (QPoint d : clicks) {
        push(form.Button2);
        clickdevice(d.x(), d.y());
        EXPECT_EQ(points(), std::vector<TPoint>{(TPoint{d.x() / k(), d.y() / k()})})
            << "ratio " << ratio() << ", device pixel " << d.x() << "," << d.y();
    }
    EXPECT_TRUE(errors.empty());
}
