// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// The window as a screen reader and a keyboard reach it: what Qt's
// accessibility interface reports for each control, Tab and Shift+Tab
// through the controls, and Space on the focused one. Keys go to the window,
// as the platform delivers them, not to a chosen widget.
#include "form1probe.h"
#include "softboardscript.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void init() { softboard::reset(); }

    void screenReaderAnnouncesEachControl_data();
    void screenReaderAnnouncesEachControl();
    void screenReaderReadsTheOutput();
    void tabMovesThroughTheControls_data();
    void tabMovesThroughTheControls();
    void spacePressesTheFocusedButton_data();
    void spacePressesTheFocusedButton();
};

namespace {

// Shows the window and makes it the active one, so that it has the keyboard.
bool showActive(Form1 &form)
{
    form.show();
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form);
}

// Where the keyboard and a screen reader land on a control: the output box
// hands its focus to the text view inside it.
QWidget *landingOf(QWidget *control)
{
    return control->focusProxy() ? control->focusProxy() : control;
}

// The control (txtOutput, btnStart, btnExit) that holds `widget`.
QString controlOf(const QWidget *widget)
{
    while (widget && widget->objectName().isEmpty())
        widget = widget->parentWidget();
    return widget ? widget->objectName() : QString();
}

// Whether a screen reader walking down from `root` comes to `target`.
bool reachable(QAccessibleInterface *root, QAccessibleInterface *target)
{
    if (root == target)
        return true;
    for (int i = 0; i < root->childCount(); ++i) {
        if (QAccessibleInterface *child = root->child(i); child && reachable(child, target))
            return true;
    }
    return false;
}

} // namespace

void TestAccessibility::screenReaderAnnouncesEachControl_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    QTest::newRow("output box") << u"txtOutput"_s << QAccessible::EditableText << u"Test output"_s
                                << u"What the last run learned from the board, one result a line"_s;
    QTest::newRow("Start") << u"btnStart"_s << QAccessible::Button << u"Start"_s
                           << u"Runs the test sequence on the watchdog board and writes the results into the test output"_s;
    QTest::newRow("Exit") << u"btnExit"_s << QAccessible::Button << u"Exit"_s << u"Ends the program"_s;
}

void TestAccessibility::screenReaderAnnouncesEachControl()
{
    QFETCH(QString, objectName);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, description);

    Form1 form;
    QVERIFY(showActive(form));
    auto *control = form.findChild<QWidget *>(objectName);
    QVERIFY(control);

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(landingOf(control));
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Description), description);
    QVERIFY(accessible->state().focusable);
    QVERIFY(!accessible->state().invisible);
    // A screen reader walks down from the window and comes to the control.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&form);
    QVERIFY(window);
    QVERIFY(reachable(window, accessible));
}

void TestAccessibility::screenReaderReadsTheOutput()
{
    Form1 form;
    QVERIFY(showActive(form));
    Form1Probe::startButton(form).click(); // a complete run on the software board
    QCOMPARE(softboard::calledFunctions().value(0), u"WD_GetDllVersion"_s);
    QCOMPARE(softboard::calledFunctions().constLast(), u"WD_Close"_s);

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(landingOf(&Form1Probe::output(form)));
    QVERIFY(accessible);
    QVERIFY(accessible->state().readOnly);
    QAccessibleTextInterface *text = accessible->textInterface();
    QVERIFY(text);
    // What is read out is every line of the run, as the box shows them (the
    // box's document ends lines with a paragraph break, read out as LF).
    QString shown = Form1Probe::text(form);
    shown.replace(u"\r\n"_s, u"\n"_s);
    QVERIFY(shown.contains(u"WDog Closed."_s));
    QCOMPARE(text->text(0, text->characterCount()), shown);
}

void TestAccessibility::tabMovesThroughTheControls_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("to");

    const Qt::KeyboardModifiers tab = Qt::NoModifier;
    const Qt::KeyboardModifiers shiftTab = Qt::ShiftModifier;
    QTest::newRow("Tab from the output box") << u"txtOutput"_s << tab << u"btnStart"_s;
    QTest::newRow("Tab from Start") << u"btnStart"_s << tab << u"btnExit"_s;
    QTest::newRow("Tab from Exit") << u"btnExit"_s << tab << u"txtOutput"_s;
    QTest::newRow("Shift+Tab from the output box") << u"txtOutput"_s << shiftTab << u"btnExit"_s;
    QTest::newRow("Shift+Tab from Exit") << u"btnExit"_s << shiftTab << u"btnStart"_s;
    QTest::newRow("Shift+Tab from Start") << u"btnStart"_s << shiftTab << u"txtOutput"_s;
}

void TestAccessibility::tabMovesThroughTheControls()
{
    QFETCH(QString, from);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, to);

    Form1 form;
    QVERIFY(showActive(form));
    auto *start = form.findChild<QWidget *>(from);
    QVERIFY(start);
    start->setFocus(Qt::OtherFocusReason);
    QCOMPARE(controlOf(QApplication::focusWidget()), from);

    QTest::keyClick(form.windowHandle(), Qt::Key_Tab, modifiers);
    QCOMPARE(controlOf(QApplication::focusWidget()), to);
    // Moving the focus is all a Tab does: nothing is pressed.
    QCOMPARE(softboard::calledFunctions(), QStringList());
}

void TestAccessibility::spacePressesTheFocusedButton_data()
{
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("startClicks");
    QTest::addColumn<int>("exitClicks");

    QTest::newRow("output box: nothing") << 0 << 0 << 0;
    QTest::newRow("Start") << 1 << 1 << 0;
    QTest::newRow("Exit") << 2 << 0 << 1;
}

void TestAccessibility::spacePressesTheFocusedButton()
{
    QFETCH(int, tabs);
    QFETCH(int, startClicks);
    QFETCH(int, exitClicks);

    Form1 form;
    QVERIFY(showActive(form));
    QSignalSpy startClicked(&Form1Probe::startButton(form), &QPushButton::clicked);
    QSignalSpy exitClicked(&Form1Probe::exitButton(form), &QPushButton::clicked);
    Form1Probe::output(form).setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(form.windowHandle(), Qt::Key_Tab);

    QTest::keyClick(form.windowHandle(), Qt::Key_Space);
    QCOMPARE(startClicked.count(), startClicks);
    QCOMPARE(exitClicked.count(), exitClicks);
    // Start really ran the sequence; Exit and the output box touch no board.
    QCOMPARE(softboard::calledFunctions().contains(u"WD_Close"_s), startClicks == 1);
    QCOMPARE(Form1Probe::text(form).contains(u"WDog Closed."_s), startClicks == 1);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
