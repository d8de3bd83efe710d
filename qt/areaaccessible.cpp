/*
 * Answers assistive technology's questions about the drawing area by passing them to the
 * DrawingArea widget, which owns the lists and the child interfaces. A child holds just its index
 * and a guarded pointer to the area, and looks its text up at each call, so it follows the area's
 * latest state.
 */
#include "areaaccessible.h"

#include "drawingarea.h"

AreaAccessible::AreaAccessible(DrawingArea* area) : QAccessibleWidget(area, QAccessible::Canvas) {}

DrawingArea* AreaAccessible::area() const { return static_cast<DrawingArea*>(widget()); }

QString AreaAccessible::text(QAccessible::Text t) const
{
    area()->fresh();  // the description as the editor says it now
    return QAccessibleWidget::text(t);
}

int AreaAccessible::childCount() const { return area()->childcount(); }

QAccessibleInterface* AreaAccessible::child(int index) const { return area()->child(index); }

int AreaAccessible::indexOfChild(const QAccessibleInterface* child) const { return area()->indexof(child); }

// The points have no place of their own for assistive technology: the area answers for them.
QAccessibleInterface* AreaAccessible::childAt(int, int) const { return nullptr; }

bool AreaChildAccessible::isValid() const
{
    // The notification is valid as long as the area lives; a point stops being valid once the list
    // is shorter than its index.
    return area_ && (point_ == notification || point_ < static_cast<int>(area_->points().size()));
}

QWindow* AreaChildAccessible::window() const { return area_ ? area_->window()->windowHandle() : nullptr; }

QAccessibleInterface* AreaChildAccessible::parent() const
{
    return area_ ? QAccessible::queryAccessibleInterface(area_.data()) : nullptr;
}

QString AreaChildAccessible::text(QAccessible::Text t) const
{
    if (!isValid() || t != QAccessible::Name)
        return {};
    // The validity test above guards this index.
    return point_ == notification ? area_->announcement() : area_->points()[point_];
}

QRect AreaChildAccessible::rect() const
{
    return area_ ? QRect(area_->mapToGlobal(QPoint(0, 0)), area_->size()) : QRect();
}

QAccessible::Role AreaChildAccessible::role() const
{
    return point_ == notification ? QAccessible::Notification : QAccessible::ListItem;
}

QAccessible::State AreaChildAccessible::state() const
{
    QAccessible::State s;
    // Before the first announcement the notification has nothing to say, so it is hidden.
    s.invisible = !isValid() || (point_ == notification && area_->announcement().isEmpty());
    s.readOnly = true;
    return s;
}
