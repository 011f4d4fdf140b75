; The Qivaro installer for 64-bit Windows. scripts/windows/package.sh builds it:
;   makensis -DVERSION=<version> -DFILES=<files.nsh> -DOUTFILE=<setup.exe> qivaro.nsi
; where files.nsh, made from the install tree, holds the macros InstallFiles
; and RemoveFiles, which name every file of the tree one by one.
;
; It installs for the current user, without administrator rights, into
; %LOCALAPPDATA%\Programs\Qivaro, and makes that user's working folder
; %APPDATA%\Qivaro with a copy of the region table (one there already is
; kept). Qivaro reads and writes only in its current directory: the two
; Start-menu entries start the programs in the working folder. Uninstalling
; removes the installed files, the entries and the uninstall record; the
; working folder, with the history files in it, stays.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "${FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Qivaro"
!define WORK_FOLDER "$APPDATA\Qivaro"
!define TABLE "地址代码库.dat"

Name "Qivaro"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Qivaro"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

Section "Qivaro"
    SetShellVarContext current
    !insertmacro InstallFiles
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateDirectory "${WORK_FOLDER}"
    ${IfNot} ${FileExists} "${WORK_FOLDER}\${TABLE}"
        CopyFiles /SILENT "$INSTDIR\share\qivaro\${TABLE}" "${WORK_FOLDER}\${TABLE}"
    ${EndIf}

    ; A shortcut's working folder is the output folder when it is made.
    SetOutPath "${WORK_FOLDER}"
    CreateShortCut "$SMPROGRAMS\Qivaro.lnk" "$INSTDIR\bin\qivaro.exe"
    CreateShortCut "$SMPROGRAMS\Qivaro 批量处理.lnk" "$INSTDIR\bin\qivaro-batch-window.exe"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Qivaro"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Qivaro"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bin\qivaro.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\Qivaro.lnk"
    Delete "$SMPROGRAMS\Qivaro 批量处理.lnk"
    !insertmacro RemoveFiles
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
