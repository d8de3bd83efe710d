#pragma once

#include "canvas.h"
#include "curvestate.h"
#include "dragtables.h"

#include <QWidget>

#include <functional>
#include <string>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The editor's one window: a drawing area backed by an image, and the panel of controls.
// Handlers change the curve state and draw into the image; painting only copies it.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    using ErrorReporter = std::function<void(const QString& caption, const QString& text)>;

    static constexpr int panelwidth = 127;

    TForm1(CurveState& state, DragTables& drag, QWidget* parent = nullptr);

    // Replaces the modal error box, for instance by a recorder in tests.
    void seterrorreporter(ErrorReporter reporter) { reporterror_ = std::move(reporter); }
    const Canvas& canvas() const { return surface_; }

    void inici();
    void ratadown(int X, int Y);
    void rataup(int X, int Y);
    void ratamou(int X, int Y);
    void poligoncontrol();
    void bspline();
    void canviaorder();
    void bototanca();
    void botoborrar();
    void borraultim();
    void borraprimer();
    void puntaborrar();
    void borraunpunt();
    void desferborra();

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
    void createpanel();
    template <class Control, class Signal>
    Control* addcontrol(const char* name, const QString& text, QRect geometry, Signal signal, void (TForm1::*handler)());
    QPushButton* addbutton(const char* name, const QString& caption, QRect geometry, void (TForm1::*handler)());
    QLineEdit* addedit(const char* name, const QString& text, QRect geometry, void (TForm1::*handler)());
    void erasemarker(TPoint p);
    void erasepreview();
    void movegrabbed(int X, int Y);
    void samplepreview();
    void drawpreview();
    void startup();
    template <class Handler>
    void guarded(Handler handler);
    void fail(const std::string& message);
    void showerror(const QString& caption, const QString& text);

    CurveState& state_;
    DragTables& drag_;
    Canvas surface_;
    ErrorReporter reporterror_;
    bool started_ = false;
    bool captured_ = false;  // a press on the drawing area holds the mouse until its release
    int depth_ = 0;          // handlers running; more than one when a box write nests its change handler
};
