"""The two music loops. The menu's is slow and warm (C major, 90 beats a minute, brushed
drums, a bell-like piano tune over soft chords); the gameplay's drives (A minor, 120 a
minute, a rock beat, eighth-note bass, offbeat stabs and a reed lead). Each is a whole number
of bars long and its tails wrap round, so the loop has no seam."""

import instruments as ins
from synth import Track

# The menu: four chords a phrase, three phrases.
MENU_BPM = 90
MENU_CHORDS = [([60, 64, 67, 71], 48), ([57, 60, 64, 67], 45), ([53, 57, 60, 64], 41),
               ([55, 59, 62, 64], 43)]
MENU_LAST_CHORD = ([53, 55, 59, 62], 43)  # G7 over its root, leading back to C
# (beat in the phrase, beats held, note)
MENU_TUNE_A = [(0, 1.5, 76), (1.5, 0.5, 79), (2, 1, 81), (3, 1, 79), (4, 1.5, 76), (5.5, 0.5, 74),
               (6, 2, 72), (8, 1, 77), (9, 1, 76), (10, 1, 74), (11, 1, 72), (12, 3, 74),
               (15, 1, 71)]
MENU_TUNE_B = [(0, 1, 72), (1, 1, 76), (2, 1, 79), (3, 1, 84), (4, 2, 81), (6, 1, 79), (7, 1, 76),
               (8, 1.5, 77), (9.5, 0.5, 76), (10, 2, 72), (12, 2, 79), (14, 2, 74)]
MENU_TUNE_END = MENU_TUNE_A[:-2] + [(12, 4, 72)]

# The gameplay: an intro bar group without the lead, then two phrases and the first again.
GAME_BPM = 120
GAME_CHORDS = [([57, 60, 64], 45), ([53, 57, 60], 41), ([55, 60, 64], 48), ([55, 59, 62], 43)]
GAME_TUNE_A = [(0, 0.5, 69), (0.5, 0.5, 72), (1, 1, 76), (2, 0.5, 74), (2.5, 0.5, 72), (3, 1, 69),
               (4, 1, 77), (5, 0.5, 76), (5.5, 0.5, 72), (6, 2, 69), (8, 0.5, 67), (8.5, 0.5, 72),
               (9, 1, 76), (10, 1, 79), (11, 1, 76), (12, 1.5, 74), (13.5, 0.5, 72), (14, 2, 71)]
GAME_TUNE_B = [(0, 1, 81), (1, 0.5, 79), (1.5, 0.5, 76), (2, 2, 81), (4, 1, 84), (5, 1, 81),
               (6, 1, 77), (7, 1, 76), (8, 1, 79), (9, 0.5, 76), (9.5, 0.5, 79), (10, 2, 84),
               (12, 1, 83), (13, 1, 79), (14, 2, 74)]


def menu_loop():
    beat = 60 / MENU_BPM
    bars = 12
    track = Track(bars * 4 * beat, loop=True)
    for bar in range(bars):
        start = bar * 4 * beat
        chord, root = MENU_LAST_CHORD if bar == bars - 1 else MENU_CHORDS[bar % 4]
        track.add(start, ins.pad(chord, 4 * beat), 0.30)
        for b, note, held in ((0, root, 1.5), (1.5, root + 7, 0.5), (2, root, 1.5),
                              (3.5, root + 12, 0.5)):
            track.add(start + b * beat, ins.bass(note, held * beat * 0.95, bright=600), 0.42)
        for b in (0, 2.5):
            track.add(start + b * beat, ins.kick(bar, punch=0.4), 0.45)
        for b in (1, 3):
            track.add(start + b * beat, ins.rim(bar * 4 + b), 0.22)
        for step in range(8):
            track.add(start + step * beat / 2, ins.shaker(bar * 8 + step), 0.05 + 0.03 * (step % 2))
    for phrase, tune in enumerate((MENU_TUNE_A, MENU_TUNE_B, MENU_TUNE_END)):
        origin = phrase * 16 * beat
        for b, held, note in tune:
            track.add(origin + b * beat, ins.keys(note, held * beat), 0.28)
    track.normalise()
    return track


def game_loop():
    beat = 60 / GAME_BPM
    bars = 16
    track = Track(bars * 4 * beat, loop=True)
    for bar in range(bars):
        start = bar * 4 * beat
        chord, root = GAME_CHORDS[bar % 4]
        fill = bar % 8 == 7
        for step in range(8):
            note = root + 12 if step == 6 else root + 7 if step == 7 else root
            track.add(start + step * beat / 2, ins.bass(note, beat / 2 * 0.9), 0.5)
        for b in (0.5, 1.5, 2.5, 3.5):
            track.add(start + b * beat, ins.stab([n + 12 for n in chord]), 0.16)
        track.add(start, ins.pad(chord, 4 * beat, cutoff=900), 0.14)
        for b in (0, 2, 2.5):
            track.add(start + b * beat, ins.kick(bar * 3 + int(b * 2)), 0.75)
        snares = (1, 3, 3.25, 3.5, 3.75) if fill else (1, 3)
        for b in snares:
            track.add(start + b * beat, ins.snare(bar * 16 + int(b * 4)), 0.45 if b in (1, 3) else 0.3)
        for step in range(8):
            open_hat = step == 7 and not fill
            track.add(start + step * beat / 2, ins.hat(bar * 8 + step, open_hat), 0.12 + 0.06 * (step % 2 == 0))
    for phrase, tune in ((1, GAME_TUNE_A), (2, GAME_TUNE_B), (3, GAME_TUNE_A)):
        origin = phrase * 16 * beat
        for b, held, note in tune:
            track.add(origin + b * beat, ins.lead(note, held * beat * 0.95), 0.26)
    track.normalise()
    return track
