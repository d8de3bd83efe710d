#include "tform1.h"

#include "accessibleroles.h"
#include "drawingarea.h"
#include "errortext.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>

namespace {

// MS Sans Serif as designed or, where it is missing, a sans of about its widths, so that every
// caption fits its designed button; the desktop's font only when none of them is there.
QFont formfont()
{
    const QStringList installed = QFontDatabase::families();
    for (const char* family : {"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Liberation Sans"})
        if (installed.contains(QLatin1String(family)))
            return QFont(QLatin1String(family), 8);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    return font;
}

// The colours of the desktop's controls, the style's unless the desktop sets its own. Every role
// is set on its own: a palette set on a child takes only the roles it resolves, and the rest,
// the panel's face among them, would come from the form's white.
QPalette panelpalette()
{
    const QPalette desktop = QApplication::palette();
    QPalette panel;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            if (r != QPalette::NoRole)
                panel.setBrush(g, r, desktop.brush(g, r));
        }
    return panel;
}

// The program's icon at every size the desktop's theme holds it, embedded in the executable.
QIcon windowicon()
{
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons"));
    for (const QString& size : sizes.entryList())
        icon.addFile(sizes.filePath(size + QStringLiteral("/apps/uniform-bsplines.png")));
    return icon;
}

// The mouse position in whole pixels, rounded as QPointF::toPoint() rounds but held to the
// 32-bit range: toPoint() has no defined result beyond it, where synthetic events can lie.
QPoint clientpoint(const QPointF& p)
{
    const auto coordinate = [](qreal v) {
        if (std::isnan(v))
            return 0;
        return static_cast<int>(std::clamp<qreal>(std::round(v), std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
    };
    return {coordinate(p.x()), coordinate(p.y())};
}

} // namespace

TForm1::TForm1(CurveState& state, DragTables& drag, QWidget* parent)
    : QWidget(parent), state_(state), drag_(drag), surface_(592 - panelwidth, 435)
{
    installaccessibleroles();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Uniform B-splines"));
    setWindowIcon(windowicon());
    setFont(formfont());
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);  // moves with no button held still drag a picked point
    resize(592, 435);
    move(202, 89);
    drawingarea = new DrawingArea(this);  // before the panel, which lies above it
    createpanel();
    reporterror_ = [this](const QString& caption, const QString& text) { showerror(caption, text); };
}

