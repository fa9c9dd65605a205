// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// Complete runs on the default software board, compared whole with the
// transcripts kept in tests/golden: every line of the log, and every library
// call with its arguments, in order.
#include "binding/modheader.h"
#include "form1probe.h"
#include "golden.h"
#include "softboardscript.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// One line per call: the function, its by-value arguments, the presets its
// outputs held on entry (&), the byte buffers it was handed (hex, or how many
// zero bytes), and what it returned.
QString callTranscript(const std::vector<SoftBoardCall> &calls)
{
    QString text;
    for (const SoftBoardCall &call : calls) {
        QStringList inputs;
        for (int i = 0; i < call.argCount; ++i)
            inputs << QString::number(call.args[i]);
        for (int i = 0; i < call.valueCount; ++i)
            inputs << u"&"_s + QString::number(call.valuesOnEntry[i]);
        for (int i = 0; i < call.bufferCount; ++i) {
            const QByteArray bytes = softboard::bufferOf(call, i);
            inputs << (bytes.count('\0') == bytes.size() ? u"[%1 zero bytes]"_s.arg(bytes.size())
                                                           : u"["_s + QString::fromLatin1(bytes.toHex()) + u"]"_s);
        }
        text += softboard::name(call.function) + u'(' + inputs.join(u", "_s) + u") -> "_s
                + QString::number(call.result) + u'\n';
    }
    return text;
}

} // namespace

class TestFullRun : public QObject
{
    Q_OBJECT

private slots:
    void twoRunsOnTheDefaultBoard();
    void startClickInsideALibraryCallStartsNoSecondRun_data();
    void startClickInsideALibraryCallStartsNoSecondRun();
};

void TestFullRun::twoRunsOnTheDefaultBoard()
{
    softboard::reset();
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    Form1Probe::startButton(form).click();
    QCOMPARE(Form1Probe::text(form), golden(u"first-run.log"_s).replace(u'\n', u"\r\n"_s));
    // On screen each CR LF is one line break.
    QCOMPARE(Form1Probe::display(form).toPlainText(), golden(u"first-run.log"_s));
    QCOMPARE(callTranscript(softboard::trace()), golden(u"first-run.calls"_s));
    QCOMPARE(modHeader::lngLastStatus, 0);

    // The board keeps what the first run set: its watchdog is now armed, so
    // the second run is refused the power-on delay.
    const std::size_t firstRunCalls = softboard::trace().size();
    Form1Probe::startButton(form).click();
    std::vector<SoftBoardCall> secondRun = softboard::trace();
    secondRun.erase(secondRun.begin(), secondRun.begin() + static_cast<std::ptrdiff_t>(firstRunCalls));
    QCOMPARE(Form1Probe::text(form), golden(u"second-run.log"_s).replace(u'\n', u"\r\n"_s));
    QCOMPARE(callTranscript(secondRun), golden(u"second-run.calls"_s));
}

void TestFullRun::startClickInsideALibraryCallStartsNoSecondRun_data()
{
    QTest::addColumn<SoftBoardFunction>("function");

    QTest::newRow("before the open") << SOFTBOARD_WD_GetDllVersion;
    QTest::newRow("board open, in a step") << SOFTBOARD_WD_GetTempTickle;
    QTest::newRow("at the close") << SOFTBOARD_WD_Close;
}

void TestFullRun::startClickInsideALibraryCallStartsNoSecondRun()
{
    QFETCH(SoftBoardFunction, function);
    softboard::reset();
    modHeader::lngDevHandle = 0; // as at program start, which the transcript shows
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QPushButton &start = Form1Probe::startButton(form);

    // A library that runs a message loop inside a call, with a click on
    // Start waiting in the queue. One click only: a second run that it
    // started would show in the text and the calls, instead of starting a
    // third run, and so on until the stack ran out.
    int clicksDelivered = 0;
    bool clickPosted = false;
    connect(&start, &QPushButton::clicked, &form, [&] { ++clicksDelivered; });
    const softboard::OnCall messageLoop(function, [&] {
        if (std::exchange(clickPosted, true))
            return;
        const QPointF middle = QRectF(start.rect()).center();
        const QPointF global = start.mapToGlobal(middle);
        QCoreApplication::postEvent(&start, new QMouseEvent(QEvent::MouseButtonPress, middle, global, Qt::LeftButton,
                                                            Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(&start, new QMouseEvent(QEvent::MouseButtonRelease, middle, global,
                                                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        QCoreApplication::processEvents();
    });
    start.click();

    QCOMPARE(clicksDelivered, 2); // the click got through, and was ignored
    QCOMPARE(Form1Probe::text(form), golden(u"first-run.log"_s).replace(u'\n', u"\r\n"_s));
    QCOMPARE(callTranscript(softboard::trace()), golden(u"first-run.calls"_s));
}

QTEST_MAIN(TestFullRun)
#include "tst_fullrun.moc"
