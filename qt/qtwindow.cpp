// What every window owes, and where this one stands:
// - the capture rule: done. A left press on the drawing area holds the mouse until the left
//   release, and its moves and release reach the editor wherever they are; right and middle
//   presses hold nothing, so their moves and releases reach it only over the drawing area. Qt
//   holds the mouse for any button (X's implicit grab): what it brings beyond that is dropped here,
//   and a right or middle press on the panel gives its moves and release over the drawing area to
//   the editor (eventFilter); a left press on the panel keeps them, as Qt's grab gives it.
//   An error lets the capture go (releasecapture). Not done: a capture another client takes away
//   is no release at (-1, -1) here, as Qt tells a widget nothing of it.
// - the label fitting its text: done, each control the table says grows to its text grows.
// - the tab order and first focus: done, the table's order and its first focus.
// - Space and Return on a focused button: done (auto-default buttons). No default button: Qt has
//   one in dialogs only.
// - the editor's own box writes raising no change event: done, the caret left where the table
//   says (formlayout::caretafterwrite).
// - the modal error box: done, a critical QMessageBox with one OK button.
// - the sound: done, played through Qt Multimedia where the build has it (soundplayer.h); the
//   status message a label over the drawing area, never over the picture's pixels.
// - repainting only what changed: done, each changed rectangle is repainted, and a paint writes
//   the device pixels of its region only.
// - the keyboard pointer: done. The drawing area is a focus stop after the panel's last control;
//   its keys go to the editor, and while it has the focus the pointer is painted over the picture,
//   never into it. Qt 6.4 tells of no system request for more contrast: the cross is the default one.
// - what a screen reader learns: done. The area's description and its children (the points, then
//   a notification saying the last announcement) are the editor's, told through Qt's
//   accessibility as they change (drawingarea.h).

#include "qtwindow.h"

#include "accessibleroles.h"
#include "drawingarea.h"
#include "formlayout.h"
#include "keypointerbars.h"
#include "picturepaint.h"
#include "statusstrip.h"
#include "windowgeometry.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFontDatabase>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

// The designed face or, where it is missing, the first of its fallbacks that is installed; the
// desktop's font only when none of them is there.
QFont formfont()
{
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(QLatin1String(formlayout::fontname)))
        return QFont(QLatin1String(formlayout::fontname), formlayout::fontpoints);
    for (const char* family : formlayout::fontfallbacks)
        if (installed.contains(QLatin1String(family)))
            return QFont(QLatin1String(family), formlayout::fontpoints);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(formlayout::fontpoints);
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

} // namespace


namespace {

constexpr bool captionsarelabels()
{
    for (const formlayout::Caption& c : formlayout::captions)
        if (formlayout::controls[c.label].kind != formlayout::Kind::label)
            return false;
    return true;
}
static_assert(captionsarelabels(), "a caption is a label: it is built as a QLabel");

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
    drawingarea_ = new DrawingArea(this, form_);  // before the panel, which lies above it
    createpanel();
    reporterror_ = [this](const QString& caption, const QString& text) {
        QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, this);
        box.exec();
    };
}

QtWindow::~QtWindow()
{
    delete drawingarea_;
    drawingarea_ = nullptr;
}

void QtWindow::createpanel()
{
    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("Panel1"));
    panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel_->setLineWidth(formlayout::bevelwidth);
    panel_->setPalette(panelpalette());
    panel_->setAutoFillBackground(true);
    // Clicks on the panel belong to the panel, never to the drawing area behind it.
    panel_->setAttribute(Qt::WA_NoMousePropagation);
    panel_->installEventFilter(this);
    fitpicture();

    for (std::size_t i = 0; i < formlayout::controlcount; ++i) {
        const formlayout::Control& c = formlayout::controls[i];
        QWidget* widget = createcontrol(c);
        widget->setObjectName(QString::fromLatin1(c.name));
        widget->setToolTip(QString::fromLatin1(c.hint));
        widget->setAccessibleName(QString::fromLatin1(formlayout::accessiblename(i)));
        const int height = formlayout::growstotext(c) ? std::max(c.height, widget->heightForWidth(c.width)) : c.height;
        widget->setGeometry(c.left, c.top, c.width, height);
        widget->installEventFilter(this);
        controls_[i] = widget;
    }
    for (const formlayout::Caption& c : formlayout::captions)
        static_cast<QLabel*>(controls_[c.label])->setBuddy(controls_[c.names]);
    settaborder();
}

