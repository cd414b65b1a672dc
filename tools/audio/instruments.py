"""The band: drums, bass, chords and leads, each a function from a note to samples."""

import math

from synth import (BRASS, RATE, REED, SINE, WARM, decay, envelope, fm_bell, highpass,
                   lowpass, midi_hz, noise, oscillator, times)


def kick(seed=0, punch=1.0):
    length = 0.35
    sweep = lambda t: 45 + 110 * math.exp(-t / 0.03)
    body = oscillator(SINE, sweep, length, env=decay(length, 0.12))
    click = times(highpass(noise(0.01, seed), 2000), decay(0.01, 0.002))
    return [b + (click[i] * 0.3 * punch if i < len(click) else 0) for i, b in enumerate(body)]


def snare(seed, bright=1.0):
    length = 0.22
    rattle = times(highpass(noise(length, seed), 1200), decay(length, 0.06 * bright))
    tone = oscillator(SINE, 190, length, env=decay(length, 0.03))
    return [r * 0.8 + t * 0.5 for r, t in zip(rattle, tone)]


def rim(seed):
    length = 0.06
    tick = times(highpass(noise(length, seed), 3000), decay(length, 0.008))
    tone = oscillator(SINE, 820, length, env=decay(length, 0.012))
    return [a * 0.5 + b * 0.6 for a, b in zip(tick, tone)]


def hat(seed, open_=False):
    length = 0.3 if open_ else 0.05
    return times(highpass(noise(length, seed), 7000), decay(length, 0.09 if open_ else 0.012))


def shaker(seed):
    length = 0.08
    env = [math.sin(math.pi * i / (length * RATE)) ** 2 for i in range(int(length * RATE))]
    return times(highpass(noise(length, seed), 5000), env)


def bass(note, length, bright=900):
    env = envelope(length, 0.005, 0.12, 0.7, min(0.05, length / 3))
    tone = oscillator(WARM, midi_hz(note), length, env=env)
    sub = oscillator(SINE, midi_hz(note), length, env=env)
    return [a * 0.7 + b * 0.5 for a, b in zip(lowpass(tone, bright), sub)]


def pad(notes, length, cutoff=1400):
    """A chord held: two slightly detuned voices a note, slow to swell."""
    env = envelope(length, 0.35, 0.4, 0.8, 0.5)
    mix = [0.0] * int(length * RATE)
    for k, note in enumerate(notes):
        for detune, phase in ((0.997, 0.1 * k), (1.003, 0.5 + 0.1 * k)):
            voice = oscillator(WARM, midi_hz(note) * detune, length, env=env, phase=phase)
            for i, v in enumerate(voice):
                mix[i] += v
    return [v / (2 * len(notes)) for v in lowpass(mix, cutoff)]


def stab(notes, length=0.22):
    env = envelope(length, 0.004, 0.08, 0.4, 0.06)
    mix = [0.0] * int(length * RATE)
    for note in notes:
        for i, v in enumerate(oscillator(REED, midi_hz(note), length, env=env)):
            mix[i] += v / len(notes)
    return lowpass(mix, 2500)


def keys(note, length):
    """An electric piano: a soft bell with a quick bright start."""
    return fm_bell(midi_hz(note), length + 0.6, ratio=1.0, depth=1.2, fall=0.7)


def lead(note, length):
    env = envelope(length, 0.01, 0.1, 0.75, min(0.08, length / 3))
    tone = oscillator(REED, midi_hz(note), length, env=env, vibrato=0.006, vibrato_hz=5.5)
    return lowpass(tone, 3200)


def horn_voice(freq, length, detune, phase):
    env = envelope(length, 0.18, 0.3, 0.85, 0.6)
    swell = lambda t: freq * detune * (1 - 0.03 * math.exp(-t / 0.08))
    return oscillator(BRASS, swell, length, env=env, vibrato=0.002, vibrato_hz=4.0, phase=phase)
