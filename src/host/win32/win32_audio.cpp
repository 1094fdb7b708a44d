// SPDX-License-Identifier: GPL-3.0-or-later
// The PC speaker as a square wave through waveOut. Without a sound device the tones are
// silent but still take their time. The device is opened for a beep and closed soon after,
// when the program waits: an open device keeps a thread of the sound system waking.
#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>

#include <list>
#include <mutex>
#include <vector>

#include "host/host.h"
#include "host/shared/speech.h"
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

uint64_t voice_close_due();
void voice_close_if_due(uint64_t now);

uint64_t win32_audio_close_due() {
    uint64_t tone = device != nullptr ? last_tone_end + CLOSE_AFTER_MS : 0;
    uint64_t voice = voice_close_due();
    if (tone == 0 || (voice != 0 && voice < tone)) return voice;
    return tone;
}

void win32_audio_close() {
    uint64_t now = GetTickCount64();
    voice_close_if_due(now);
    if (device == nullptr || now < last_tone_end + CLOSE_AFTER_MS) return;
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

// The voice's own sounds (the short sounds that go with speech, the no-voice beeps): a device
// of their own beside the speaker's, each piece queued on it as it comes and never waited for.
namespace {

struct VoiceBuffer {
    std::vector<int16_t> samples;
    WAVEHDR header{};
};

std::mutex voice_lock;
HWAVEOUT voice_device = nullptr;
int voice_rate = 0;
std::list<VoiceBuffer> voice_buffers;
uint64_t voice_end = 0;  // when the last piece queued has been played

// Gives the device's finished buffers back.
void release_played() {
    for (auto i = voice_buffers.begin(); i != voice_buffers.end();) {
        if ((i->header.dwFlags & WHDR_DONE) == 0) {
            ++i;
            continue;
        }
        waveOutUnprepareHeader(voice_device, &i->header, sizeof i->header);
        i = voice_buffers.erase(i);
    }
}

void close_voice() {
    if (voice_device == nullptr) return;
    waveOutReset(voice_device);
    release_played();
    waveOutClose(voice_device);
    voice_device = nullptr;
    voice_buffers.clear();
}

}  // namespace

// The voice's device is closed as the speaker's is, once it has been quiet for a while.
uint64_t voice_close_due() {
    std::lock_guard<std::mutex> hold(voice_lock);
    return voice_device != nullptr ? voice_end + CLOSE_AFTER_MS : 0;
}

void voice_close_if_due(uint64_t now) {
    std::lock_guard<std::mutex> hold(voice_lock);
    if (voice_device != nullptr && now >= voice_end + CLOSE_AFTER_MS) close_voice();
}

void speech_sound_play(const int16_t* samples, size_t count, int sample_rate) {
    if (samples == nullptr || count == 0 || sample_rate <= 0) return;
    std::lock_guard<std::mutex> hold(voice_lock);
    if (voice_device != nullptr && voice_rate != sample_rate) close_voice();
    if (voice_device == nullptr) {
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 1;
        format.nSamplesPerSec = static_cast<DWORD>(sample_rate);
        format.wBitsPerSample = 16;
        format.nBlockAlign = 2;
        format.nAvgBytesPerSec = format.nSamplesPerSec * 2;
        if (waveOutOpen(&voice_device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) !=
            MMSYSERR_NOERROR) {
            voice_device = nullptr;
            return;
        }
        voice_rate = sample_rate;
    }
    release_played();
    uint64_t now = GetTickCount64();
    uint64_t from = voice_end > now ? voice_end : now;
    voice_end = from + count * 1000 / static_cast<uint64_t>(sample_rate);
    VoiceBuffer& b = voice_buffers.emplace_back();
    b.samples.assign(samples, samples + count);
    b.header.lpData = reinterpret_cast<LPSTR>(b.samples.data());
    b.header.dwBufferLength = static_cast<DWORD>(count * sizeof(int16_t));
    if (waveOutPrepareHeader(voice_device, &b.header, sizeof b.header) != MMSYSERR_NOERROR ||
        waveOutWrite(voice_device, &b.header, sizeof b.header) != MMSYSERR_NOERROR) {
        voice_buffers.pop_back();
    }
}

void speech_sound_stop() {
    std::lock_guard<std::mutex> hold(voice_lock);
    close_voice();
}
