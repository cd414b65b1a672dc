"""The building blocks of the game's clips: wavetable oscillators, envelopes, noise, a
one-pole filter, and a mono buffer that notes are added into (wrapping round for loops).
Everything is seeded, so the same script writes the same bytes."""

import math
import random
import struct
import wave

RATE = 44100
TABLE_SIZE = 4096


def midi_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def table(harmonics):
    """One cycle from (harmonic number, amplitude) pairs, peak-normalised."""
    t = [sum(a * math.sin(2 * math.pi * k * i / TABLE_SIZE) for k, a in harmonics)
         for i in range(TABLE_SIZE)]
    peak = max(abs(x) for x in t) or 1.0
    return [x / peak for x in t]


SINE = table([(1, 1.0)])
# A soft sawtooth: every harmonic, falling away faster than a real saw.
WARM = table([(k, 1.0 / k ** 1.4) for k in range(1, 14)])
# Odd harmonics, a hollow reed-like lead.
REED = table([(k, 1.0 / k) for k in range(1, 16, 2)])
# A horn's brassy spectrum: strong low harmonics, a peak near the fourth.
BRASS = table([(1, 1.0), (2, 0.8), (3, 0.7), (4, 0.75), (5, 0.5), (6, 0.35), (7, 0.25),
               (8, 0.15), (9, 0.1), (10, 0.06)])


class Track:
    """A mono mix of `seconds`; with `loop` a note's tail past the end comes in at the start."""

    def __init__(self, seconds, loop=False):
        self.samples = [0.0] * int(round(seconds * RATE))
        self.loop = loop

    def add(self, start, values, gain=1.0):
        n = len(self.samples)
        at = int(round(start * RATE))
        for i, v in enumerate(values):
            j = at + i
            if j >= n:
                if not self.loop:
                    break
                j %= n
            self.samples[j] += v * gain

    def normalise(self, peak=0.89):
        loudest = max(abs(x) for x in self.samples) or 1.0
        self.samples = [x * peak / loudest for x in self.samples]

    def write_wav(self, path):
        frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(x * 32767)))))
                          for x in self.samples)
        with wave.open(str(path), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(frames)


def envelope(length, attack, decay, sustain, release):
    """ADSR over `length` seconds (release included at the end), one value per sample."""
    n = int(length * RATE)
    a, d, r = int(attack * RATE), int(decay * RATE), int(release * RATE)
    out = []
    for i in range(n):
        if i < a:
            v = i / a
        elif i < a + d:
            v = 1 - (1 - sustain) * (i - a) / d
        else:
            v = sustain
        if i >= n - r:
            v *= (n - i) / r
        out.append(v)
    return out


def oscillator(wavetable, freq, length, env=None, vibrato=0.0, vibrato_hz=5.0, phase=0.0):
    """Reads a table at `freq` (Hz, or a function of time) for `length` seconds."""
    n = int(length * RATE)
    pos = phase * TABLE_SIZE
    out = []
    for i in range(n):
        t = i / RATE
        f = freq(t) if callable(freq) else freq
        if vibrato:
            f *= 1 + vibrato * math.sin(2 * math.pi * vibrato_hz * t)
        k = int(pos)
        frac = pos - k
        a = wavetable[k % TABLE_SIZE]
        b = wavetable[(k + 1) % TABLE_SIZE]
        v = a + (b - a) * frac
        out.append(v * (env[i] if env is not None and i < len(env) else 1.0))
        pos += f * TABLE_SIZE / RATE
        if pos >= TABLE_SIZE * 1024:
            pos -= TABLE_SIZE * 1024
    return out


def noise(length, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1, 1) for _ in range(int(length * RATE))]


def lowpass(values, cutoff):
    """One pole: gentle, enough to round off a bright tone or a noise."""
    k = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    y, out = 0.0, []
    for x in values:
        y += k * (x - y)
        out.append(y)
    return out


def highpass(values, cutoff):
    return [x - y for x, y in zip(values, lowpass(values, cutoff))]


def resonator(values, freq, q):
    """Two poles ringing at `freq`: gives a noise a pitch (a tyre, a hiss's whistle)."""
    w = 2 * math.pi * freq / RATE
    r = math.exp(-w / (2 * q))
    a1, a2 = 2 * r * math.cos(w), -r * r
    y1 = y2 = 0.0
    out = []
    for x in values:
        y = x * (1 - r) + a1 * y1 + a2 * y2
        y2, y1 = y1, y
        out.append(y)
    return out


def decay(length, seconds):
    """Exponential fall to 1/e every `seconds`."""
    return [math.exp(-i / (seconds * RATE)) for i in range(int(length * RATE))]


def times(a, b):
    return [x * y for x, y in zip(a, b)]


def fm_bell(freq, length, ratio=3.5, depth=2.5, fall=0.5):
    """Two sines, one bending the other, the bend dying faster than the tone: a bell."""
    n = int(length * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        mod = depth * math.exp(-t / (fall * 0.4)) * math.sin(2 * math.pi * freq * ratio * t)
        out.append(math.sin(2 * math.pi * freq * t + mod) * math.exp(-t / fall))
    return out
