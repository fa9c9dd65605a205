// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// What ends the program, each in a process of its own: Exit, closing the
// window, and a device library or function that cannot be found; and a
// complete run in such a process, as the software board traces it.
#include "golden.h"

#include <QDir>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Outcome {
    int exitCode = -1;
    QString out;
    QStringList tracedCalls; // the software board's trace lines, function names only
    QString trace;           // the same lines whole, without their "softboard: "
    QString err;
};

Outcome runForm(const QString &action, const QString &libraryDir)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
#if defined(Q_OS_WIN)
    // Windows searches PATH for DLLs: the library's folder, and Qt's own.
    environment.insert(u"PATH"_s, QDir::toNativeSeparators(libraryDir) + u';'
                                      + QDir::toNativeSeparators(QLibraryInfo::path(QLibraryInfo::BinariesPath)));
#else
    environment.insert(u"LD_LIBRARY_PATH"_s, libraryDir);
#endif
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"SOFTBOARD_TRACE"_s, u"1"_s);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(FORMPROCESS_PATH), {action});
    Outcome outcome;
    if (!process.waitForFinished(60'000)) {
        process.kill();
        process.waitForFinished();
        outcome.err = u"the program did not end within a minute; its output: "_s
            + QString::fromLocal8Bit(process.readAllStandardOutput());
        return outcome;
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        outcome.err = u"the program crashed: "_s + QString::fromLocal8Bit(process.readAllStandardError());
        return outcome;
    }
    outcome.exitCode = process.exitCode();
    // Line ends as C's text mode writes them: CR LF on Windows.
    outcome.out = QString::fromLocal8Bit(process.readAllStandardOutput()).remove(u'\r');
    outcome.err = QString::fromLocal8Bit(process.readAllStandardError()).remove(u'\r');
    for (const QString &line : outcome.err.split(u'\n')) {
        if (line.startsWith(u"softboard: "_s)) {
            outcome.tracedCalls << line.mid(11).section(u'(', 0, 0);
            outcome.trace += line.mid(11) + u'\n';
        }
    }
    return outcome;
}

} // namespace

class TestProgramEnd : public QObject
{
    Q_OBJECT

private slots:
    void endsWithoutCallingTheLibrary_data();
    void endsWithoutCallingTheLibrary();
    void libraryThatCannotBeLoadedEndsTheRun_data();
    void libraryThatCannotBeLoadedEndsTheRun();
    void missingFunctionEndsTheRunAtItsCall();
    void completeRunAsTheBoardTracesIt();
};

void TestProgramEnd::endsWithoutCallingTheLibrary_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("Exit pressed") << u"exit"_s;
    QTest::newRow("window closed") << u"close"_s;
}

void TestProgramEnd::endsWithoutCallingTheLibrary()
{
    QFETCH(QString, action);

    const Outcome outcome = runForm(action, QStringLiteral(SOFTBOARD_DIR));

    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.out, u"event loop ended\n"_s);
    QCOMPARE(outcome.tracedCalls, QStringList());
}

void TestProgramEnd::libraryThatCannotBeLoadedEndsTheRun_data()
{
    QTest::addColumn<QByteArray>("fileContent"); // empty: no file at all

    QTest::newRow("no library file") << QByteArray();
    QTest::newRow("file is not a shared library") << QByteArray("not a library\n");
}

void TestProgramEnd::libraryThatCannotBeLoadedEndsTheRun()
{
    QFETCH(QByteArray, fileContent);
    QTemporaryDir libraryDir;
    QVERIFY(libraryDir.isValid());
    if (!fileContent.isEmpty()) {
        QFile file(libraryDir.filePath(u"Brenvik.dll"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fileContent);
    }

    const Outcome outcome = runForm(u"start"_s, libraryDir.path());

    QVERIFY2(outcome.exitCode > 0, qPrintable(outcome.err));
    // The operator sees the loader's reason in a dialog; standard error
    // carries the same text. Nothing runs after it.
    QVERIFY2(outcome.out.startsWith(u"dialog: Cannot load the device library"_s), qPrintable(outcome.out));
    QVERIFY(outcome.out.contains(u"Brenvik.dll"_s));
    QVERIFY(!outcome.out.contains(u"run ended"_s));
    QVERIFY(!outcome.out.contains(u"event loop ended"_s));
    QVERIFY(outcome.err.contains(outcome.out.section(u'\n', 0, 0).mid(8)));
}

void TestProgramEnd::missingFunctionEndsTheRunAtItsCall()
{
    // A library without WD_GetBuzzer, which the run first calls half-way
    // through, with the board open.
    const Outcome outcome = runForm(u"start"_s, QStringLiteral(SOFTBOARD_WITHOUT_GETBUZZER_DIR));

    QVERIFY2(outcome.exitCode > 0, qPrintable(outcome.err));
    QVERIFY2(outcome.out.startsWith(u"dialog: Cannot find the function WD_GetBuzzer"_s), qPrintable(outcome.out));
    QVERIFY(!outcome.out.contains(u"run ended"_s));
    QVERIFY(outcome.err.contains(outcome.out.section(u'\n', 0, 0).mid(8)));
    // The calls before it happened; nothing after it did, not even the close,
    // and the Start click made while the dialog was up started no second run.
    QCOMPARE(outcome.tracedCalls.value(0), u"WD_GetDllVersion"_s);
    QCOMPARE(outcome.tracedCalls.count(u"WD_Open"_s), 1);
    QCOMPARE(outcome.tracedCalls.constLast(), u"WD_SetBuzzer"_s);
    QVERIFY(!outcome.tracedCalls.contains(u"WD_Close"_s));
}

void TestProgramEnd::completeRunAsTheBoardTracesIt()
{
    // Every call of a run with the arguments it brought, what its outputs
    // held when it returned, and its result: the same file that the Windows
    // build's run from its installed folder is held to.
    const Outcome outcome = runForm(u"start"_s, QStringLiteral(SOFTBOARD_DIR));

    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.out, u"run ended\nevent loop ended\n"_s);
    QCOMPARE(outcome.trace, golden(u"first-run.trace"_s));
}

QTEST_MAIN(TestProgramEnd)
#include "tst_programend.moc"
