"""The short sounds: the air brake, the ship's horn, the checkpoint chimes, a button's click."""

import math

import instruments as ins
from synth import (RATE, Track, decay, fm_bell, highpass, lowpass, midi_hz, noise, resonator,
                   times)


def brake_hiss():
    """An air brake letting go: a valve's knock, then a hiss that whistles a little and dies."""
    length = 1.4
    track = Track(length)
    n = int(length * RATE)
    env = []
    for i in range(n):
        t = i / RATE
        rise = min(1.0, t / 0.015)
        env.append(rise * (1.0 if t < 0.35 else math.exp(-(t - 0.35) / 0.28)))
    air = highpass(noise(length, 11), 900)
    whistle = resonator(noise(length, 12), 3800, 12)
    track.add(0, times(air, env), 0.8)
    track.add(0, times(whistle, env), 2.5)
    knock = times(lowpass(noise(0.04, 13), 400), decay(0.04, 0.006))
    track.add(0, knock, 3.0)
    track.normalise(0.8)
    return track


def ship_horn():
    """A ship's deep horn: two brassy voices a hair apart, so the note beats slowly."""
    length = 3.4
    track = Track(length)
    for detune, phase, gain in ((1.0, 0.0, 0.6), (1.004, 0.3, 0.5), (2.0, 0.6, 0.12)):
        track.add(0, ins.horn_voice(82.4, length, detune, phase), gain)
    track.samples = lowpass(track.samples, 1800)
    track.normalise(0.85)
    return track


def chime(notes, gap=0.12, ring=1.4):
    """A checkpoint's bell notes, one after another, each ringing on."""
    track = Track(gap * (len(notes) - 1) + ring)
    for k, note in enumerate(notes):
        track.add(k * gap, fm_bell(midi_hz(note), ring, ratio=3.5, depth=1.8, fall=0.45), 0.5)
        track.add(k * gap, fm_bell(midi_hz(note + 12), ring * 0.6, ratio=1.0, depth=0.5,
                                   fall=0.2), 0.15)
    track.normalise(0.8)
    return track


def click():
    """A short, dry tick: a plastic button."""
    length = 0.04
    track = Track(length)
    track.add(0, times(highpass(noise(length, 21), 2500), decay(length, 0.003)), 0.7)
    tone = [math.sin(2 * math.pi * 1800 * i / RATE) for i in range(int(length * RATE))]
    track.add(0, times(tone, decay(length, 0.006)), 0.6)
    track.normalise(0.7)
    return track


CHIMES = {
    "checkpoint_1": [76, 83],        # E, B: a bright fifth
    "checkpoint_2": [72, 76, 79],    # C E G
    "checkpoint_3": [72, 76, 79, 84],  # and the octave: the route's end
}
