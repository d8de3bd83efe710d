/*
 * Links the editor to the keyboard and to assistive technology. Keys and focus changes go to the
 * form; the form's point sentences and description come back through refresh, which compares them
 * with the last ones read and notifies of the differences. A change marks the cached texts stale,
 * and the readers call fresh first, so an update put off while nothing listens is made when asked
 * for. Child interfaces are made on demand and kept by id.
 */
#include "drawingarea.h"

#include "areaaccessible.h"
#include "formlayout.h"
#include "key.h"
#include "keyrepeat.h"
#include "tform1.h"

#include <QAccessibleEvent>
#include <QKeyEvent>

#include <optional>
#include <utility>

namespace {

// Qt's keys, as the editor names them.
std::optional<Key> editorkey(int key)
{
    static constexpr std::pair<int, Key> keys[] = {
        {Qt::Key_Left, Key::left},         {Qt::Key_Right, Key::right},        {Qt::Key_Up, Key::up},
        {Qt::Key_Down, Key::down},         {Qt::Key_Return, Key::enter},       {Qt::Key_Enter, Key::enter},
        {Qt::Key_Space, Key::space},       {Qt::Key_Escape, Key::escape},      {Qt::Key_PageUp, Key::pageup},
        {Qt::Key_PageDown, Key::pagedown}, {Qt::Key_Home, Key::home},          {Qt::Key_End, Key::end},
        {Qt::Key_H, Key::listen},
    };
    for (auto [qt, k] : keys)
        if (qt == key)
            return k;
    return std::nullopt;
}

void notify(QAccessibleInterface* interface, QAccessible::Event type)
{
    QAccessibleEvent e(interface, type);
    QAccessible::updateAccessibility(&e);
}

} // namespace

DrawingArea::DrawingArea(QWidget* window, TForm1& form) : QWidget(window), form_(form)
{
    setObjectName(QStringLiteral("drawingarea"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Tab reaches it after the panel's controls; a click leaves the focus where it was, as before.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QString::fromLatin1(formlayout::areaname));
    // Reads the form at once, so the form must be fully constructed before the area.
    refresh();
}

DrawingArea::~DrawingArea()
{
    // An id of 0 marks a child that was never asked for. The registered interfaces are held by Qt,
    // not by this widget, so they have to be deleted here.
    for (QAccessible::Id id : pointids_)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
    if (notificationid_)
        QAccessible::deleteAccessibleInterface(notificationid_);
}

QAccessibleInterface* DrawingArea::child(int index) const
{
    // Makes the interface at the first request and finds it by its id afterwards, so a child keeps
    // one identity.
    const auto made = [this](QAccessible::Id& id, int point) {
        if (!id)
            id = QAccessible::registerAccessibleInterface(new AreaChildAccessible(const_cast<DrawingArea*>(this), point));
        return QAccessible::accessibleInterface(id);
    };
    fresh();
    if (index < 0 || index >= childcount())
        return nullptr;
    if (index == childcount() - 1)
        return made(notificationid_, AreaChildAccessible::notification);
    // The ids may lag behind the points; new slots start at 0. With three points, indices 0 to 2
    // are points and 3 is the notification.
    pointids_.resize(static_cast<std::size_t>(points_.size()));
    return made(pointids_[static_cast<std::size_t>(index)], index);
}

int DrawingArea::indexof(const QAccessibleInterface* child) const
{
    fresh();
    const auto* c = dynamic_cast<const AreaChildAccessible*>(child);
    // Validity is tested before the parent, which is null once the area is gone.
    if (!c || !c->isValid() || c->parent()->object() != this)
        return -1;
    return c->point() == AreaChildAccessible::notification ? childcount() - 1 : c->point();
}

// Read again at once only while assistive technology listens: a drag's moves, where nothing
// listens, make no strings.
void DrawingArea::accessiblechanged()
{
    stale_ = true;
    if (QAccessible::isActive())
        refresh();
}

void DrawingArea::fresh() const
{
    if (stale_)
        const_cast<DrawingArea*>(this)->refresh();
}

// Only what changed is told: each point that went, came or moved, and the description.
void DrawingArea::refresh()
{
    // Cleared first, because child and points call fresh below and would otherwise enter refresh
    // again.
    stale_ = false;
    QStringList points;
    for (const std::string& item : form_.pointitems())
        points << QString::fromStdString(item);
    const QString description = QString::fromStdString(form_.areadescription());
    const bool told = QAccessible::isActive();

    // If five ids exist and three points remain, those at 3 and 4 go.
    const std::size_t kept = std::min(pointids_.size(), static_cast<std::size_t>(points.size()));
    for (std::size_t i = kept; i < pointids_.size(); ++i)
        if (pointids_[i]) {
            // Told while the interface still exists and points_ still holds the old list, so the
            // child can answer about itself.
            if (told)
                notify(QAccessible::accessibleInterface(pointids_[i]), QAccessible::ObjectDestroyed);
            QAccessible::deleteAccessibleInterface(pointids_[i]);
        }
    pointids_.resize(kept);
    const int before = static_cast<int>(points_.size());
    // From here points_ is the new list and points the old one. The swap must come before the
    // calls to child, which checks its index against points_.
    std::swap(points_, points);
    // Going from three points to five, 0 to 2 are compared by text and 3 and 4 are reported as
    // created.
    for (int i = 0; told && i < static_cast<int>(points_.size()); ++i) {
        if (i >= before)
            notify(child(i), QAccessible::ObjectCreated);
        else if (points_[i] != points[i])
            notify(child(i), QAccessible::NameChanged);
    }

    if (description != description_) {
        description_ = description;
        setAccessibleDescription(description_);  // tells assistive technology itself
    }
}

void DrawingArea::announce(const QString& sentence)
{
    // Kept even when nothing listens, so the notification's text is right if it is read later.
    announcement_ = sentence;
    if (!QAccessible::isActive())
        return;
    fresh();
    QAccessibleInterface* notification = child(childcount() - 1);
    notify(notification, QAccessible::NameChanged);
    notify(notification, QAccessible::ObjectShow);
}

// Tab and Shift+Tab never come here: they leave the area, as from any control.
void DrawingArea::keyPressEvent(QKeyEvent* e)
{
    const std::optional<Key> key = editorkey(e->key());
    // A repeat of a held key that should not repeat skips the editor and goes to the base class,
    // without counting as another key.
    if (key && (!e->isAutoRepeat() || repeatswhenheld(*key)) &&
        form_.key(*key, e->modifiers().testFlag(Qt::ShiftModifier))) {
        e->accept();
        return;
    }
    if (!key)
        form_.otherkey();
    QWidget::keyPressEvent(e);
}

void DrawingArea::focusInEvent(QFocusEvent* e)
{
    // The base class handles the focus change before the editor hears of it, here and on focus
    // out.
    QWidget::focusInEvent(e);
    form_.focusarea(true);
}

void DrawingArea::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    form_.focusarea(false);
}
