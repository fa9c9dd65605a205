; The Windows installer of Watchdog Tester: a per-machine install of the
; finished folder (scripts/build-windows.sh), with Start-menu shortcuts, an
; optional desktop shortcut, an uninstaller and an Apps & features entry.
;
; Made by scripts/windows/make-installer.sh, which defines on the command line:
;   VERSION             the program's version, e.g. 1.0
;   PUBLISHER           who makes it, and COPYRIGHT, its copyright line (both
;                       from the Debian packages' copyright file)
;   VI_VERSION          the same with four numbers, e.g. 1.0.0.0
;   ICON                the .ico of the installer, the uninstaller and the pages
;   OUTFILE             the installer to write
;   PAYLOAD             a generated include: the folder's files, read at build
;                       time (macros InstallPayload and UninstallPayload,
;                       and PAYLOAD_KIB, their size rounded up file by file)
;
; Command line of the installer: /S (silent), /D=FOLDER (last, unquoted) and
; /DesktopShortcut (a desktop shortcut, as the unselected choice on the
; components page gives). The uninstaller takes /S.

Unicode true
; One LZMA stream over all files: the smallest installer. makensis' LZMA
; output depends only on its input, so the same folder gives the same bytes.
SetCompressor /SOLID lzma
; No file times in the installer (by default File stores each file's time and
; sets it on install): the installer then depends only on the files' names and
; bytes, whatever times the folder has. Installed files carry the install time.
SetDateSave off
ManifestDPIAware true
; Per machine: Program Files, the all-users Start menu and HKLM.
RequestExecutionLevel admin

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include "${PAYLOAD}"

!define PRODUCT "Watchdog Tester"
!define PROGRAM "watchdog-tester.exe"
!define SOFTBOARD_LAUNCHER "softboard\watchdog-tester-softboard.exe"
!define UNINSTALLER "uninstall.exe"
; 32-bit registry view (the only one a 32-bit installer sees by default): on
; 64-bit Windows the key lands under WOW6432Node, where Apps & features
; looks for 32-bit programs.
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\org.watchdogtester.WatchdogTester"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
!define SOFTBOARD_SHORTCUT "$SMPROGRAMS\${PRODUCT} (Software Board).lnk"
!define DESKTOP_SHORTCUT "$DESKTOP\${PRODUCT}.lnk"

Name "${PRODUCT}"
; The product in the line above the buttons, rather than the tool and its
; package version.
BrandingText "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
; The installer is a 32-bit program, so on 64-bit Windows $PROGRAMFILES is
; "Program Files (x86)" (WOW64 gives it that folder), the place of a 32-bit
; program; on 32-bit Windows it is "Program Files".
InstallDir "$PROGRAMFILES\${PRODUCT}"
; A second install goes where the first one is, unless /D= or the directory
; page says otherwise.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" InstallLocation

VIProductVersion "${VI_VERSION}"
VIFileVersion "${VI_VERSION}"
VIAddVersionKey /LANG=1033 ProductName "${PRODUCT}"
VIAddVersionKey /LANG=1033 ProductVersion "${VERSION}"
VIAddVersionKey /LANG=1033 CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=1033 LegalCopyright "${COPYRIGHT}"
VIAddVersionKey /LANG=1033 FileDescription "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 FileVersion "${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

; The welcome page warns before anything is installed: Start is not a
; read-only check.
!define MUI_WELCOMEPAGE_TEXT "Setup will install ${PRODUCT} ${VERSION}, which tests a PC watchdog board through the board maker's library, or without a board on its software board.$\r$\n$\r$\nOn a real board, each run writes settings and switches outputs of the board, overwrites three non-volatile settings (their old values are lost) and asks the board to restart the computer about 10 seconds later: save your work before you press Start.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE English

Section "${PRODUCT}" SectionProgram
    SectionIn RO
    ; The topmost of the folders above $INSTDIR that do not exist yet (/D=
    ; or the directory page may name one under a new folder): this install
    ; makes them, so the uninstaller removes them again, when empty.
    StrCpy $R0 ""
    StrCpy $R1 "$INSTDIR"
    ${Do}
        ${GetParent} $R1 $R1
        ${If} $R1 == ""
        ${OrIf} ${FileExists} "$R1\*.*"
            ${Break}
        ${EndIf}
        StrCpy $R0 $R1
    ${Loop}
    ; An install over an earlier one in the same folder keeps that one's
    ; record; any other starts afresh.
    ReadRegStr $R1 HKLM "${UNINSTALL_KEY}" InstallLocation
    ${If} $R0 != ""
        WriteRegStr HKLM "${UNINSTALL_KEY}" CreatedParentFolder $R0
    ${ElseIf} $R1 != $INSTDIR
        DeleteRegValue HKLM "${UNINSTALL_KEY}" CreatedParentFolder
    ${EndIf}

    !insertmacro InstallPayload
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    ; Both shortcuts start in the program's folder; neither program depends on
    ; its working folder (the DLL search leaves it out).
    SetOutPath "$INSTDIR"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\${PROGRAM}"
    CreateShortcut "${SOFTBOARD_SHORTCUT}" "$INSTDIR\${SOFTBOARD_LAUNCHER}"

    WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayName "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" Publisher "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\${PROGRAM}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegStr HKLM "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
    ; The folder's files as counted at build time, plus the uninstaller
    ; written just now (its size is known only here).
    FileOpen $0 "$INSTDIR\${UNINSTALLER}" r
    FileSeek $0 0 END $1
    FileClose $0
    IntOp $1 $1 + 1023
    IntOp $1 $1 / 1024
    IntOp $1 $1 + ${PAYLOAD_KIB}
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" EstimatedSize $1
    ; One package, nothing to modify or repair: Apps & features offers
    ; Uninstall only.
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoModify 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoRepair 1
SectionEnd

Section /o "Desktop shortcut" SectionDesktop
    SetOutPath "$INSTDIR"
    CreateShortcut "${DESKTOP_SHORTCUT}" "$INSTDIR\${PROGRAM}"
    ; So that the uninstaller removes this shortcut only when it was made
    ; here, never one of the same name that the operator made.
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" DesktopShortcut 1
SectionEnd

; After the sections, whose index it uses.
Function .onInit
    ; Shortcuts for all users: $SMPROGRAMS and $DESKTOP are the common ones.
    SetShellVarContext all
    ; RequestExecutionLevel asks for elevation, but does not guarantee it
    ; (UAC switched off, an old Windows): refuse rather than fail half-way.
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 != "admin"
        MessageBox MB_ICONSTOP "Installing ${PRODUCT} for all users needs an administrator." /SD IDOK
        SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
        Quit
    ${EndIf}
    ; /DesktopShortcut selects the desktop shortcut, for silent installs.
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/DesktopShortcut" $1
    ${IfNot} ${Errors}
        SectionSetFlags ${SectionDesktop} ${SF_SELECTED}
    ${EndIf}
FunctionEnd

Function un.onInit
    SetShellVarContext all
FunctionEnd

; Removes what the installer made, file by file, and each folder only once it
; is empty: a file the operator put into the folder (the board maker's
; Brenvik.dll beside the program, say) stays, and so does its folder.
Section Uninstall
    !insertmacro UninstallPayload
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    ; The folders above it that the install made, up to the recorded one, as
    ; long as each is empty; only when the record is one of $INSTDIR's parents.
    ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" CreatedParentFolder
    StrLen $R1 $R0
    StrCpy $R2 "$INSTDIR" $R1
    StrCpy $R3 "$INSTDIR" 1 $R1
    ${If} $R0 != ""
    ${AndIf} $R2 == $R0
    ${AndIf} $R3 == "\"
        StrCpy $R2 "$INSTDIR"
        ${Do}
            ${GetParent} $R2 $R2
            ${IfThen} $R2 == "" ${|} ${Break} ${|}
            RMDir $R2
        ${LoopUntil} $R2 == $R0
    ${EndIf}

    Delete "${SHORTCUT}"
    Delete "${SOFTBOARD_SHORTCUT}"
    ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" DesktopShortcut
    ${If} $0 = 1
        Delete "${DESKTOP_SHORTCUT}"
    ${EndIf}
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