void TForm1::createpanel()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(3);
    Panel1->setPalette(panelpalette());
    Panel1->setAutoFillBackground(true);
    // Clicks on the panel belong to the panel, never to the drawing area behind it.
    Panel1->setAttribute(Qt::WA_NoMousePropagation);
    Panel1->setGeometry(width() - panelwidth, 0, panelwidth, height());

    Label1 = new QLabel(QStringLiteral("Grau of the b-spline curve"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    // As designed 26 pixels high, which cuts the third line of the wrapped text: the label keeps
    // its place and width and grows to its text, still above Button5.
    Label1->setGeometry(8, 144, 66, Label1->heightForWidth(66));

    Button1 = addbutton("Button1", QStringLiteral("Control polygon"), {14, 24, 100, 25}, &TForm1::poligoncontrol);
    Button2 = addbutton("Button2", QStringLiteral("Clear all"), {16, 392, 97, 25}, &TForm1::botoborrar);
    Button3 = addbutton("Button3", QStringLiteral("Close polygon"), {14, 48, 100, 25}, &TForm1::bototanca);
    Button4 = addbutton("Button4", QStringLiteral("Clear last point"), {14, 72, 100, 25}, &TForm1::borraultim);
    Editorder = addedit("Editorder", QStringLiteral("3"), {88, 144, 33, 21}, &TForm1::canviaorder);
    Button5 = addbutton("Button5", QStringLiteral("Draw B-spline"), {16, 192, 97, 33}, &TForm1::bspline);
    Button6 = addbutton("Button6", QStringLiteral("Clear first point"), {14, 96, 100, 25}, &TForm1::borraprimer);
    Button7 = addbutton("Button7", QStringLiteral("Clear point"), {8, 248, 65, 25}, &TForm1::borraunpunt);
    editpoint = addedit("editpoint", QStringLiteral("0"), {80, 248, 33, 21}, &TForm1::puntaborrar);
    Button8 = addbutton("Button8", QStringLiteral("Undo clear point"), {16, 280, 89, 25}, &TForm1::desferborra);

    // What a screen reader says for the two boxes: the label beside the degree box names it.
    Label1->setBuddy(Editorder);
    editpoint->setAccessibleName(QStringLiteral("Number of the point to clear"));

    Button1->setToolTip(QStringLiteral("Plots the control polygon"));
    Button2->setToolTip(QStringLiteral("Deletes all the control points"));
    Button3->setToolTip(QStringLiteral("Adds a final control point equal to the first one"));
    Button4->setToolTip(QStringLiteral("Deletes last control point"));

    QWidget* taborder[] = {Button1, Button2, Button3, Button4, Editorder, Button5, Button6, Button7, editpoint, Button8};
    for (std::size_t i = 1; i < std::size(taborder); ++i)
        setTabOrder(taborder[i - 1], taborder[i]);
    Button1->setFocus();
}

// A control on the panel whose signal runs a handler. A box's start text is set before its
// change handler is connected, so it raises nothing.
template <class Control, class Signal>
Control* TForm1::addcontrol(const char* name, const QString& text, QRect geometry, Signal signal,
                            void (TForm1::*handler)())
{
    auto* control = new Control(text, Panel1);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    connect(control, signal, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    return control;
}

// Return and Enter click the focused button, as Space does, as on the platform the window follows.
QPushButton* TForm1::addbutton(const char* name, const QString& caption, QRect geometry, void (TForm1::*handler)())
{
    auto* button = addcontrol<QPushButton>(name, caption, geometry, &QPushButton::clicked, handler);
    button->setAutoDefault(true);
    return button;
}

QLineEdit* TForm1::addedit(const char* name, const QString& text, QRect geometry, void (TForm1::*handler)())
{
    return addcontrol<QLineEdit>(name, text, geometry, &QLineEdit::textChanged, handler);
}

void TForm1::startup()
{
    if (started_)
        return;
    started_ = true;
    inici();
}

// Runs a handler as an event does. A handler nested in another (a box written from a handler)
// lets its errors end the outer one too; the outermost reports them.
template <class Handler>
void TForm1::guarded(Handler handler)
{
    if (depth_ > 0) {
        handler();
        return;
    }
    std::optional<std::string> failure;
    const std::uint64_t drawn = surface_.revision();
    ++depth_;
    try {
        startup();
        handler();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    --depth_;
    if (surface_.revision() != drawn)
        update();
    if (failure)
        fail(*failure);
}

// The capture ends first, releasing the mouse at (-1, -1), as a cancelled capture does.
void TForm1::fail(const std::string& message)
{
    if (captured_) {
        captured_ = false;
        guarded([this] { rataup(-1, -1); });
    }
    reporterror_(QString::fromStdString(errorcaption(QCoreApplication::applicationFilePath().toStdString())),
                 QString::fromStdString(errortext(message)));
}

void TForm1::showerror(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, this);
    box.exec();
}

bool TForm1::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        startup();
    return QWidget::event(e);
}

void TForm1::paintEvent(QPaintEvent*)
{
    // A window 127 pixels wide or less has no drawing area: the surface holds no pixel.
    if (surface_.width() == 0 || surface_.height() == 0)
        return;
    const QImage image(reinterpret_cast<const uchar*>(surface_.data()), surface_.width(), surface_.height(),
                       surface_.width() * static_cast<int>(sizeof(TColor)), QImage::Format_RGBX8888);
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

void TForm1::resizeEvent(QResizeEvent*)
{
    Panel1->setGeometry(width() - panelwidth, 0, panelwidth, height());
    drawingarea->setGeometry(0, 0, std::max(width() - panelwidth, 0), height());
    surface_.resize(std::max(width() - panelwidth, 0), height());
}

void TForm1::mousePressEvent(QMouseEvent* e)
{
    captured_ = true;
    const QPoint p = clientpoint(e->position());
    guarded([this, p] { ratadown(p.x(), p.y()); });
}

// The second press of a double click is an ordinary press.
void TForm1::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void TForm1::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = clientpoint(e->position());
    guarded([this, p] { ratamou(p.x(), p.y()); });
}

void TForm1::mouseReleaseEvent(QMouseEvent* e)
{
    // Without the capture this release was already handled, at (-1, -1), when an error ended it.
    if (!captured_)
        return;
    captured_ = e->buttons() != Qt::NoButton;
    const QPoint p = clientpoint(e->position());
    guarded([this, p] { rataup(p.x(), p.y()); });
}
