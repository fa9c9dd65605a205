// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// The library search path the program starts itself again with: the
// operator's entries as written, without the empty ones that the loader would
// read as the working folder.
#include "binding/librarysearchpath.h"

#include <QTest>

#include <optional>
#include <string>

class tst_LibrarySearchPath : public QObject
{
    Q_OBJECT

private slots:
    void emptyEntries_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("kept");

        // Nothing to change: the program starts once, as it always did.
        QTest::newRow("no search path") << "" << false << "";
        QTest::newRow("one folder") << "/opt/maker/lib" << false << "";
        QTest::newRow("two folders") << "/opt/maker/lib:/usr/local/lib" << false << "";
        QTest::newRow("semicolon between folders") << "/opt/a;/opt/b" << false << "";
        QTest::newRow("dot written out") << "." << false << "";
        QTest::newRow("relative folder") << "lib:./lib" << false << "";

        // Empty entries go; every written entry stays, in its place.
        QTest::newRow("prepended to an unset variable") << "/opt/maker/lib:" << true << "/opt/maker/lib";
        QTest::newRow("leading colon") << ":/opt/maker/lib" << true << "/opt/maker/lib";
        QTest::newRow("doubled colon") << "/opt/a::/opt/b" << true << "/opt/a:/opt/b";
        QTest::newRow("only a colon") << ":" << true << "";
        QTest::newRow("only colons") << ":::" << true << "";
        QTest::newRow("trailing semicolon") << "/opt/a;" << true << "/opt/a";
        QTest::newRow("colon then semicolon") << "/opt/a:;/opt/b" << true << "/opt/a:/opt/b";
        QTest::newRow("dot and relative kept") << ".::lib:" << true << ".:lib";
        QTest::newRow("blank is an entry") << " ::/opt/a" << true << " :/opt/a";
    }

    void emptyEntries()
    {
        QFETCH(QString, path);
        QFETCH(bool, changed);
        QFETCH(QString, kept);

        const std::optional<std::string> result = modHeader::libraryPathWithoutEmptyEntries(path.toStdString());
        QCOMPARE(result.has_value(), changed);
        if (changed)
            QCOMPARE(QString::fromStdString(*result), kept);
    }
};

QTEST_APPLESS_MAIN(tst_LibrarySearchPath)
#include "tst_librarysearchpath.moc"
