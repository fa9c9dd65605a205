// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// Timers: the power-on delay and the watchdog countdown, each written and
// read back, and the board's reset count.
#include "console/form1.h"

#include "binding/modheader.h"
#include "console/textforms.h"

using namespace modHeader;
using namespace Qt::StringLiterals;

void Form1::TestSetPowerOnDly()
{
    std::int32_t powerOnDlyAnswer = 10;
    lngLastStatus = WD_SetPowerOnDlyTimes(lngDevHandle, 600, 0, 1, powerOnDlyAnswer);
    if (lngLastStatus == 0) {
        // Bit 0 alone says whether the board refused the delay because its
        // watchdog is already armed.
        if (powerOnDlyAnswer & 1)
            log.append(u"-- POD -- FAIL! - WDog already armed - Can not set POD now"_s + CrLf);
        else
            log.append(u"-- POD -- Successfully Set."_s + CrLf);
    }
    log.refresh();
}

void Form1::TestGetPowerOnDly()
{
    std::int32_t powerOnDlyTime = -1;
    std::int32_t nvPowerOnDlyTime = 0;
    lngLastStatus = WD_GetPowerOnDlyTimes(lngDevHandle, powerOnDlyTime, nvPowerOnDlyTime);
    if (lngLastStatus == 0) {
        log.append(u"-- POD -- Time = "_s + decText(powerOnDlyTime) + CrLf);
        log.append(u"-- POD -- NV Time = "_s + decText(nvPowerOnDlyTime) + CrLf);
    }
    log.refresh();
}

void Form1::TestSetWdogTimes()
{
    lngLastStatus = WD_SetWdogTimes(lngDevHandle, 600, 0, 1);
    if (lngLastStatus == 0)
        log.append(u"-- WDG TIME -- New Countdown Timer Write OK"_s + CrLf);
    log.refresh();
}

void Form1::TestGetWdogTimes()
{
    std::int32_t countdownTime = -1;
    std::int32_t nvCountdownTime = 0;
    std::int32_t holdingRegisterTime = 0;
    std::int32_t dipSwitchTime = 0;
    lngLastStatus = WD_GetWdogTimes(lngDevHandle, countdownTime, nvCountdownTime, holdingRegisterTime, dipSwitchTime);
    if (lngLastStatus == 0) {
        log.append(u"-- WDG TIME -- Current Countdown Time = "_s + decText(countdownTime) + CrLf);
        log.append(u"-- WDG TIME -- Current NV Countdown Time = "_s + decText(nvCountdownTime) + CrLf);
        log.append(u"-- WDG TIME -- Current Holding Register Time = "_s + decText(holdingRegisterTime) + CrLf);
        log.append(u"-- WDG TIME -- Current DipSwitch Time = "_s + decText(dipSwitchTime) + CrLf);
    }
    log.refresh();
}

void Form1::TestResetCount()
{
    std::int32_t resetCount = 0;
    lngLastStatus = WD_GetResetCount(lngDevHandle, 1, resetCount);
    // The only count shown in hexadecimal, without "0x".
    if (lngLastStatus == 0)
        log.append(u"-- RST COUNT -- Reset Count = "_s + hexText(resetCount) + CrLf);
    log.refresh();
}
