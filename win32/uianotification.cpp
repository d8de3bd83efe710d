/*
 * Speaks a sentence by asking UI Automation for the window's host provider and raising a
 * notification event on it; the three functions are looked up once, at the first call, and kept
 * for later ones.
 */
#include "uianotification.h"

#include <oleauto.h>

namespace {

// Looked up at run time, so that the program starts on systems without them.
using HostProvider = HRESULT(WINAPI*)(HWND, IUnknown**);
using RaiseNotification = HRESULT(WINAPI*)(IUnknown*, int kind, int processing, BSTR text, BSTR activity);
using ClientsListening = BOOL(WINAPI*)();

constexpr int notificationkindother = 4;             // NotificationKind_Other
constexpr int notificationprocessingmostrecent = 3;  // NotificationProcessing_MostRecent

template <class Function>
Function lookup(const char* name)
{
    // The library is never freed, so the addresses found in it stay valid while the program runs.
    static const HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    return core ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(core, name))) : nullptr;
}

} // namespace

bool uianotify(HWND hwnd, const std::wstring& sentence)
{
    static const auto host = lookup<HostProvider>("UiaHostProviderFromHwnd");
    static const auto raise = lookup<RaiseNotification>("UiaRaiseNotificationEvent");
    static const auto listening = lookup<ClientsListening>("UiaClientsAreListening");
    // UiaClientsAreListening may be missing: the event is then raised without asking, while the
    // other two functions are required.
    if (!host || !raise || (listening && !listening()))
        return false;
    IUnknown* provider = nullptr;
    if (FAILED(host(hwnd, &provider)) || !provider)
        return false;
    BSTR text = SysAllocStringLen(sentence.data(), static_cast<UINT>(sentence.size()));
    BSTR activity = SysAllocString(L"UniformBsplines.announcement");
    const HRESULT raised = raise(provider, notificationkindother, notificationprocessingmostrecent, text, activity);
    // The event does not take over the strings, so they are freed here whether it succeeded or
    // not.
    SysFreeString(activity);
    SysFreeString(text);
    provider->Release();
    return SUCCEEDED(raised);
}
