#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loops into assets/Resources.

Every sound is made from oscillators, filtered noise and envelopes with a fixed random seed, so the
files come out the same on every run. Effects are written as 16-bit mono WAV at 22050 Hz; the two
music loops are encoded to Ogg Vorbis with sox (sox must be installed).

    tools/gen_sounds.py [--out assets/Resources]
"""

import argparse
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
TAU = 2.0 * math.pi


# ---- building blocks -----------------------------------------------------------------------------

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def tone(seconds, freq, shape="sine", freq_end=None, vibrato=0.0, vibrato_rate=5.0, phase=0.0):
    """An oscillator whose frequency glides from freq to freq_end (exponentially) over the sound."""
    n = int(seconds * RATE)
    out = []
    end = freq if freq_end is None else freq_end
    for i in range(n):
        t = i / RATE
        f = freq * (end / freq) ** (i / max(1, n - 1))
        f *= 1.0 + vibrato * math.sin(TAU * vibrato_rate * t)
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(TAU * p)
        elif shape == "saw":
            v = 2.0 * p - 1.0
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        else:  # triangle
            v = 4.0 * abs(p - 0.5) - 1.0
        out.append(v)
    return out


def envelope(samples, attack, decay, sustain=0.0, release=0.0):
    """Attack to 1, decay exponentially towards `sustain`, and fade out over the last `release` seconds."""
    n = len(samples)
    a = max(1, int(attack * RATE))
    r = int(release * RATE)
    out = []
    for i, s in enumerate(samples):
        if i < a:
            g = i / a
        else:
            t = (i - a) / RATE
            g = sustain + (1.0 - sustain) * math.exp(-t / max(decay, 1e-4))
        if r and i >= n - r:
            g *= (n - i) / r
        out.append(s * g)
    return out


def lowpass(samples, cutoff):
    """One-pole low-pass; `cutoff` may be a number or a function of the sample index."""
    out = []
    y = 0.0
    for i, s in enumerate(samples):
        c = cutoff(i) if callable(cutoff) else cutoff
        k = 1.0 - math.exp(-TAU * c / RATE)
        y += k * (s - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [s - l for s, l in zip(samples, low)]


def bandpass(samples, centre, q):
    """A resonant two-pole band-pass (biquad), used for voice formants and metallic rings."""
    w = TAU * centre / RATE
    alpha = math.sin(w) / (2.0 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1.0 + alpha, -2.0 * math.cos(w), 1.0 - alpha
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in samples:
        y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1 = x1, x
        y2, y1 = y1, y
        out.append(y)
    return out


def mix(*layers):
    """Adds (samples, gain, offset seconds) layers into one sound as long as the longest."""
    length = max(int(off * RATE) + len(s) for s, _, off in layers)
    out = [0.0] * length
    for s, gain, off in layers:
        o = int(off * RATE)
        for i, v in enumerate(s):
            out[o + i] += v * gain
    return out


def normalise(samples, peak=0.9):
    top = max((abs(s) for s in samples), default=0.0)
    return samples if top == 0 else [s * peak / top for s in samples]


def loop_seam(samples, seconds):
    """Folds the last `seconds` onto the start with a cross-fade, so the sound loops without a click."""
    n = int(seconds * RATE)
    body = samples[:-n]
    tail = samples[-n:]
    for i in range(n):
        g = i / n
        body[i] = body[i] * g + tail[i] * (1.0 - g)
    return body


def bell(seconds, freq, decay):
    partials = [(1.0, 1.0), (2.76, 0.5), (5.4, 0.25), (8.93, 0.12)]
    return envelope(mix(*[(tone(seconds, freq * r), g, 0.0) for r, g in partials]), 0.002, decay)


def click(seconds, rng, brightness=4000.0, decay=0.004):
    return envelope(highpass(noise(seconds, rng), brightness), 0.0005, decay)


def thump(seconds, freq, decay, drop=0.5):
    return envelope(tone(seconds, freq, freq_end=freq * drop), 0.002, decay)


def voice(seconds, pitch, pitch_end, formants, rng, vibrato=0.02, breath=0.15):
    """A crude vocal sound: a buzzing source through formant band-passes."""
    source = mix((tone(seconds, pitch, "saw", pitch_end, vibrato, 5.5), 1.0, 0.0),
                 (noise(seconds, rng), breath, 0.0))
    return mix(*[(bandpass(source, f, q), g, 0.0) for f, q, g in formants])


# ---- the sounds ----------------------------------------------------------------------------------

def ui_click(rng):
    return mix((envelope(tone(0.05, 1800.0), 0.001, 0.008), 0.7, 0.0), (click(0.05, rng), 0.4, 0.0))


def after_start_menu(rng):
    whoosh = envelope(bandpass(noise(0.35, rng), 1500.0, 0.8), 0.25, 0.05)
    return mix((whoosh, 0.6, 0.0), (bell(0.5, 1046.5, 0.15), 0.5, 0.2), (bell(0.45, 1568.0, 0.15), 0.5, 0.32))


def after_start_level(rng):
    return mix((click(0.06, rng, 3000.0), 0.8, 0.0), (click(0.06, rng, 2500.0), 0.8, 0.12),
               (thump(0.4, 90.0, 0.12), 0.9, 0.12), (envelope(tone(0.35, 400.0, "square", 800.0), 0.01, 0.1), 0.15, 0.3))


def cash(rng):
    coins = mix(*[(bell(0.2, rng.uniform(3000, 4500), 0.04), 0.25, 0.15 + 0.04 * k) for k in range(5)])
    return mix((bell(0.5, 2093.0, 0.12), 0.5, 0.0), (bell(0.45, 2637.0, 0.12), 0.4, 0.06), (coins, 1.0, 0.0),
               (click(0.05, rng), 0.5, 0.0))


def arpeggio(notes, step, length, decay, shape="triangle"):
    return mix(*[(envelope(tone(length, f, shape), 0.005, decay), 0.5, i * step) for i, f in enumerate(notes)])


def reward(rng):
    return mix((arpeggio([523.3, 659.3, 784.0, 1046.5], 0.1, 0.5, 0.15), 1.0, 0.0),
               (bell(0.6, 2093.0, 0.2), 0.3, 0.3))


def level_win(rng):
    notes = [392.0, 523.3, 659.3, 784.0, 1046.5]
    fanfare = arpeggio(notes, 0.14, 0.9, 0.3, "square")
    chord = mix(*[(envelope(tone(1.2, f, "triangle"), 0.02, 0.6), 0.3, 0.7) for f in (523.3, 659.3, 784.0)])
    return mix((lowpass(fanfare, 3000.0), 0.7, 0.0), (chord, 1.0, 0.0), (silence(2.0), 0.0, 0.0))


def level_fail(rng):
    notes = [392.0, 370.0, 349.2, 311.1]
    line = arpeggio(notes, 0.3, 0.8, 0.35, "saw")
    low = envelope(tone(1.0, 98.0, "triangle"), 0.02, 0.5)
    return mix((lowpass(line, 1500.0), 0.7, 0.0), (low, 0.5, 1.0), (silence(2.0), 0.0, 0.0))


def menu_music(rng):
    # Four bars of a minor groove at 120 beats a minute: bass, pad chords and a pulsing arpeggio.
    bar = 2.0
    chords = [(110.0, [220.0, 261.6, 329.6]), (87.3, [174.6, 220.0, 261.6]),
              (130.8, [261.6, 329.6, 392.0]), (98.0, [196.0, 246.9, 293.7])]
    layers = []
    for b, (root, triad) in enumerate(chords):
        start = b * bar
        for beat in range(4):
            layers.append((envelope(tone(0.45, root, "saw"), 0.005, 0.12), 0.35, start + beat * 0.5))
        pad = mix(*[(tone(bar, f, "triangle"), 0.25, 0.0) for f in triad])
        layers.append((envelope(pad, 0.2, 10.0, 1.0, 0.2), 0.5, start))
        for step in range(8):
            f = triad[step % 3] * 2.0
            layers.append((envelope(tone(0.2, f, "square"), 0.002, 0.05), 0.08, start + step * 0.25))
        layers.append((envelope(highpass(noise(0.05, rng), 6000.0), 0.001, 0.01), 0.3, start + 1.0))
    music = lowpass(mix(*layers, (silence(4 * bar), 0.0, 0.0)), 5000.0)
    return music[: int(4 * bar * RATE)]


def city_ambience(rng):
    seconds = 8.5
    rumble = lowpass(lowpass(noise(seconds, rng), 200.0), 120.0)
    hiss = lowpass(highpass(noise(seconds, rng), 2000.0), 5000.0)
    layers = [(rumble, 3.0, 0.0), (hiss, 0.05, 0.0)]
    for at, f in ((1.3, 440.0), (1.55, 440.0), (5.2, 349.2)):
        horn = envelope(lowpass(tone(0.25, f, "square"), 1500.0), 0.01, 1.0, 1.0, 0.05)
        layers.append((horn, 0.05, at))
    for k in range(6):
        chirp = envelope(tone(0.08, rng.uniform(3000, 4200), "sine", rng.uniform(4500, 5500)), 0.005, 0.03)
        layers.append((chirp, 0.06, 0.6 + k * 1.2 + rng.uniform(0, 0.3)))
    for at in (2.8, 6.4):
        car = envelope(lowpass(noise(1.5, rng), 600.0), 0.7, 0.4)
        layers.append((car, 0.8, at))
    return loop_seam(mix(*layers), 0.5)


def bullet_flesh_hit(rng):
    wet = envelope(lowpass(noise(0.2, rng), 1800.0), 0.001, 0.04)
    return mix((thump(0.25, 110.0, 0.05), 1.0, 0.0), (wet, 0.8, 0.0), (click(0.03, rng, 2000.0), 0.3, 0.0))


def hurt(rng):
    grunt = voice(0.3, 150.0, 95.0, [(600.0, 4.0, 1.0), (1100.0, 6.0, 0.6)], rng)
    return mix((envelope(grunt, 0.01, 0.12), 1.0, 0.0), (thump(0.2, 80.0, 0.05), 0.6, 0.0))


def zoom_in(rng):
    servo = lowpass(tone(0.35, 280.0, "square", 560.0), 1200.0)
    return mix((envelope(servo, 0.02, 1.0, 1.0, 0.05), 0.5, 0.0), (click(0.03, rng), 0.6, 0.0),
               (click(0.03, rng), 0.8, 0.33))


def flying_bullet(rng):
    n = 0.5
    whizz = bandpass(noise(n, rng), 2500.0, 1.5)
    sweep = tone(n, 1400.0, "sine", 350.0)
    shape = lambda s: envelope(s, 0.2, 0.08)
    return mix((shape(whizz), 0.7, 0.0), (shape(sweep), 0.3, 0.0))


def car_hit(rng):
    crash = envelope(lowpass(noise(0.6, rng), 3500.0), 0.002, 0.15)
    ring = envelope(bandpass(noise(0.6, rng), 1250.0, 25.0), 0.002, 0.25)
    return mix((crash, 1.0, 0.0), (thump(0.4, 70.0, 0.1), 1.0, 0.0), (ring, 2.0, 0.02))


def headshot(rng):
    crack = envelope(highpass(noise(0.08, rng), 1500.0), 0.0005, 0.015)
    return mix((crack, 1.0, 0.0), (thump(0.2, 130.0, 0.04), 0.6, 0.0), (bell(0.45, 1500.0, 0.12), 0.45, 0.05))


def tutorial_tick(rng):
    return mix((envelope(tone(0.12, 1200.0, "triangle"), 0.001, 0.02), 0.7, 0.0), (click(0.02, rng), 0.3, 0.0))


def zombie_hit(rng):
    seconds = rng.uniform(0.4, 0.7)
    pitch = rng.uniform(80.0, 125.0)
    gurgle = voice(seconds, pitch, pitch * rng.uniform(0.6, 0.8), [(500.0, 3.0, 1.0), (900.0, 5.0, 0.5)], rng,
                   vibrato=0.12, breath=0.5)
    return mix((envelope(gurgle, 0.01, seconds * 0.4), 1.0, 0.0), (bullet_flesh_hit(rng), 0.7, 0.0))


def zombie_groan(rng):
    seconds = rng.uniform(1.0, 1.4)
    pitch = rng.uniform(70.0, 105.0)
    groan = voice(seconds, pitch, pitch * rng.uniform(0.75, 1.1), [(450.0, 3.0, 1.0), (800.0, 4.0, 0.4)], rng,
                  vibrato=0.06, breath=0.35)
    return envelope(groan, 0.25, 10.0, 1.0, 0.3)


def sniper_shot(rng):
    crack = envelope(highpass(noise(0.1, rng), 1000.0), 0.0005, 0.02)
    boom = envelope(lowpass(noise(0.8, rng), 400.0), 0.002, 0.18)
    return mix((crack, 1.0, 0.0), (boom, 2.5, 0.0), (thump(0.4, 60.0, 0.12), 1.0, 0.0))


def bolt_start(rng):
    slide = envelope(bandpass(noise(0.12, rng), 3000.0, 2.0), 0.02, 0.05)
    return mix((click(0.05, rng, 2500.0), 1.0, 0.0), (slide, 0.6, 0.05), (click(0.05, rng, 3500.0), 0.9, 0.2))


def bolt_end(rng):
    slide = envelope(bandpass(noise(0.1, rng), 2800.0, 2.0), 0.02, 0.04)
    return mix((slide, 0.6, 0.0), (click(0.05, rng, 2000.0), 1.0, 0.1), (thump(0.1, 200.0, 0.02), 0.4, 0.1))


def reload_start(rng):
    slide = envelope(bandpass(noise(0.25, rng), 1800.0, 1.5), 0.05, 0.1)
    return mix((click(0.05, rng, 2000.0), 1.0, 0.0), (slide, 0.7, 0.08))


def reload_end(rng):
    slide = envelope(bandpass(noise(0.2, rng), 1600.0, 1.5), 0.08, 0.06)
    return mix((slide, 0.7, 0.0), (click(0.06, rng, 1500.0), 1.0, 0.22), (thump(0.15, 160.0, 0.03), 0.6, 0.22))


def empty_click(rng):
    return click(0.08, rng, 3000.0, 0.003)


def body_fall(rng):
    cloth = envelope(lowpass(noise(0.3, rng), 900.0), 0.03, 0.08)
    return mix((thump(0.4, 75.0, 0.09), 1.0, 0.05), (cloth, 0.6, 0.0), (thump(0.25, 95.0, 0.05), 0.5, 0.25))


def scream(rng, pitch, formants):
    seconds = 1.0
    n = int(seconds * RATE)
    raw = voice(seconds, pitch, pitch * 0.8, formants, rng, vibrato=0.04, breath=0.2)
    # Rising into the scream, then falling away.
    shaped = [s * math.sin(math.pi * min(1.0, i / (0.15 * n))) ** 0.5 * (1.0 - i / n) ** 0.7
              for i, s in enumerate(raw)]
    return shaped


def scream_male(rng):
    return scream(rng, 230.0, [(700.0, 5.0, 1.0), (1200.0, 6.0, 0.7), (2600.0, 8.0, 0.3)])


def scream_female(rng):
    return scream(rng, 480.0, [(850.0, 5.0, 1.0), (1500.0, 6.0, 0.7), (3000.0, 8.0, 0.3)])


def enemy_shot(rng):
    crack = envelope(highpass(noise(0.06, rng), 1500.0), 0.0005, 0.012)
    body = envelope(lowpass(noise(0.4, rng), 900.0), 0.001, 0.07)
    return mix((crack, 1.0, 0.0), (body, 1.5, 0.0))


def car_engine(rng):
    seconds = 2.5
    engine = mix((tone(seconds, 45.0, "saw"), 0.6, 0.0), (tone(seconds, 90.0, "square"), 0.2, 0.0),
                 (lowpass(noise(seconds, rng), 300.0), 1.5, 0.0))
    throb = [s * (0.75 + 0.25 * math.sin(TAU * 11.0 * i / RATE)) for i, s in enumerate(lowpass(engine, 700.0))]
    return loop_seam(throb, 0.5)


def helicopter(rng):
    seconds = 2.5
    body = lowpass(noise(seconds, rng), 500.0)
    chop = [s * (0.2 + 0.8 * max(0.0, math.sin(TAU * 12.0 * i / RATE)) ** 3) for i, s in enumerate(body)]
    whine = tone(seconds, 620.0, "sine")
    return loop_seam(mix((chop, 1.0, 0.0), (whine, 0.02, 0.0)), 0.5)


def radio_beep(rng):
    static = envelope(bandpass(noise(0.7, rng), 2000.0, 0.7), 0.01, 0.3)
    beeps = mix((envelope(tone(0.12, 880.0, "square"), 0.005, 1.0, 1.0, 0.01), 0.3, 0.05),
                (envelope(tone(0.12, 1320.0, "square"), 0.005, 1.0, 1.0, 0.01), 0.3, 0.25))
    return mix((static, 0.4, 0.0), (lowpass(beeps, 2500.0), 1.0, 0.0))


def chime_up(rng):
    return mix((bell(0.4, 1318.5, 0.12), 0.6, 0.0), (bell(0.45, 1975.5, 0.15), 0.6, 0.15))


def armourer(rng):
    clank = envelope(bandpass(noise(0.4, rng), 900.0, 12.0), 0.001, 0.1)
    beep = envelope(tone(0.25, 523.3, "triangle"), 0.01, 0.15)
    return mix((clank, 2.0, 0.0), (click(0.05, rng, 1500.0), 0.8, 0.0), (beep, 0.5, 0.3))


# Resource path (under assets/Resources, without extension) -> synthesiser. Paths the game names.
SOUNDS = {
    "UI_Sounds/sfx_after startbuttonmenu 1": after_start_menu,
    "UI_Sounds/sfx_click button": ui_click,
    "UI_Sounds/sfx_Button Cash 1": cash,
    "UI_Sounds/sfx_after startbuttonlevel": after_start_level,
    "UI_Sounds/SniperLevelWin": level_win,
    "UI_Sounds/sniperLevelFail": level_fail,
    "UI_Sounds/sfx_reward": reward,
    "InGame Sounds/hit3": bullet_flesh_hit,
    "InGame Sounds/sfx_zoom in": zoom_in,
    "InGame Sounds/sfx_flying_bullet": flying_bullet,
    "InGame Sounds/sfx_car Hit Car 2": car_hit,
    "InGame Sounds/Headshot Sound Effect": headshot,
    "InGame Sounds/hit": hurt,
    "InGame Sounds/soundTut": tutorial_tick,
    "InGame Sounds/sfx_sniper shot": sniper_shot,
    "InGame Sounds/sfx_bolt start": bolt_start,
    "InGame Sounds/sfx_bolt end": bolt_end,
    "InGame Sounds/sfx_reload start": reload_start,
    "InGame Sounds/sfx_reload end": reload_end,
    "InGame Sounds/sfx_empty click": empty_click,
    "InGame Sounds/sfx_body fall": body_fall,
    "InGame Sounds/sfx_scream male": scream_male,
    "InGame Sounds/sfx_scream female": scream_female,
    "InGame Sounds/sfx_enemy gun shot": enemy_shot,
    "InGame Sounds/sfx_car engine loop": car_engine,
    "InGame Sounds/sfx_helicopter loop": helicopter,
    "Popup_Sounds/Commander_Message_Sound": radio_beep,
    "Popup_Sounds/Girl_Message_Sound": chime_up,
    "Popup_Sounds/Weapons_Master_Message_Sound": armourer,
}
for _k in range(1, 8):
    SOUNDS["InGame Sounds/sfx_Zombie Gets Hit 0%d" % _k] = zombie_hit
for _k in range(1, 4):
    SOUNDS["InGame Sounds/sfx_zombie%d" % _k] = zombie_groan

# Music loops, encoded to Ogg Vorbis.
MUSIC = {
    "UI_Sounds/SniperMMmusic": menu_music,
    "InGame Sounds/sfx_City Ambience Loop": city_ambience,
}


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def seed_for(path):
    # A seed from the path, so adding a sound never changes the others.
    return sum((i + 1) * ord(c) for i, c in enumerate(path))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--out", default=os.path.join(root, "assets", "Resources"))
    args = parser.parse_args()

    for path, make in sorted(SOUNDS.items()):
        samples = normalise(make(random.Random(seed_for(path))))
        write_wav(os.path.join(args.out, path + ".wav"), samples)
        print("%-50s %5.2f s" % (path, len(samples) / RATE))
    for path, make in sorted(MUSIC.items()):
        samples = normalise(make(random.Random(seed_for(path))), 0.8)
        target = os.path.join(args.out, path + ".ogg")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "music.wav")
            write_wav(wav, samples)
            subprocess.run(["sox", wav, "-C", "2", target], check=True)
        print("%-50s %5.2f s (ogg)" % (path, len(samples) / RATE))
    return 0


if __name__ == "__main__":
    sys.exit(main())
