#pragma once

#include "drawingarea.h"
#include "formlayout.h"
#include "pixelmapping.h"
#include "platform.h"
#include "soundplayer.h"
#include "tform1.h"

#include <QWidget>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

class QFrame;
class QLabel;
class QLineEdit;
class QPainter;

// The editor's window on Qt: a widget that feeds the editor its events and blits its picture.
// Its controls are the rows of the window's table, and nothing else.
class QtWindow : public QWidget, private Platform {
    Q_OBJECT

public:
    using ErrorReporter = std::function<void(const QString& caption, const QString& text)>;

    QtWindow(CurveState& state, DragTables& drag, QWidget* parent = nullptr);
    // The drawing area goes first, while the editor it tells its focus to is still whole: the
    // base's destructor would hide the window and move the area's focus after the editor is gone.
    ~QtWindow() override;

    // Replaces the modal error box, for instance by a recorder in tests.
    void seterrorreporter(ErrorReporter reporter) { reporterror_ = std::move(reporter); }
    const Canvas& canvas() const { return form_.canvas(); }
    TForm1& form() { return form_; }
    const PixelMapping& mapping() const { return mapping_; }

    // The control of the table's row, or of that name.
    QWidget* widget(std::size_t index) const { return controls_[index]; }
    QWidget* control(std::string_view name) const { return controls_[formlayout::indexof(name)]; }
    QFrame* panel() const { return panel_; }
    // The drawing area as assistive technology sees it; it covers the window left of the panel.
    QWidget* areawidget() const { return drawingarea_; }
    // The short message shown over the drawing area, or nullptr before the first.
    QLabel* statuslabel() const { return status_; }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::string text(Box box) const override;
    void settext(Box box, const std::string& text) override;
    void repaintarea(const Rect& area) override;
    void releasecapture() override { captured_ = false; }
    void showerror(const std::string& caption, const std::string& text) override;
    std::string executablepath() const override;
    bool play(const Sound& sound) override { return player_.play(sound); }
    void stopsound() override { player_.stop(); }
    void showstatus(const std::string& text) override;
    void placestatus();
    void announce(const std::string& sentence) override;
    void accessiblechanged() override;

    void createpanel();
    QWidget* createcontrol(const formlayout::Control& c);
    void settaborder();
    QLineEdit* box(Box box) const;
    // The panel and the drawing area placed for the window's size and device pixel ratio, and the
    // editor told the client size in picture pixels.
    void fitpicture();
    bool inarea(const QPointF& logical) const;
    // The keyboard pointer over the picture where the editor has one, and the logical rectangle
    // it covers, to repaint when it moves or goes.
    void paintpointer(QPainter& painter) const;
    QRect pointerrect() const;
    // Whether the drawing area's handlers get the event: while the left button holds the mouse,
    // wherever it is; else only over the drawing area.
    bool reaches(const QPointF& logical) const { return captured_ || inarea(logical); }
    // A right or middle press on the panel holds nothing: its moves and release over the drawing
    // area are the drawing area's, though Qt gives them to the pressed widget. Whether it took one.
    bool passestoarea(QMouseEvent* e);

    TForm1 form_;
    PixelMapping mapping_;
    Rect area_;  // the drawing area's device pixels, from the window's top left one
    std::array<QWidget*, formlayout::controlcount> controls_{};
    QFrame* panel_ = nullptr;
    QLabel* status_ = nullptr;  // the short message over the drawing area's bottom left corner
    SoundPlayer player_;
    DrawingArea* drawingarea_ = nullptr;
    QRect pointershown_;  // where the keyboard pointer was last painted
    ErrorReporter reporterror_;
    bool writing_ = false;   // a box's text set by the editor, whose change it runs itself
    bool captured_ = false;  // a left press on the drawing area holds the mouse until the left release
    QWidget* menuheld_ = nullptr;  // a control whose context menu waits for the right release
};
