; The Windows installer: the program folder made by scripts/package-windows,
; a Start-menu entry, the .fnt file association and an uninstaller.
; makensis -DVERSION=x.y.z -DSOURCE=folder -DFILES=list.nsh -DUNFILES=list.nsh
;          -DOUTFILE=setup.exe dotscope.nsi (FILES and UNFILES: what to put down
;          and remove, file by file, written by the script)
Unicode true
SetCompressor /SOLID lzma
!include "MUI2.nsh"

Name "Dotscope ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Dotscope"
InstallDirRegKey HKLM "Software\Dotscope" "InstallDir"
RequestExecutionLevel admin

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Dotscope"
!define PROGID "Dotscope.FontFile"

!insertmacro MUI_PAGE_LICENSE "${SOURCE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

Section "Dotscope"
    SetRegView 64
    !include "${FILES}"
    SetOutPath "$INSTDIR"
    ; The uninstaller beside the program is also how the program knows it is
    ; installed: it keeps its settings in %APPDATA%\Dotscope then.
    WriteUninstaller "$INSTDIR\uninstall.exe"
    WriteRegStr HKLM "Software\Dotscope" "InstallDir" "$INSTDIR"

    CreateShortCut "$SMPROGRAMS\Dotscope.lnk" "$INSTDIR\dotscope.exe"

    WriteRegStr HKCR ".fnt" "" "${PROGID}"
    WriteRegStr HKCR "${PROGID}" "" "FONTX2 font"
    WriteRegStr HKCR "${PROGID}\DefaultIcon" "" "$INSTDIR\dotscope.exe,0"
    WriteRegStr HKCR "${PROGID}\shell\open\command" "" '"$INSTDIR\dotscope.exe" "%1"'

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Dotscope"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\dotscope.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetRegView 64
    Delete "$SMPROGRAMS\Dotscope.lnk"
    ; The association only while it is still ours.
    ReadRegStr $0 HKCR ".fnt" ""
    StrCmp $0 "${PROGID}" 0 +2
        DeleteRegKey HKCR ".fnt"
    DeleteRegKey HKCR "${PROGID}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    DeleteRegKey HKLM "Software\Dotscope"
    ; File by file: a folder the user chose may hold more than ours.
    !include "${UNFILES}"
    Delete "$INSTDIR\uninstall.exe"
    SetOutPath "$TEMP"
    RMDir "$INSTDIR"
SectionEnd
