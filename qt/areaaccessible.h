#pragma once

#include <QAccessibleWidget>
#include <QPointer>

class DrawingArea;

// The drawing area for assistive technology: a canvas with the name and description the area
// holds, and the children it keeps as the editor last said them.
class AreaAccessible : public QAccessibleWidget {
public:
    explicit AreaAccessible(DrawingArea* area);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    DrawingArea* area() const;
};

// A child of the drawing area with no widget of its own: a control point, as a list item named by
// the editor, or the area's notification, saying the last announcement.
class AreaChildAccessible : public QAccessibleInterface {
public:
    static constexpr int notification = -1;  // the index of the notification, past the points

    AreaChildAccessible(DrawingArea* area, int point) : area_(area), point_(point) {}

    int point() const { return point_; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QPointer<DrawingArea> area_;
    int point_;
};
