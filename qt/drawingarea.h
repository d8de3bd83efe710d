#pragma once

#include <QAccessible>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class TForm1;

// The part of the window the curve is drawn on, as the keyboard and assistive technology meet
// it: a focus stop after the panel's last control, whose keys go to the editor, and a canvas
// whose description is the editor's state and whose children are the control points, followed by
// the last announcement. The window paints the drawing and takes its mouse events itself, so
// this widget draws nothing and lets every mouse event through to the window.
class DrawingArea : public QWidget {
    Q_OBJECT

public:
    DrawingArea(QWidget* window, TForm1& form);
    ~DrawingArea() override;

    // The editor's description or list changed: read again, and what changed told to assistive
    // technology, at once while it listens, else when it asks.
    void accessiblechanged();
    void fresh() const;
    // The sentence as the area's notification: Qt has no announcement of its own, and screen
    // readers speak a notification that shows.
    void announce(const QString& sentence);

    const QStringList& points() const
    {
        fresh();
        return points_;
    }
    const QString& announcement() const { return announcement_; }
    // The area's accessible children: the points, then the notification.
    int childcount() const { return static_cast<int>(points().size()) + 1; }
    QAccessibleInterface* child(int index) const;
    int indexof(const QAccessibleInterface* child) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void refresh();

    TForm1& form_;
    bool stale_ = true;  // the editor changed what was last read
    QString description_;  // as last given to assistive technology
    QStringList points_;
    QString announcement_;
    // The children's interfaces, made as assistive technology asks for them.
    mutable std::vector<QAccessible::Id> pointids_;
    mutable QAccessible::Id notificationid_ = 0;
};
