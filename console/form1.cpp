// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

#include "console/form1.h"

#include "console/form1layout.h"
#include "console/outputbox.h"

#include <QCoreApplication>
#include <QPushButton>

// The controls are placed by hand, not by a layout: nothing moves when the
// window is resized.
namespace {
constexpr QSize clientSize{FORM1_CLIENT_SIZE};
#define FORM1_GEOMETRY(name, left, top, width, height) constexpr QRect name##Geometry{left, top, width, height};
FORM1_CONTROLS(FORM1_GEOMETRY)
#undef FORM1_GEOMETRY
} // namespace

Form1::Form1(QWidget *parent)
    : QWidget(parent)
    , txtOutput(new OutputBox(this))
    , btnStart(new QPushButton(QStringLiteral("Start"), this))
    , btnExit(new QPushButton(QStringLiteral("Exit"), this))
    , log(*txtOutput)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    resize(clientSize);

    txtOutput->setObjectName(QStringLiteral("txtOutput"));
    txtOutput->setGeometry(txtOutputGeometry);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    btnStart->setGeometry(btnStartGeometry);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    btnExit->setGeometry(btnExitGeometry);

    // Tab goes from the output box to Start to Exit and round again.
    setTabOrder(txtOutput, btnStart);
    setTabOrder(btnStart, btnExit);
    // What a screen reader announces for each button (the output box names
    // its own text view, where the keyboard and a screen reader land).
    btnStart->setAccessibleName(QStringLiteral("Start"));
    btnStart->setAccessibleDescription(
        QStringLiteral("Runs the test sequence on the watchdog board and writes the results into the test output"));
    btnExit->setAccessibleName(QStringLiteral("Exit"));
    btnExit->setAccessibleDescription(QStringLiteral("Ends the program"));

    connect(btnStart, &QPushButton::clicked, this, &Form1::btnStart_Click);
    connect(btnExit, &QPushButton::clicked, this, &Form1::btnExit_Click);
}

void Form1::btnExit_Click()
{
    QCoreApplication::exit(0);
}
