#include "formfixture.h"

#include <QAccessible>
#include <QLabel>

namespace {

using AccessibilityTest = FormTest;

QAccessibleInterface* accessible(QObject* object)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(interface, nullptr) << object->objectName().toStdString();
    return interface;
}

} // namespace

// What a screen reader announces for each control: its role and its name.
TEST_F(AccessibilityTest, EveryControlHasItsRoleAndName)
{
    struct Control {
        QWidget* widget;
        QAccessible::Role role;
        QString name;
    };
    const std::vector<Control> controls = {
        {&form, QAccessible::Window, "Uniform B-splines"},
        {form.drawingarea, QAccessible::Canvas, "Drawing area"},
        {form.Button1, QAccessible::PushButton, "Control polygon"},
        {form.Button2, QAccessible::PushButton, "Clear all"},
        {form.Button3, QAccessible::PushButton, "Close polygon"},
        {form.Button4, QAccessible::PushButton, "Clear last point"},
        {form.Label1, QAccessible::StaticText, "Grau of the b-spline curve"},
        {form.Editorder, QAccessible::EditableText, "Grau of the b-spline curve"},
        {form.Button5, QAccessible::PushButton, "Draw B-spline"},
        {form.Button6, QAccessible::PushButton, "Clear first point"},
        {form.Button7, QAccessible::PushButton, "Clear point"},
        {form.editpoint, QAccessible::EditableText, "Number of the point to clear"},
        {form.Button8, QAccessible::PushButton, "Undo clear point"},
    };
    for (const Control& c : controls) {
        QAccessibleInterface* interface = accessible(c.widget);
        ASSERT_NE(interface, nullptr);
        const std::string name = c.widget->objectName().toStdString();
        EXPECT_EQ(interface->role(), c.role) << name;
        EXPECT_EQ(interface->text(QAccessible::Name), c.name) << name;
        EXPECT_FALSE(interface->state().invisible) << name;
    }
}

// The edit boxes' values are their texts, read as the user changes them.
TEST_F(AccessibilityTest, TheBoxesValuesAreTheirTexts)
{
    EXPECT_EQ(accessible(form.Editorder)->text(QAccessible::Value), "3");
    EXPECT_EQ(accessible(form.editpoint)->text(QAccessible::Value), "0");
    type(form.editpoint, "12");
    EXPECT_EQ(accessible(form.editpoint)->text(QAccessible::Value), "12");
}

TEST_F(AccessibilityTest, TheDegreeBoxIsLabelledByTheLabelBesideIt)
{
    EXPECT_EQ(form.Label1->buddy(), form.Editorder);
    const auto labels = accessible(form.Editorder)->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->object(), form.Label1);
}

// The drawing area is described by the editor, covers the window left of the panel at every size,
// takes the focus by Tab alone and no mouse event: the window handles them.
TEST_F(AccessibilityTest, TheDrawingAreaIsDescribedAndCoversTheWindowLeftOfThePanel)
{
    QAccessibleInterface* area = accessible(form.drawingarea);
    EXPECT_EQ(area->text(QAccessible::Description).toStdString(), form.form().areadescription());
    EXPECT_FALSE(area->text(QAccessible::Description).isEmpty());
    EXPECT_EQ(area->parent()->object(), &form);
    for (QSize size : {QSize(592, 435), QSize(800, 300), QSize(100, 200)}) {
        form.resize(size);
        QApplication::processEvents();
        EXPECT_EQ(form.drawingarea->geometry(), QRect(0, 0, std::max(size.width() - formlayout::panelwidth, 0), size.height()));
    }
    form.resize(592, 435);
    EXPECT_EQ(form.drawingarea->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(form.childAt(100, 100), nullptr);  // a click there goes to the window itself
    EXPECT_EQ(form.childAt(465 + 20, 30), form.Button1);
}
