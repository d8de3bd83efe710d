#pragma once

#include <QWidget>

// The part of the window the curve is drawn on, as assistive technology sees it: a canvas with a
// name and a description. The window paints the drawing and takes its mouse events itself, so
// this widget draws nothing and lets every mouse event through to the window.
class DrawingArea : public QWidget {
    Q_OBJECT

public:
    explicit DrawingArea(QWidget* window);
};
