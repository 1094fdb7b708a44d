// SPDX-License-Identifier: GPL-3.0-or-later
// The PC speaker as a square wave through waveOut. Without a sound device the tones are
// silent but still take their time. The device is opened for a beep and closed soon after,
// when the program waits: an open device keeps a thread of the sound system waking.
#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>

#include <vector>

#include "host/host.h"
#include "host/win32/win32_host_internal.h"

namespace {

constexpr DWORD SAMPLE_RATE = 44100;
constexpr int16_t AMPLITUDE = 2500;  // the speaker was loud; keep the square wave gentle
// How long the device stays open after a tone: room for its last samples to be heard, and
// for the next tone of a beep to follow without opening it again.
constexpr uint64_t CLOSE_AFTER_MS = 250;

bool audio_tried = false;
HWAVEOUT device = nullptr;
uint64_t last_tone_end = 0;
// The tone being played: its samples stay alive until the device is done with them.
std::vector<int16_t> samples;
WAVEHDR header{};
bool header_prepared = false;

void open_device() {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = SAMPLE_RATE;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = SAMPLE_RATE * 2;
    if (waveOutOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
        device = nullptr;
    }
}

// Takes the last tone's buffer back from the device.
void release_header() {
    if (!header_prepared) return;
    waveOutReset(device);
    waveOutUnprepareHeader(device, &header, sizeof header);
    header_prepared = false;
}

}  // namespace

uint64_t win32_audio_close_due() {
    return device != nullptr ? last_tone_end + CLOSE_AFTER_MS : 0;
}

void win32_audio_close() {
    if (device == nullptr) return;
    release_header();
    waveOutClose(device);
    device = nullptr;
    audio_tried = false;  // the next tone opens it again
}

void host_tone(int hz, int ms) {
    host_present();
    if (!audio_tried) {
        audio_tried = true;
        open_device();
    }
    if (device != nullptr && hz > 0 && ms > 0) {
        release_header();
        samples.assign(static_cast<size_t>(SAMPLE_RATE) * static_cast<size_t>(ms) / 1000, 0);
        size_t half_period = SAMPLE_RATE / (2 * static_cast<DWORD>(hz));
        if (half_period < 1) half_period = 1;
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] = ((i / half_period) % 2) ? -AMPLITUDE : AMPLITUDE;
        }
        header = WAVEHDR{};
        header.lpData = reinterpret_cast<LPSTR>(samples.data());
        header.dwBufferLength = static_cast<DWORD>(samples.size() * sizeof(int16_t));
        if (waveOutPrepareHeader(device, &header, sizeof header) == MMSYSERR_NOERROR) {
            header_prepared = true;
            waveOutWrite(device, &header, sizeof header);
        }
    }
    Sleep(static_cast<DWORD>(ms > 0 ? ms : 0));
    last_tone_end = GetTickCount64();
}