QWidget* QtWindow::createcontrol(const formlayout::Control& c)
{
    const QString text = QString::fromLatin1(c.text);
    const formlayout::Command command = c.command;
    switch (c.kind) {
    case formlayout::Kind::label: {
        auto* label = new QLabel(text, panel_);
        label->setWordWrap(true);
        return label;
    }
    case formlayout::Kind::button: {
        auto* button = new QPushButton(text, panel_);
        // Return and Enter click the focused button, as Space does, as on the platform the
        // window follows.
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, this, [this, command] { form_.run(command); });
        return button;
    }
    case formlayout::Kind::edit: {
        // The start text is set before the change handler is connected, so it raises nothing.
        auto* edit = new QLineEdit(text, panel_);
        connect(edit, &QLineEdit::textChanged, this, [this, command] {
            if (!writing_)
                form_.run(command);
        });
        return edit;
    }
    }
    return nullptr;
}

void QtWindow::settaborder()
{
    QWidget* previous = nullptr;
    for (std::size_t i = 0; i < formlayout::controlcount; ++i) {
        if (!formlayout::takesfocus(formlayout::controls[i])) {
            controls_[i]->setFocusPolicy(Qt::NoFocus);
            continue;
        }
        if (previous)
            setTabOrder(previous, controls_[i]);
        previous = controls_[i];
    }
    setTabOrder(previous, drawingarea_);
    controls_[formlayout::firstfocus]->setFocus();
}

QLineEdit* QtWindow::box(Box b) const { return static_cast<QLineEdit*>(controls_[formlayout::control(b)]); }

std::string QtWindow::text(Box b) const { return box(b)->text().toStdString(); }

void QtWindow::settext(Box b, const std::string& text)
{
    writing_ = true;
    box(b)->setText(QString::fromStdString(text));
    box(b)->setCursorPosition(formlayout::caretafterwrite);  // Qt would leave it at the end
    writing_ = false;
}

void QtWindow::repaintarea(const Rect& area) { update(repaintrect(area, mapping_)); }

void QtWindow::showerror(const std::string& caption, const std::string& text)
{
    reporterror_(QString::fromStdString(caption), QString::fromStdString(text));
}

namespace {

QString csscolor(TColor c)
{
    return QStringLiteral("#%1%2%3")
        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
        .arg(c >> 8 & 0xFF, 2, 16, QLatin1Char('0'))
        .arg(c >> 16 & 0xFF, 2, 16, QLatin1Char('0'));
}

} // namespace

// A label above the drawing area, which clicks pass through to the window.
void QtWindow::showstatus(const std::string& text)
{
    if (!status_) {
        status_ = new QLabel(this);
        status_->setObjectName(QStringLiteral("Status"));
        status_->setAttribute(Qt::WA_TransparentForMouseEvents);
        status_->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; padding: %4px; }")
                                   .arg(csscolor(statusstrip::text), csscolor(statusstrip::background),
                                        csscolor(statusstrip::border))
                                   .arg(statusstrip::padding));
    }
    status_->setText(QString::fromStdString(text));
    status_->setVisible(!text.empty());
    placestatus();
    status_->raise();
}

void QtWindow::placestatus()
{
    if (!status_)
        return;
    status_->adjustSize();
    status_->move(statusstrip::margin, height() - statusstrip::margin - status_->height());
}

std::string QtWindow::executablepath() const { return QCoreApplication::applicationFilePath().toStdString(); }

// After the change it tells of, which the list and the description show already.
void QtWindow::announce(const std::string& sentence)
{
    accessiblechanged();
    drawingarea_->announce(QString::fromStdString(sentence));
}

void QtWindow::accessiblechanged()
{
    drawingarea_->accessiblechanged();
    const QRect now = pointerrect();
    if (now != pointershown_) {
        update(pointershown_);
        update(now);
    }
}

QRect QtWindow::pointerrect() const
{
    const std::optional<TPoint> at = form_.keypointer();
    if (!at)
        return {};
    const Rect r = mapping_.logicalrect(keypointershape::devicebounds(*at, mapping_));
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Over the picture already painted, inside the drawing area: the picture's pixels stay the editor's.
void QtWindow::paintpointer(QPainter& painter) const
{
    const std::optional<TPoint> at = form_.keypointer();
    if (!at)
        return;
    const qreal ratio = mapping_.ratio();
    painter.save();
    painter.setClipRect(QRectF(0, 0, area_.right / ratio, area_.bottom / ratio), Qt::IntersectClip);
    for (const keypointershape::DeviceBar& b : keypointershape::devicebars(*at, mapping_)) {
        const QColor colour(b.color & 0xFF, (b.color >> 8) & 0xFF, (b.color >> 16) & 0xFF);
        painter.fillRect(QRectF(b.rect.left / ratio, b.rect.top / ratio, (b.rect.right - b.rect.left) / ratio,
                                (b.rect.bottom - b.rect.top) / ratio),
                         colour);
    }
    painter.restore();
}

bool QtWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        form_.activate();
        accessiblechanged();  // the start-up reset tells the window nothing itself
    }
    // On another screen the window may have another device pixel ratio, and so another picture size.
    if (e->type() == QEvent::ScreenChangeInternal && devicePixelRatioF() != mapping_.ratio()) {
        fitpicture();
        update();
    }
    return QWidget::event(e);
}

