// Library message and board identity: steps that only read, showing what the
// library and the board say about themselves.
#include "console/form1.h"

#include "binding/modheader.h"
#include "console/textforms.h"

#include <QStringDecoder>

#include <cstring>

#if defined(Q_OS_WIN)
#  ifndef NOMINMAX
#    define NOMINMAX
#  endif
#  include <windows.h>
#endif

using namespace modHeader;
using namespace Qt::StringLiterals;

namespace {

// The library's message read in the system's code page; a byte it cannot map
// shows as U+FFFD, also at the cut after 256 bytes (Stateless: nothing is
// held back for a next piece). A leading byte order mark stays in the text
// instead of being dropped, so a message the library did write never reads
// as empty.
QString messageText(QByteArrayView bytes)
{
    constexpr auto flags = QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;
#if defined(Q_OS_WIN)
    // Windows: the ANSI code page. Qt hands the text to Windows' conversion
    // and leaves out whatever that refuses, without a trace: a byte the code
    // page has no character for, a lead byte whose pair makes no character
    // (together with the byte after it, which may be a letter or a space),
    // and a lead byte cut off by the end of the 256 bytes. So the text is
    // read one character at a time: a character that gives nothing shows as
    // U+FFFD, and after a lead byte that gives nothing the next byte is read
    // again as a character of its own.
    QString text;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const bool pair = IsDBCSLeadByte(static_cast<BYTE>(bytes[at])) && at + 1 < bytes.size();
        const qsizetype length = pair ? 2 : 1;
        const QString character = QStringDecoder(QStringDecoder::System, flags)(bytes.sliced(at, length));
        if (character.isEmpty()) {
            text += QChar::ReplacementCharacter;
            ++at;
        } else {
            text += character;
            at += length;
        }
    }
    return text;
#else
    QStringDecoder toText(QStringDecoder::System, flags);
    return toText(bytes);
#endif
}

} // namespace

void Form1::GetTextMessages()
{
    // Both buffers start as 256 zero bytes and a terminating zero (and a
    // zeroed margin). The first is scratch space for the library and is
    // never shown.
    MessageBuffer msgBuffer1{};
    MessageBuffer msgBuffer2{};
    lngLastStatus = WD_GetErrorInfoMsg(msgBuffer1, msgBuffer2);

    // The message ends at its first zero byte, or after 256 bytes when the
    // library wrote none: the terminating byte and the margin behind it are
    // never read as text.
    const auto messageLength = static_cast<qsizetype>(strnlen(msgBuffer2.data(), MessageTextBytes));
    const QString infoMessage = messageText(QByteArrayView(msgBuffer2.data(), messageLength));

    // The message alone decides: the library may report a code with it.
    if (!infoMessage.isEmpty()) {
        log.append(u"InfoMessage: "_s + infoMessage);
        log.append(CrLf);
    }
    log.refresh();
}

void Form1::TestBoardInfo()
{
    std::int32_t boardType = 0;
    lngLastStatus = WD_GetWDogType(lngDevHandle, boardType);
    if (lngLastStatus == 0)
        log.append(u"-- Type    -- Board Type = "_s + decText(boardType) + CrLf);

    // Asked whatever the type call returned.
    std::int32_t statusBits = 0;
    std::int32_t dipSwitch = 0;
    std::int32_t firmwareVersion = 0;
    std::int32_t tickleCount = 0;
    std::int32_t diagnosticBits = 0;
    lngLastStatus = WD_GetDeviceInfo(lngDevHandle, statusBits, dipSwitch, firmwareVersion, tickleCount, diagnosticBits);
    if (lngLastStatus == 0) {
        log.append(u"-- STATUS -- Board Status Bits = 0x"_s + hexText(statusBits) + CrLf);
        // Major version in the high part, minor version in the low byte.
        log.append(u"-- VERSION -- Firmware Version: "_s + decText(firmwareVersion / 256) + u'.'
                   + decText(firmwareVersion & 0xFF) + CrLf);
        log.append(u"-- DIP SW -- Current Dip Switch = 0x"_s + hexText(dipSwitch) + CrLf);
        log.append(u"-- TICKLE -- Tickle count = "_s + decText(tickleCount) + CrLf);
        log.append(u"-- DIAG   -- Board Diagnostic Bits = 0x"_s + hexText(diagnosticBits) + CrLf);
    }
    log.refresh();
}

void Form1::TestTempTickle()
{
    std::int32_t degrees = 0;
    std::int32_t halfDegreeFlag = 0;
    std::int32_t tickleCount = 0;
    lngLastStatus = WD_GetTempTickle(lngDevHandle, degrees, halfDegreeFlag, tickleCount);
    if (lngLastStatus == 0) {
        // Any nonzero flag, negative ones too, adds the half degree.
        log.append(u"-- TEMP -- Temp = "_s + decText(degrees) + u'.' + (halfDegreeFlag != 0 ? u'5' : u'0') + u'C'
                   + CrLf);
        log.append(u"-- TICKLE -- Tickle count = "_s + decText(tickleCount) + CrLf);
    }
    log.refresh();
}
