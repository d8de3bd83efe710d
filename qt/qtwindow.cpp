#include "qtwindow.h"

#include "accessibleroles.h"
#include "drawingarea.h"
#include "formlayout.h"
#include "picturepaint.h"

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
#include <limits>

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

QtWindow::QtWindow(CurveState& state, DragTables& drag, QWidget* parent)
    : QWidget(parent), form_(state, drag, *this)
{
    installaccessibleroles();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(formlayout::caption));
    setWindowIcon(windowicon());
    setFont(formfont());
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A resize keeps what is shown and paints only the new strip: the picture keeps its pixels too.
    setAttribute(Qt::WA_StaticContents);
    setMouseTracking(true);  // moves with no button held still drag a picked point
    resize(formlayout::clientwidth, formlayout::clientheight);
    move(formlayout::left, formlayout::top);
    drawingarea = new DrawingArea(this);  // before the panel, which lies above it
    createpanel();
    reporterror_ = [this](const QString& caption, const QString& text) {
        QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, this);
        box.exec();
    };
}

void QtWindow::createpanel()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(formlayout::bevelwidth);
    Panel1->setPalette(panelpalette());
    Panel1->setAutoFillBackground(true);
    // Clicks on the panel belong to the panel, never to the drawing area behind it.
    Panel1->setAttribute(Qt::WA_NoMousePropagation);
    Panel1->setGeometry(width() - TForm1::panelwidth, 0, TForm1::panelwidth, height());

    QWidget* taborder[10];
    int tabs = 0;
    for (const formlayout::Control& c : formlayout::controls) {
        const QString text = QString::fromLatin1(c.text);
        const QRect geometry(c.left, c.top, c.width, c.height);
        QWidget* widget = nullptr;
        const auto command = c.command;
        switch (c.kind) {
        case formlayout::Kind::label: {
            Label1 = new QLabel(text, Panel1);
            Label1->setWordWrap(true);
            // As designed 26 pixels high, which cuts the third line of the wrapped text: the label
            // keeps its place and width and grows to its text, still above Button5.
            Label1->setGeometry(c.left, c.top, c.width, Label1->heightForWidth(c.width));
            widget = Label1;
            break;
        }
        case formlayout::Kind::button: {
            auto* button = new QPushButton(text, Panel1);
            // Return and Enter click the focused button, as Space does, as on the platform the
            // window follows.
            button->setAutoDefault(true);
            connect(button, &QPushButton::clicked, this, [this, command] { form_.run(command); });
            widget = button;
            break;
        }
        case formlayout::Kind::edit: {
            // The start text is set before the change handler is connected, so it raises nothing.
            auto* box = new QLineEdit(text, Panel1);
            connect(box, &QLineEdit::textChanged, this, [this, command] {
                if (!writing_)
                    form_.run(command);
            });
            widget = box;
            break;
        }
        }
        widget->setObjectName(QString::fromLatin1(c.name));
        if (c.kind != formlayout::Kind::label) {
            widget->setGeometry(geometry);
            widget->setToolTip(QString::fromLatin1(c.hint));
            taborder[tabs++] = widget;
        }
    }
    QPushButton** buttons[] = {&Button1, &Button2, &Button3, &Button4, &Button5, &Button6, &Button7, &Button8};
    for (int i = 0; i < 8; ++i)
        *buttons[i] = Panel1->findChild<QPushButton*>(QStringLiteral("Button%1").arg(i + 1));
    Editorder = Panel1->findChild<QLineEdit*>(QStringLiteral("Editorder"));
    editpoint = Panel1->findChild<QLineEdit*>(QStringLiteral("editpoint"));

    // What a screen reader says for the two boxes: the label beside the degree box names it.
    Label1->setBuddy(Editorder);
    editpoint->setAccessibleName(QString::fromLatin1(formlayout::accessiblename(formlayout::control(Box::editpoint))));

    for (int i = 1; i < tabs; ++i)
        setTabOrder(taborder[i - 1], taborder[i]);
    Button1->setFocus();
}

std::string QtWindow::text(Box box) const { return boxwidget(box)->text().toStdString(); }

void QtWindow::settext(Box box, const std::string& text)
{
    writing_ = true;
    boxwidget(box)->setText(QString::fromStdString(text));
    writing_ = false;
}

void QtWindow::repaintarea(const Rect& area) { update(repaintrect(area, devicePixelRatioF())); }

void QtWindow::showerror(const std::string& caption, const std::string& text)
{
    reporterror_(QString::fromStdString(caption), QString::fromStdString(text));
}

std::string QtWindow::executablepath() const { return QCoreApplication::applicationFilePath().toStdString(); }

bool QtWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        form_.activate();
    return QWidget::event(e);
}

void QtWindow::paintEvent(QPaintEvent* e)
{
    const Canvas& surface = form_.canvas();
    // A window 127 pixels wide or less has no drawing area: the surface holds no pixel.
    if (surface.width() == 0 || surface.height() == 0)
        return;
    const QImage image(reinterpret_cast<const uchar*>(surface.data()), surface.width(), surface.height(),
                       surface.width() * static_cast<int>(sizeof(Pixel)), QImage::Format_RGB32);
    QPainter painter(this);
    paintpicture(painter, image, e->region());
}

void QtWindow::resizeEvent(QResizeEvent*)
{
    Panel1->setGeometry(width() - TForm1::panelwidth, 0, TForm1::panelwidth, height());
    drawingarea->setGeometry(0, 0, std::max(width() - TForm1::panelwidth, 0), height());
    form_.resize(width(), height());
}

// Qt holds the mouse for the widget a press of any button went to, until every button is up.
void QtWindow::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = clientpoint(e->position());
    form_.mousedown(p.x(), p.y(), true);
}

// The second press of a double click is an ordinary press.
void QtWindow::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void QtWindow::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = clientpoint(e->position());
    form_.mousemove(p.x(), p.y());
}

void QtWindow::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint p = clientpoint(e->position());
    form_.mouseup(p.x(), p.y(), e->buttons() == Qt::NoButton);
}
