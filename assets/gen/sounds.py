"""The six sound effects under data/sound/, synthesised with numpy.

All are 22050 Hz, 16-bit, stereo WAV, the format the game opens its audio
device with, so the mixer plays them without conversion. Each is brought
to about the same loudness, its peak well below full scale (short ticks
reach the peak first), and fades in and out over a few
milliseconds so that no sound starts or stops with a click. Noise comes
from a seeded generator: the same bytes on every run.
"""
import os
import wave

import numpy

RATE = 22050
PEAK = 0.7                  # of full scale, the most any sound reaches
LOUDNESS = 0.16             # RMS that sustained sounds are brought to
FADE_IN = 0.004             # seconds
FADE_OUT = 0.02
NYQUIST_GUARD = 0.45 * RATE  # no partial above this, so nothing folds back


def _time(seconds):
    return numpy.arange(int(round(seconds * RATE))) / RATE


def _silence(seconds):
    return numpy.zeros(int(round(seconds * RATE)))


def _place(track, sound, start):
    """Mixes sound into track from start seconds on, cutting what overruns."""
    first = int(round(start * RATE))
    end = min(len(track), first + len(sound))
    track[first:end] += sound[:end - first]


def _smooth(signal, taps):
    """A gentle low-pass: a Hann-window moving average."""
    kernel = numpy.hanning(taps + 2)[1:-1]
    return numpy.convolve(signal, kernel / kernel.sum(), mode="same")


def _tone(frequency, seconds, partials, decay=None):
    """A sum of harmonics (weights in partials) at a fixed or gliding frequency.

    frequency may be a number or an array of one value per sample; decay,
    when given, is the time constant of an exponential fade of each partial
    k, shortened by k so that upper partials die first.
    """
    t = _time(seconds)
    frequency = numpy.broadcast_to(numpy.asarray(frequency, dtype=float), t.shape)
    phase = 2 * numpy.pi * numpy.cumsum(frequency) / RATE
    out = numpy.zeros_like(t)
    for k, weight in enumerate(partials, 1):
        audible = k * frequency < NYQUIST_GUARD
        partial = weight * numpy.sin(k * phase) * audible
        if decay is not None:
            partial *= numpy.exp(-t * k / decay)
        out += partial
    return out


def _envelope(seconds, attack, release):
    """1 in the middle, linear ramps of attack and release seconds at the ends."""
    t = _time(seconds)
    rise = numpy.clip(t / attack, 0, 1) if attack > 0 else numpy.ones_like(t)
    fall = numpy.clip((seconds - t) / release, 0, 1) if release > 0 else numpy.ones_like(t)
    return rise * fall


def _finish(left, right=None):
    """Stereo frames at the common loudness, with the fades at both ends."""
    right = left if right is None else right
    frames = numpy.stack([left, right], axis=1)
    rms = numpy.sqrt(numpy.mean(frames ** 2))
    frames *= min(LOUDNESS / rms, PEAK / numpy.abs(frames).max())
    n = len(frames)
    ramp_in = numpy.clip(numpy.arange(n) / (FADE_IN * RATE), 0, 1)
    ramp_out = numpy.clip((n - 1 - numpy.arange(n)) / (FADE_OUT * RATE), 0, 1)
    return frames * (ramp_in * ramp_out)[:, None]


def wheel_spin():
    """A ratchet: a flapper ticking over the pegs, slowing down to a stop."""
    rng = numpy.random.default_rng(1201)
    seconds = 1.8
    left, right = _silence(seconds), _silence(seconds)
    t = _time(0.05)
    start, gap, count = 0.01, 0.045, 0
    while start < seconds - 0.06:
        strength = 0.85 + 0.15 * rng.random()
        tick = (rng.standard_normal(len(t)) * numpy.exp(-t / 0.0015) * 0.6
                + numpy.sin(2 * numpy.pi * 1750 * t) * numpy.exp(-t / 0.008)
                + 0.8 * numpy.sin(2 * numpy.pi * 420 * t) * numpy.exp(-t / 0.015))
        tick = _smooth(tick, 3) * strength
        pan = 0.4 if count % 2 else 0.6
        _place(left, tick * (1 - pan), start)
        _place(right, tick * pan, start)
        start += gap
        gap *= 1.075
        count += 1
    return _finish(left, right)


def letter_present():
    """A bright two-note chime, the second note a fifth above the first."""
    seconds = 0.9
    track = _silence(seconds)
    for start, frequency in ((0.0, 1046.5), (0.09, 1568.0)):
        note = _tone(frequency, seconds - start, (1.0, 0.35, 0.12), decay=0.35)
        _place(track, note * _envelope(seconds - start, 0.003, 0.05), start)
    return _finish(track)


