; The Windows setup program. The screensaver goes to the Windows folder, where
; the Screen Saver list looks for screensavers; its pictures and the uninstaller go to
; Program Files, and the InstallDir value tells the screensaver where they are.
; Built by installer/CMakeLists.txt, which defines VERSION, HOST, STAGE (the
; folder of the frostlight.scr to ship), FILES (the InstallData and RemoveData
; macros of the data folder), ICON, OUTFILE and, to sign the setup program and
; its uninstaller, SIGN (a command taking the file as %1).

; A 64-bit setup program for the 64-bit screensaver: it sees the 64-bit Program
; Files and registry as the screensaver does.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define PRODUCT "Frostlight Screensaver"
!define COMPANY "Larkmoor"
!define RECORD_KEY "Software\${COMPANY}\${PRODUCT}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define DESKTOP_KEY "Control Panel\Desktop"
!define SAVER "$WINDIR\frostlight.scr"
!define UNINSTALLER "uninstall.exe"
!include "${FILES}"

!ifdef SIGN
  !finalize '${SIGN}'
  !uninstfinalize '${SIGN}'
!endif

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1033 ProductName "${PRODUCT}"
VIAddVersionKey /LANG=1033 CompanyName "${COMPANY}"
VIAddVersionKey /LANG=1033 FileDescription "${PRODUCT} Setup"
VIAddVersionKey /LANG=1033 FileVersion "${VERSION}"
VIAddVersionKey /LANG=1033 ProductVersion "${VERSION}"
VIAddVersionKey /LANG=1033 LegalCopyright "Copyright (C) ${COMPANY}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE English

Function .onInit
  ; An update goes where the earlier version is.
  ReadRegStr $0 HKLM "${RECORD_KEY}" InstallDir
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
FunctionEnd

Section "${PRODUCT}" Program
  SectionIn RO
  SetOutPath "$INSTDIR"
  !insertmacro InstallData
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  SetOutPath "$WINDIR"
  File "${STAGE}\frostlight.scr"
  SetOutPath "$INSTDIR"

  WriteRegStr HKLM "${RECORD_KEY}" InstallDir "$INSTDIR"

  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayName "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayIcon "${SAVER},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" Publisher "${COMPANY}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" URLInfoAbout "http://${HOST}/screensavers/frostlight.html"
  WriteRegStr HKLM "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoRepair 1
  ; Kilobytes, the screensaver in the Windows folder included.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  ${GetSize} "$WINDIR" "/M=frostlight.scr /S=0K /G=0" $3 $1 $2
  IntOp $0 $0 + $3
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" EstimatedSize $0
SectionEnd

Section "Use as my screensaver" UseAsScreensaver
  WriteRegStr HKCU "${DESKTOP_KEY}" SCRNSAVE.EXE "${SAVER}"
  ; SPI_SETSCREENSAVEACTIVE for this session, announced to running programs.
  System::Call 'user32::SystemParametersInfoW(i 17, i 1, p 0, i 2)'
SectionEnd

Function un.onInit
  ; The program's own farewell window first, as the product asks.
  ${IfNot} ${Silent}
    ExecWait '"${SAVER}" /u'
  ${EndIf}
FunctionEnd

Section Uninstall
  ; The screensaver setting goes only when it names this screensaver, by its
  ; long or short name.
  ReadRegStr $0 HKCU "${DESKTOP_KEY}" SCRNSAVE.EXE
  GetFullPathName /SHORT $1 "${SAVER}"
  ${If} $0 == "${SAVER}"
  ${OrIf} $0 == $1
    DeleteRegValue HKCU "${DESKTOP_KEY}" SCRNSAVE.EXE
  ${EndIf}
  Delete /REBOOTOK "${SAVER}"
  !insertmacro RemoveData
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "${RECORD_KEY}"
  DeleteRegKey /ifempty HKLM "Software\${COMPANY}"
SectionEnd
