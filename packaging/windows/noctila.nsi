; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer, made by package.sh with makensis. For one user, without asking for
; an administrator: into %LOCALAPPDATA%\Programs\Noctila, a shortcut in the user's Start
; menu, an uninstaller in Windows' list of programs (HKCU). The uninstaller removes the files
; it put there, by name, and the folder only when nothing else is left in it: the player's
; saves (pj001.dat ...) and sheets stay.
; package.sh defines VERSION, VERSION4 (four numbers), STAGE (the folder Noctila/), ICON,
; OUTFILE, FILES (File lines), REMOVE (Delete lines), SHORTCUT (the file the Start menu
; opens) and SIZE_KB.
Unicode true
Target amd64-unicode
; The same bytes every time from the same files: no file times stored, one solid stream.
SetDateSave off
SetCompressor /SOLID lzma
ManifestDPIAware true
ManifestSupportedOS all
RequestExecutionLevel user

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Noctila"
!define UNINSTALLER "desinstalar.exe"

Name "Noctila ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Noctila"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Noctila ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${SHORTCUT}"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Spanish"

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=${LANG_SPANISH} "ProductName" "Noctila"
VIAddVersionKey /LANG=${LANG_SPANISH} "FileDescription" "Instalador de Noctila"
VIAddVersionKey /LANG=${LANG_SPANISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SPANISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SPANISH} "CompanyName" "Noctila"
VIAddVersionKey /LANG=${LANG_SPANISH} "LegalCopyright" "GPL-3.0-or-later"

Function .onInit
    SetShellVarContext current
FunctionEnd

Function un.onInit
    SetShellVarContext current
FunctionEnd

Section "Noctila"
    SetOutPath "$INSTDIR"
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    ; The shortcut starts in the program's folder, where its saves go.
    CreateShortcut "$SMPROGRAMS\Noctila.lnk" "$INSTDIR\${SHORTCUT}" "" "$INSTDIR\${UNINSTALLER}" 0
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Noctila"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Noctila"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${UNINSTALLER},0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
    !include "${REMOVE}"
    Delete "$INSTDIR\${UNINSTALLER}"
    Delete "$SMPROGRAMS\Noctila.lnk"
    ; Never /r: whatever the player made in the folder keeps it.
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
