#pragma once

#include "platform.h"
#include "tform1.h"

#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The editor's window on Qt: a widget that feeds the editor its events and blits its picture.
class QtWindow : public QWidget, private Platform {
    Q_OBJECT

public:
    using ErrorReporter = std::function<void(const QString& caption, const QString& text)>;

    QtWindow(CurveState& state, DragTables& drag, QWidget* parent = nullptr);

    // Replaces the modal error box, for instance by a recorder in tests.
    void seterrorreporter(ErrorReporter reporter) { reporterror_ = std::move(reporter); }
    const Canvas& canvas() const { return form_.canvas(); }
    TForm1& form() { return form_; }

    QFrame* Panel1;
    QLabel* Label1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button6;
    QPushButton* Button7;
    QPushButton* Button8;
    QLineEdit* Editorder;
    QLineEdit* editpoint;
    // The drawing area as assistive technology sees it; it covers the window left of Panel1.
    QWidget* drawingarea;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::string text(Box box) const override;
    void settext(Box box, const std::string& text) override;
    void repaintarea(const Rect& area) override;
    void releasecapture() override {}
    void showerror(const std::string& caption, const std::string& text) override;
    std::string executablepath() const override;

    void createpanel();
    QLineEdit* boxwidget(Box box) const { return box == Box::Editorder ? Editorder : editpoint; }

    TForm1 form_;
    ErrorReporter reporterror_;
    bool writing_ = false;  // a box's text set by the editor, whose change it runs itself
};
