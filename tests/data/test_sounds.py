"""The six sound effects: the audio device's format, sensible lengths, no
clipping and no click at either end."""
import os
import unittest
import wave

import numpy

import datacheck

# File and the range of its length in seconds.
SOUNDS = {
    "giroruleta.wav": (1.6, 2.0),   # as long as the wheel's twelve steps of 150 ms
    "letrabad.wav": (0.15, 0.8),
    "letraok.wav": (0.3, 1.2),
    "panelbad.wav": (0.8, 2.5),
    "panelok.wav": (1.0, 2.0),
    "quiebra.wav": (0.8, 2.5),
}


def read(name):
    with wave.open(os.path.join(datacheck.DATA_DIR, "sound", name), "rb") as source:
        params = source.getparams()
        frames = numpy.frombuffer(source.readframes(params.nframes), dtype="<i2")
    return params, frames.reshape(-1, params.nchannels) / 32768.0


class Sounds(unittest.TestCase):
    def test_format_is_the_audio_device_format(self):
        for name in SOUNDS:
            with self.subTest(sound=name):
                params = read(name)[0]
                self.assertEqual((params.framerate, params.sampwidth, params.nchannels),
                                 (22050, 2, 2))

    def test_lengths_suit_their_moments(self):
        for name, (shortest, longest) in SOUNDS.items():
            with self.subTest(sound=name):
                params = read(name)[0]
                self.assertTrue(shortest <= params.nframes / params.framerate <= longest)

    def test_audible_without_clipping(self):
        for name in SOUNDS:
            with self.subTest(sound=name):
                peak = numpy.abs(read(name)[1]).max()
                self.assertLess(peak, 0.9)
                self.assertGreater(peak, 0.2)

    def test_no_click_at_either_end(self):
        for name in SOUNDS:
            with self.subTest(sound=name):
                samples = read(name)[1]
                self.assertLess(numpy.abs(samples[:3]).max(), 0.01)
                self.assertLess(numpy.abs(samples[-3:]).max(), 0.01)


if __name__ == "__main__":
    datacheck.main()