void QtWindow::paintEvent(QPaintEvent* e)
{
    if (devicePixelRatioF() != mapping_.ratio())
        fitpicture();
    const Canvas& surface = form_.canvas();
    QPainter painter(this);
    paintpicture(painter, {surface.data(), surface.width(), surface.height()}, mapping_, e->region(), area_);
    paintpointer(painter);
    pointershown_ = pointerrect();
}

void QtWindow::resizeEvent(QResizeEvent*) { fitpicture(); }

// Qt places widgets in logical pixels: the panel starts at the first one on or past its device
// edge, and the device pixels left of it are the drawing area's, white past the picture.
void QtWindow::fitpicture()
{
    mapping_ = PixelMapping(devicePixelRatioF());
    const WindowGeometry g = windowgeometry(mapping_.device(width()), mapping_.device(height()), mapping_);
    const int panelleft = mapping_.logical(g.panel.left);
    panel_->setGeometry(panelleft, 0, mapping_.logical(g.panel.right) - panelleft, height());
    drawingarea_->setGeometry(0, 0, panelleft, height());
    area_ = {0, 0, mapping_.device(panelleft), g.area.bottom};
    form_.resize(g.picturewidth, g.pictureheight);
    placestatus();
}

bool QtWindow::inarea(const QPointF& logical) const
{
    const Rect& area = area_;
    const int x = mapping_.device(logical.x()), y = mapping_.device(logical.y());
    return x >= area.left && y >= area.top && x < area.right && y < area.bottom;
}

void QtWindow::mousePressEvent(QMouseEvent* e)
{
    const QPointF p = e->position();
    if (!reaches(p))
        return;  // over the panel, while another button's press holds Qt's grab
    const bool left = e->button() == Qt::LeftButton;
    captured_ = captured_ || left;
    form_.mousedown(mapping_.pictureat(p.x()), mapping_.pictureat(p.y()), left);
}

// The second press of a double click is an ordinary press.
void QtWindow::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void QtWindow::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF p = e->position();
    if (reaches(p))
        form_.mousemove(mapping_.pictureat(p.x()), mapping_.pictureat(p.y()));
}

void QtWindow::mouseReleaseEvent(QMouseEvent* e)
{
    const QPointF p = e->position();
    if (!reaches(p))
        return;
    const bool left = e->button() == Qt::LeftButton;
    if (left)
        captured_ = false;
    form_.mouseup(mapping_.pictureat(p.x()), mapping_.pictureat(p.y()), left);
}

// A left press on a control or the panel holds the mouse for it, as Qt's grab does; a right or
// middle one holds nothing, so over the drawing area its moves and release are the editor's.
bool QtWindow::passestoarea(QMouseEvent* e)
{
    const Qt::MouseButtons loose = Qt::RightButton | Qt::MiddleButton;
    const bool held = e->type() == QEvent::MouseMove ? (e->buttons() & loose) != 0 : (e->button() & loose) != 0;
    if (!held || (e->buttons() & Qt::LeftButton))
        return false;
    const QPointF p = mapFromGlobal(e->globalPosition());
    if (!inarea(p))
        return false;
    if (e->type() == QEvent::MouseMove)
        form_.mousemove(mapping_.pictureat(p.x()), mapping_.pictureat(p.y()));
    else
        form_.mouseup(mapping_.pictureat(p.x()), mapping_.pictureat(p.y()), false);
    return true;
}

bool QtWindow::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseMove:
        return passestoarea(static_cast<QMouseEvent*>(e));
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        QWidget* menu = m->button() == Qt::RightButton ? std::exchange(menuheld_, nullptr) : nullptr;
        if (passestoarea(m))
            return true;
        // No paste of X's selection on a middle click: the designed platform's boxes take none.
        if (m->button() == Qt::MiddleButton && qobject_cast<QLineEdit*>(watched))
            return true;
        // The menu a right press would open on X opens at the release over its control, as the
        // designed platform's does, so that a press taken off onto the drawing area opens none.
        if (menu && menu->rect().contains(menu->mapFromGlobal(m->globalPosition().toPoint())))
            QCoreApplication::postEvent(menu, new QContextMenuEvent(QContextMenuEvent::Mouse,
                                                                    menu->mapFromGlobal(m->globalPosition().toPoint()),
                                                                    m->globalPosition().toPoint()));
        return false;
    }
    case QEvent::ContextMenu:
        if (static_cast<QContextMenuEvent*>(e)->reason() == QContextMenuEvent::Mouse &&
            (QGuiApplication::mouseButtons() & Qt::RightButton) && watched != panel_) {
            menuheld_ = static_cast<QWidget*>(watched);
            return true;
        }
        return false;
    default:
        return false;
    }
}
