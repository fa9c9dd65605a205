// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// The window as the operator first sees it, before any run.
#include "form1probe.h"
#include "softboardscript.h"

#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

// Each test builds its own Form1, shows it and waits until it is exposed, so geometry, visibility
// and scroll bar settings are read from a window that is really on screen.
class TestForm1 : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before every test function and every data row, so the software board's
    // call record starts empty each time; the empty call list checked in
    // startsEmptyWithoutTouchingTheLibrary depends on this.
    void init() { softboard::reset(); }

    void startsEmptyWithoutTouchingTheLibrary();
    void controlsStandWhereTheyBelong_data();
    void controlsStandWhereTheyBelong();
    void resizingMovesNothing();
    void outputBoxScrollsOnlyVertically();
};

void TestForm1::startsEmptyWithoutTouchingTheLibrary()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(form.windowTitle(), u"Form1"_s);
    QCOMPARE(form.size(), QSize(602, 684));
    QCOMPARE(Form1Probe::text(form), QString());
    QCOMPARE(Form1Probe::display(form).toPlainText(), QString());
    // Creating and showing the form must not call into the library at all; the first library call
    // belongs to a Start click.
    QCOMPARE(softboard::calledFunctions(), QStringList());
}

void TestForm1::controlsStandWhereTheyBelong_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");

    // The caption column is empty for the output box because only QPushButton controls have their
    // text compared.
    QTest::newRow("txtOutput") << u"txtOutput"_s << u"OutputBox"_s << QRect(16, 8, 569, 601) << QString();
    QTest::newRow("btnStart") << u"btnStart"_s << u"QPushButton"_s << QRect(32, 632, 121, 33) << u"Start"_s;
    QTest::newRow("btnExit") << u"btnExit"_s << u"QPushButton"_s << QRect(432, 632, 121, 33) << u"Exit"_s;
}

void TestForm1::controlsStandWhereTheyBelong()
{
    QFETCH(QString, objectName);
    QFETCH(QString, className);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);

    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    auto *control = form.findChild<QWidget *>(objectName);
    QVERIFY(control);
    // The class name is compared exactly, so a subclass of QPushButton in place of the button
    // would fail this row.
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
    QCOMPARE(control->geometry(), geometry);
    QVERIFY(control->isVisible());
    QVERIFY(control->isEnabled());
    if (auto *button = qobject_cast<QPushButton *>(control))
        QCOMPARE(button->text(), caption);
}

void TestForm1::resizingMovesNothing()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QList<QWidget *> controls{&Form1Probe::output(form), &Form1Probe::startButton(form),
                                    &Form1Probe::exitButton(form)};
    QList<QRect> before;
    for (QWidget *control : controls)
        before << control->geometry();

    // Growing the window to 900x900 and then shrinking it to 300x200 must leave every control at
    // the geometry it had right after showing.
    for (const QSize size : {QSize(900, 900), QSize(300, 200)}) {
        form.resize(size);
        // Lets the resize events be handled before the sizes and geometries are read.
        QCoreApplication::processEvents();
        QCOMPARE(form.size(), size);
        for (qsizetype i = 0; i < controls.size(); ++i)
            QCOMPARE(controls[i]->geometry(), before[i]);
    }
}

void TestForm1::outputBoxScrollsOnlyVertically()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QPlainTextEdit &display = Form1Probe::display(form);

    QCOMPARE(display.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(display.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(display.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(display.isReadOnly());
    // Equal to the box's own rect means the display sits at (0, 0) inside the output box and
    // covers it exactly.
    QCOMPARE(display.geometry(), Form1Probe::output(form).rect()); // it fills the box
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