def letter_absent():
    """A short, soft low buzz over a thud."""
    seconds = 0.36
    t = _time(seconds)
    buzz_pitch = 98 - 14 * t / seconds
    buzz = _tone(buzz_pitch, seconds, [1 / k for k in range(1, 7)], decay=0.14)
    thud_pitch = 50 + 70 * numpy.exp(-t / 0.03)
    thud = 1.2 * _tone(thud_pitch, seconds, (1.0,), decay=0.07)
    return _finish(_smooth(buzz + thud, 5) * _envelope(seconds, 0.006, 0.05))


def _brass(frequency, seconds, vibrato=0.0):
    """A muted brass note whose brightness swells and falls: a "wah"."""
    t = _time(seconds)
    pitch = frequency * (1 + vibrato * numpy.sin(2 * numpy.pi * 5.5 * t) * numpy.clip(t / 0.3, 0, 1))
    phase = 2 * numpy.pi * numpy.cumsum(pitch) / RATE
    bright = numpy.sin(numpy.pi * numpy.clip(t / min(seconds, 0.5), 0, 1))
    out = numpy.zeros_like(t)
    for k in range(1, 9):
        weight = k ** -1.3 * numpy.exp(-(k - 1) * (1.2 - bright))
        out += weight * numpy.sin(k * phase)
    return out * _envelope(seconds, 0.02, 0.08)


def solution_wrong():
    """Four notes stepping down by semitones, the last one long and wavering."""
    notes = ((392.0, 0.32), (370.0, 0.32), (349.2, 0.32), (329.6, 0.85))
    track = _silence(sum(length for _, length in notes) + 0.05)
    start = 0.0
    for number, (frequency, length) in enumerate(notes):
        vibrato = 0.012 if number == len(notes) - 1 else 0.0
        _place(track, _brass(frequency, length, vibrato), start)
        start += length
    return _finish(track)


def solution_right():
    """A rising fanfare C-E-G-C, then the whole chord held with a sparkle."""
    track = _silence(1.7)
    brass = [1.0, 0.6, 0.4, 0.25, 0.15, 0.08]
    for start, frequency in ((0.0, 523.25), (0.13, 659.25), (0.26, 784.0)):
        note = _tone(frequency, 0.16, brass) * _envelope(0.16, 0.01, 0.04)
        _place(track, note, start)
    hold = 1.7 - 0.39
    for frequency, weight in ((523.25, 0.5), (659.25, 0.45), (784.0, 0.45), (1046.5, 0.8)):
        t = _time(hold)
        pitch = frequency * (1 + 0.004 * numpy.sin(2 * numpy.pi * 5 * t))
        note = _tone(pitch, hold, brass) * _envelope(hold, 0.015, 0.5) * numpy.exp(-t / 1.5)
        _place(track, weight * note, 0.39)
    sparkle = _tone(2093.0, 0.8, (1.0, 0.3), decay=0.25) * _envelope(0.8, 0.003, 0.1)
    _place(track, 0.5 * sparkle, 0.39)
    return _finish(track)


def bankrupt():
    """A long slide down, ending in a soft crash."""
    rng = numpy.random.default_rng(4401)
    seconds = 1.6
    track = _silence(seconds)
    slide_time = 1.0
    t = _time(slide_time)
    pitch = 880 * (90 / 880) ** (t / slide_time)
    slide = _tone(pitch, slide_time, [0.9 ** k / k for k in range(1, 10)])
    slide *= _envelope(slide_time, 0.02, 0.15)
    _place(track, slide, 0.0)
    crash_time = seconds - 0.9
    t = _time(crash_time)
    noise = _smooth(rng.standard_normal(len(t)), 9)
    crash = noise * numpy.exp(-t / 0.18) * 1.6
    crash += 1.2 * _tone(55 + 60 * numpy.exp(-t / 0.04), crash_time, (1.0,), decay=0.12)
    _place(track, crash * _envelope(crash_time, 0.002, 0.1), 0.9)
    return _finish(track)


# File name under data/sound/ and the sound it holds.
SOUNDS = (
    ("giroruleta.wav", wheel_spin),
    ("letrabad.wav", letter_absent),
    ("letraok.wav", letter_present),
    ("panelbad.wav", solution_wrong),
    ("panelok.wav", solution_right),
    ("quiebra.wav", bankrupt),
)


def write_wav(path, frames):
    """Writes stereo frames in -1..1 as 16-bit little-endian PCM."""
    samples = numpy.round(numpy.clip(frames, -1, 1) * 32767).astype("<i2")
    with wave.open(path, "wb") as sink:
        sink.setnchannels(2)
        sink.setsampwidth(2)
        sink.setframerate(RATE)
        sink.writeframes(samples.tobytes())


def write_all(out):
    folder = os.path.join(out, "sound")
    os.makedirs(folder, exist_ok=True)
    for name, make in SOUNDS:
        write_wav(os.path.join(folder, name), make())
