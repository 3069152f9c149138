#!/usr/bin/env python3
# Writes the test tones as WAV and encodes them to VBR MP3 with lame (the Xing header gives mpg123
# the exact length); also writes a damaged file.
import math, struct, subprocess, wave, os

def tone(path, seconds, rate, channels, freq):
    frames = int(seconds * rate)
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        data = bytearray()
        for i in range(frames):
            v = int(12000 * math.sin(2 * math.pi * freq * i / rate))
            data += struct.pack("<h", v) * channels
        w.writeframes(bytes(data))

here = os.path.dirname(os.path.abspath(__file__))
for name, seconds, rate, channels, quality in [("tone_0_5s", 0.5, 22050, 1, 8), ("tone_1_2s", 1.2, 44100, 2, 7)]:
    wav = os.path.join(here, name + ".wav")
    tone(wav, seconds, rate, channels, 440)
    subprocess.run(["lame", "--quiet", "-V", str(quality), wav, os.path.join(here, name + ".mp3")], check=True)
    os.remove(wav)

with open(os.path.join(here, "damaged.mp3"), "wb") as f:
    f.write(b"ID3 not really a sound file\n" + bytes((i * 37) & 0xFF for i in range(600)))
