#!/usr/bin/env python3
"""Writes every clip of content/audio/: the short sounds as 44.1 kHz 16-bit mono WAV, the two
music loops as Ogg Vorbis (synthesised to WAV here, packed by Debian's oggenc).

  make_clips.py            writes them into content/audio/
  make_clips.py --check    says whether the committed clips are what this script writes, and
                           that each is 44.1 kHz 16-bit WAV or 44.1 kHz Ogg Vorbis, the loops
                           at least 30 s long; changes nothing
  make_clips.py --out DIR  writes them into DIR instead
"""

import argparse
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

import effects
import music
from synth import RATE

ROOT = pathlib.Path(__file__).resolve().parents[2]
AUDIO = ROOT / "content" / "audio"
# Vorbis quality (oggenc -q): 3 keeps the loops clear at about 60 kbit/s mono.
OGG_QUALITY = "3"
# A fixed stream serial number, so that encoding again writes the same bytes.
OGG_SERIAL = "1919"
LOOPS = {"music_menu": music.menu_loop, "music_gameplay": music.game_loop}
SOUNDS = {
    "truck_brake": effects.brake_hiss,
    "ship_horn": effects.ship_horn,
    "button_click": effects.click,
    **{name: (lambda notes=notes: effects.chime(notes)) for name, notes in effects.CHIMES.items()},
}
MIN_LOOP_SECONDS = 30


def encode_ogg(wav, ogg):
    if not shutil.which("oggenc"):
        sys.exit("make_clips: oggenc is missing (Debian's vorbis-tools; tools/install-deps)")
    subprocess.run(["oggenc", "-Q", "-q", OGG_QUALITY, "--serial", OGG_SERIAL, "-o", str(ogg),
                    str(wav)], check=True)


def write_all(out):
    out.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        make().write_wav(out / f"{name}.wav")
    with tempfile.TemporaryDirectory() as tmp:
        for name, make in LOOPS.items():
            wav = pathlib.Path(tmp) / f"{name}.wav"
            make().write_wav(wav)
            encode_ogg(wav, out / f"{name}.ogg")


def wav_problem(path):
    with wave.open(str(path)) as w:
        if w.getframerate() != RATE or w.getsampwidth() != 2:
            return f"{w.getframerate()} Hz, {8 * w.getsampwidth()}-bit (want {RATE} Hz, 16-bit)"
    return None


def ogg_seconds(data):
    """The rate from the Vorbis identification header, and the last page's sample position."""
    if not data.startswith(b"OggS") or data[28:35] != b"\x01vorbis":
        return None, None
    rate = struct.unpack_from("<I", data, 40)[0]
    last = data.rfind(b"OggS")
    granule = struct.unpack_from("<q", data, last + 6)[0]
    return rate, granule / rate


def ogg_problem(path):
    rate, seconds = ogg_seconds(path.read_bytes())
    if rate is None:
        return "not an Ogg Vorbis file"
    if rate != RATE:
        return f"{rate} Hz (want {RATE} Hz)"
    if path.stem in LOOPS and seconds < MIN_LOOP_SECONDS:
        return f"a loop of {seconds:.1f} s (want at least {MIN_LOOP_SECONDS} s)"
    return None


def check():
    problems = []
    expected = [f"{n}.wav" for n in SOUNDS] + [f"{n}.ogg" for n in LOOPS]
    for name in expected:
        path = AUDIO / name
        if not path.exists():
            problems.append(f"content/audio/{name}: missing")
            continue
        problem = wav_problem(path) if path.suffix == ".wav" else ogg_problem(path)
        if problem:
            problems.append(f"content/audio/{name}: {problem}")
    with tempfile.TemporaryDirectory() as tmp:
        write_all(pathlib.Path(tmp))
        for name in expected:
            fresh = pathlib.Path(tmp) / name
            if (AUDIO / name).exists() and fresh.read_bytes() != (AUDIO / name).read_bytes():
                problems.append(f"content/audio/{name}: not what tools/audio/make_clips.py "
                                "writes (run it and commit the clips)")
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--out", type=pathlib.Path, default=AUDIO)
    args = parser.parse_args()
    if args.check:
        return check()
    write_all(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
