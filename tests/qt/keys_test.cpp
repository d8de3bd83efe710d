/*
 * Sends key strokes to the window's native handle and counts the buttons' clicked signals, so
 * keyboard focus alone decides which widget reacts. Each test first waits for the window to be
 * active, then sets the focus, then sends the key; without an active window the focus would not
 * take hold. Spies have to exist before the stroke they count.
 */
#include "formfixture.h"

#include <QSignalSpy>

#include <memory>

namespace {

using KeysTest = FormTest;

struct KeyStroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};
// The order matters: the edit box test takes Return and Enter as keys[0] and keys[1].
const KeyStroke keys[] = {
    {Qt::Key_Return, Qt::NoModifier, "Return"},
    {Qt::Key_Enter, Qt::KeypadModifier, "Enter"},
    {Qt::Key_Space, Qt::NoModifier, "Space"},
};

} // namespace

// Each key, pressed and released through the window as the window system delivers it, clicks the
// focused button once and no other.
TEST_F(KeysTest, ReturnEnterAndSpaceClickTheFocusedButtonOnly)
{
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const std::vector<QPushButton*> buttons = {form.Button1, form.Button2, form.Button3, form.Button4,
                                               form.Button5, form.Button6, form.Button7, form.Button8};
    for (QPushButton* focused : buttons)
        for (const KeyStroke& k : keys) {
            // New spies for each stroke start every count at zero; they are held by pointer
            // because a QSignalSpy cannot be copied or moved.
            std::vector<std::unique_ptr<QSignalSpy>> clicks;
            for (QPushButton* b : buttons)
                clicks.push_back(std::make_unique<QSignalSpy>(b, &QPushButton::clicked));
            focused->setFocus(Qt::TabFocusReason);
            QTest::keyClick(form.windowHandle(), k.key, k.modifiers);
            for (std::size_t i = 0; i < buttons.size(); ++i)
                EXPECT_EQ(clicks[i]->count(), buttons[i] == focused ? 1 : 0)
                    << k.name << " on " << focused->objectName().toStdString() << ", clicks of "
                    << buttons[i]->objectName().toStdString();
        }
}

TEST_F(KeysTest, ReturnOnAButtonRunsItsCommand)
{
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The two points span a horizontal segment from x = 40 to x = 140, so the pixel probed below,
    // (90, 40), is its midpoint, away from both points.
    clickall({{40, 40}, {140, 40}});
    form.Button1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(pixel(90, 40), clBlue);  // the control polygon
    EXPECT_TRUE(errors.empty());
}

// In an edit box the keys edit, and Return and Enter click nothing.
TEST_F(KeysTest, ReturnAndEnterInABoxClickNoButton)
{
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    std::vector<std::unique_ptr<QSignalSpy>> clicks;
    for (QPushButton* b : form.Panel1->findChildren<QPushButton*>())
        clicks.push_back(std::make_unique<QSignalSpy>(b, &QPushButton::clicked));
    // Space is left out because in an edit box it types a character.
    for (QLineEdit* box : {form.Editorder, form.editpoint})
        for (const KeyStroke& k : {keys[0], keys[1]}) {
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClick(form.windowHandle(), k.key, k.modifiers);
            EXPECT_EQ(QApplication::focusWidget(), box) << k.name;
        }
    for (const auto& c : clicks)
        EXPECT_EQ(c->count(), 0);
}
