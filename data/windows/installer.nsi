; The Windows setup program of Uniform B-splines, built by makensis from the build's staging
; folder (cmake/windows-packaging.cmake defines VERSION, STAGE, LICENCEPAGE, ICON and OUTFILE).
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; Drawn at the monitor's scale, not enlarged with blur by the system.
ManifestDPIAware true

!define PRODUCT "Uniform B-splines"
!define PUBLISHER "The Uniform B-splines authors"
!define UNINSTALLKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\UniformBsplines"
; The program's main window, which the setup and the uninstaller close before replacing or
; deleting the program.
!define WINDOWCLASS "UniformBsplinesWindow"

; For the current user, without administrator rights, under their own Programs folder and HKCU;
; or for all users, under Program Files and HKLM, by whoever has the rights: an administrator
; chooses on a page of its own, or with /AllUsers or /CurrentUser (with /S too). Anyone else
; installs for themselves.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_USE_PROGRAMFILES64
; An administrator's earlier choice is the default again.
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALLKEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh

Name "${PRODUCT}"
OutFile "${OUTFILE}"
ShowInstDetails show
; The product, not the tool that made the setup, under its pages.
BrandingText "${PRODUCT} ${VERSION}"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (c) ${PUBLISHER}, MIT licence"

; The licence's paragraphs as single lines, which the page wraps to its width.
!insertmacro MUI_PAGE_LICENSE "${LICENCEPAGE}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; closeprogram: closes every window of the running program in this session, as its close box
; does, and waits for its process to end, so that its file can be replaced or deleted. The
; program keeps nothing but its drawing, which the user is asked to give up (/S says yes).
!macro CLOSEPROGRAM UN
Function ${UN}closeprogram
  FindWindow $0 "${WINDOWCLASS}"
  ${If} $0 == 0
    Return
  ${EndIf}
  MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "${PRODUCT} is running. OK closes it (its drawing is lost); Cancel stops here." /SD IDOK IDOK close
  Abort
  close:
  StrCpy $3 0
  ${DoUntil} $0 == 0
    ${If} $3 == 10
      ${ExitDo}
    ${EndIf}
    DetailPrint "Closing ${PRODUCT}"
    System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r1)'
    ; SYNCHRONIZE: the right to wait for the process's end.
    System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i r1) p .r2'
    SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
    System::Call 'kernel32::WaitForSingleObject(p r2, i 10000)'
    System::Call 'kernel32::CloseHandle(p r2)'
    IntOp $3 $3 + 1
    FindWindow $0 "${WINDOWCLASS}"
  ${Loop}
FunctionEnd
!macroend
!insertmacro CLOSEPROGRAM ""
!insertmacro CLOSEPROGRAM "un."

; deleteprogram: deletes the program's file, asking to close it where it still runs (in another
; user's session, or not closed); /S gives up.
!macro DELETEPROGRAM UN
Function ${UN}deleteprogram
  retry:
  ClearErrors
  Delete "$INSTDIR\uniform-bsplines.exe"
  ${If} ${Errors}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$INSTDIR\uniform-bsplines.exe is in use. Close ${PRODUCT} and retry." /SD IDCANCEL IDRETRY retry
    Abort
  ${EndIf}
FunctionEnd
!macroend
!insertmacro DELETEPROGRAM ""
!insertmacro DELETEPROGRAM "un."

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

; The uninstaller removes what the setup put where its own folder is: the current user's install
; or the one for all users, whatever the defaults say.
Function un.onInit
  !insertmacro MULTIUSER_UNINIT
  ReadRegStr $0 HKCU "${UNINSTALLKEY}" "InstallLocation"
  ReadRegStr $1 HKLM "${UNINSTALLKEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    Call un.MultiUser.InstallMode.CurrentUser
  ${ElseIf} $1 == $INSTDIR
    Call un.MultiUser.InstallMode.AllUsers
    ${If} $MultiUser.InstallMode != "AllUsers"
      MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} is installed for all users: removing it needs administrator rights." /SD IDOK
      SetErrorLevel 5
      Quit
    ${EndIf}
  ${EndIf}
FunctionEnd

Section "Uniform B-splines"
  Call closeprogram
  SetOutPath "$INSTDIR"
  ${If} ${FileExists} "$INSTDIR\uniform-bsplines.exe"
    Call deleteprogram
  ${EndIf}
  File "${STAGE}\uniform-bsplines.exe"
  File "${STAGE}\LICENSE.txt"
  File "${STAGE}\README.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; $SMPROGRAMS and SHCTX are the current user's or all users', as MultiUser chose.
  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\uniform-bsplines.exe"
  ; Listed under the installed programs, with its name, version, publisher, icon and size.
  WriteRegStr SHCTX "${UNINSTALLKEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALLKEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALLKEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALLKEY}" "DisplayIcon" "$INSTDIR\uniform-bsplines.exe,0"
  WriteRegStr SHCTX "${UNINSTALLKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALLKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALLKEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALLKEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALLKEY}" "NoRepair" 1
  ; In KiB, as the installed programs list reads it.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALLKEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Call un.closeprogram
  Call un.deleteprogram
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALLKEY}"
SectionEnd
