// A frame of a drag in the real window: a pick, then moves sent through Qt's input path, each
// timed from the event until the window's pixels are flushed and the window system has them
// (QGuiApplication::sync, a round trip on X). Beside it, interleaved, the yardstick: the same
// moves with the whole picture painted as the window painted it before it painted only what
// changed (an RGBX8888 image through QPainter::drawImage). One scale per process: QT_SCALE_FACTOR.
#include "benchcurve.h"
#include "qtwindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

class BenchWindow : public QtWindow {
public:
    using QtWindow::QtWindow;
    bool yardstick = false;
    double painted = 0;  // device-independent pixels painted since the last reset

protected:
    void paintEvent(QPaintEvent* e) override
    {
        for (const QRect& r : e->region())
            painted += double(r.width()) * r.height();
        if (!yardstick)
            return QtWindow::paintEvent(e);
        const Canvas& c = canvas();
        if (c.width() == 0 || c.height() == 0)
            return;
        const QImage image(reinterpret_cast<const uchar*>(c.data()), c.width(), c.height(),
                           c.width() * int(sizeof(Pixel)), QImage::Format_RGBX8888);
        QPainter painter(this);
        painter.drawImage(0, 0, image);
    }
};

// At the picture pixel's top left device pixel, whose logical position the window system gives.
void mouse(QtWindow& w, QEvent::Type type, QPoint picture, Qt::MouseButtons held)
{
    const qreal k = w.mapping().scale(), ratio = w.mapping().ratio();
    const QPointF p(picture.x() * k / ratio, picture.y() * k / ratio);
    QMouseEvent e(type, p, w.mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                  Qt::NoModifier, QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(&w, &e);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Result {
    double ms, yardstickms, changed, painted, picturearea, area;
};

Result measure(int width, int height, int count, int order, int moves)
{
    CurveState state;
    DragTables drag;
    BenchWindow w(state, drag);
    w.resize(width, height);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        std::fprintf(stderr, "window not exposed\n");
    w.activateWindow();
    QTest::qWait(50);
    const int areawidth = width - formlayout::panelwidth;
    // The benchmark curve, spread over the drawing area's picture pixels.
    const int picturewidth = w.canvas().width(), pictureheight = w.canvas().height();
    state.lastpoint = -1;
    for (TPoint p : benchpoints(count))
        appendpoint(state, p.X * picturewidth / 465, p.Y * pictureheight / 435);
    state.order = order;
    const TPoint picked = state.points[count / 2];
    mouse(w, QEvent::MouseButtonPress, {picked.X, picked.Y}, Qt::LeftButton);
    QCoreApplication::processEvents();
    std::vector<double> ours, theirs, changed, painted;
    auto move = [&](int i, bool yard) {
        w.yardstick = yard;
        w.painted = 0;
        const QPoint to(picked.X + 3 + i % 17, picked.Y + 2 + i % 13);
        const auto start = std::chrono::steady_clock::now();
        mouse(w, QEvent::MouseMove, to, Qt::LeftButton);
        if (yard)
            w.repaint();
        else
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QGuiApplication::sync();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    // The first moves set up the drag's tables.
    for (int i = 0; i < 2 * moves + 2; ++i)
        if (const bool yard = i % 2 == 1, timed = i >= 2; timed)
            (yard ? theirs : ours).push_back(move(i, yard));
        else
            move(i, yard);
    // The same moves again for what they change and paint, untimed: comparing the pictures
    // would leave the caches cold for the next move.
    std::vector<Pixel> before;
    for (int i = 2; i < 2 * moves + 2; i += 2) {
        move(i - 1, false);
        const Canvas& c = w.canvas();
        before.assign(c.data(), c.data() + std::size_t(c.width()) * c.height());
        move(i, false);
        painted.push_back(w.painted);
        double n = 0;
        for (std::size_t p = 0; p < before.size(); ++p)
            n += before[p] != c.data()[p];
        changed.push_back(n);
    }
    mouse(w, QEvent::MouseButtonRelease, {picked.X, picked.Y}, Qt::NoButton);
    return {median(ours),    median(theirs), median(changed), median(painted), double(picturewidth) * pictureheight,
            double(areawidth) * height};
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int moves = argc > 1 ? std::atoi(argv[1]) : 15;
    const QByteArray scale = qgetenv("QT_SCALE_FACTOR").isEmpty() ? QByteArray("1") : qgetenv("QT_SCALE_FACTOR");
    const QString platform = QGuiApplication::platformName();
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{592, 435}, {1920, 1080}, {3840, 2160}};
    const int curves[][2] = {{10, 4}, {201, 4}, {201, 50}};
    // One size and curve only, for profiling: frame_bench MOVES 3840x2160 201/4
    const char* onlysize = argc > 2 ? argv[2] : nullptr;
    const char* onlycurve = argc > 3 ? argv[3] : nullptr;
    for (const Size& s : sizes)
        for (const auto& c : curves) {
            if ((onlysize && QString(onlysize) != QString("%1x%2").arg(s.width).arg(s.height)) ||
                (onlycurve && QString(onlycurve) != QString("%1/%2").arg(c[0]).arg(c[1])))
                continue;
            const Result r = measure(s.width, s.height, c[0], c[1], moves);
            std::printf("%-9s %4s %4dx%-4d %3d/%-3d | %8.3f %9.3f %6.3f | %9.0f %6.3f%% %9.0f %6.2f%%\n",
                        platform.toLatin1().constData(), scale.constData(), s.width, s.height, c[0], c[1], r.ms,
                        r.yardstickms, r.ms / r.yardstickms, r.changed, 100 * r.changed / r.picturearea, r.painted,
                        100 * r.painted / r.area);
            std::fflush(stdout);
        }
}
