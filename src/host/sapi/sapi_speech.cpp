// SPDX-License-Identifier: GPL-3.0-or-later
// The speech backend on Windows: SAPI's voice, through COM loaded at run time (a machine
// without it runs, silently), a Spanish voice where one is installed. Called from the speech
// worker's thread alone (host/shared/speech_worker.h), which COM is started on. The class and
// interface identifiers come from the header's __uuidof, so nothing links SAPI itself.
#include <objbase.h>
#include <sapi.h>
#include <windows.h>

#include <string>

#include "host/shared/speech_worker.h"
#include "host/shared/voice_settings.h"

namespace {

// ole32, loaded by name.
struct Com {
    decltype(&CoInitializeEx) initialize = nullptr;
    decltype(&CoCreateInstance) create = nullptr;
};

Com com;
ISpVoice* voice = nullptr;

template <typename F>
bool load(HMODULE library, const char* name, F* fn) {
    *fn = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    return *fn != nullptr;
}

std::wstring widen(const char* utf8) {
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(n > 0 ? n : 1), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), n);
    return wide;
}

// The installed voices matching `attributes` (nullptr: every voice), or nullptr.
IEnumSpObjectTokens* voices(const wchar_t* attributes) {
    ISpObjectTokenCategory* category = nullptr;
    if (FAILED(com.create(__uuidof(SpObjectTokenCategory), nullptr, CLSCTX_ALL,
                          __uuidof(ISpObjectTokenCategory), reinterpret_cast<void**>(&category))))
        return nullptr;
    IEnumSpObjectTokens* found = nullptr;
    if (FAILED(category->SetId(SPCAT_VOICES, FALSE)) ||
        FAILED(category->EnumTokens(attributes, nullptr, &found)))
        found = nullptr;
    category->Release();
    return found;
}

// The first voice matching `attributes` as the voice, when there is one.
bool choose_voice(const wchar_t* attributes) {
    IEnumSpObjectTokens* found = voices(attributes);
    if (found == nullptr) return false;
    ISpObjectToken* token = nullptr;
    bool chosen = found->Next(1, &token, nullptr) == S_OK && token != nullptr;
    if (chosen) {
        chosen = SUCCEEDED(voice->SetVoice(token));
        token->Release();
    }
    found->Release();
    return chosen;
}

bool sapi_load() {
    HMODULE ole32 = LoadLibraryW(L"ole32.dll");
    if (ole32 == nullptr || !load(ole32, "CoInitializeEx", &com.initialize) ||
        !load(ole32, "CoCreateInstance", &com.create))
        return false;
    HRESULT started = com.initialize(nullptr, COINIT_MULTITHREADED);
    if (FAILED(started) && started != RPC_E_CHANGED_MODE) return false;
    // SAPI itself: its voice object must be registered.
    ISpVoice* probe = nullptr;
    if (FAILED(com.create(__uuidof(SpVoice), nullptr, CLSCTX_ALL, __uuidof(ISpVoice),
                          reinterpret_cast<void**>(&probe))))
        return false;
    probe->Release();
    return true;
}

bool sapi_connect() {
    // No voice installed: nothing can be said, and the player is told once.
    IEnumSpObjectTokens* all = voices(nullptr);
    ULONG count = 0;
    if (all != nullptr) {
        all->GetCount(&count);
        all->Release();
    }
    if (count == 0) return false;
    if (FAILED(com.create(__uuidof(SpVoice), nullptr, CLSCTX_ALL, __uuidof(ISpVoice),
                          reinterpret_cast<void**>(&voice))))
        return false;
    // Spanish where a Spanish voice is installed (Spain's, then any), else the default.
    if (!choose_voice(L"Language=C0A") && !choose_voice(L"Language=40A")) choose_voice(nullptr);
    return true;
}

bool sapi_say(const char* utf8, int rate) {
    // A text that a newer one replaced while the voice kept us waiting is not said.
    if (utf8[0] != 0 && speech_worker_superseded()) utf8 = "";
    // SAPI's rates go from -10 to 10, the player's from VOICE_RATE_SLOWEST to the fastest.
    long sapi_rate = rate * 10L / VOICE_RATE_FASTEST;
    std::wstring text = widen(utf8);
    DWORD flags = SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_NOT_XML;
    if (SUCCEEDED(voice->SetRate(sapi_rate)) &&
        SUCCEEDED(voice->Speak(text.c_str(), flags, nullptr)))
        return true;
    voice->Release();
    voice = nullptr;
    return false;
}

const SpeechBackend SAPI{sapi_load, sapi_connect,       sapi_say,
                         nullptr,   TEXT_VOICE_NO_SAPI, TEXT_VOICE_NO_WINDOWS_VOICE};
[[maybe_unused]] const bool added = speech_add_backend(&SAPI, 0);

}  // namespace
