#!/usr/bin/env python3
"""Makes the filler movie "missing.mp4" beside this script: one second of a
black picture, 160 x 90 at 10 frames per second, H.264, without sound. The
movie composer stretches it under the preview's clock and into the gaps of
an export, so only its video track matters, not its picture or length. Run it
again after changing it (it needs the ffmpeg program); the output is
committed. The same FFmpeg gives the same bytes.
"""

import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
OUTPUT = os.path.join(HERE, "missing.mp4")


def main():
    subprocess.run(
        [
            "ffmpeg", "-v", "error", "-y",
            "-f", "lavfi", "-i", "color=c=black:s=160x90:r=10:d=1",
            "-an", "-c:v", "libx264", "-preset", "veryslow", "-pix_fmt", "yuv420p",
            "-g", "10", "-map_metadata", "-1",
            "-fflags", "+bitexact", "-flags:v", "+bitexact",
            "-movflags", "+faststart",
            OUTPUT,
        ],
        check=True,
    )


if __name__ == "__main__":
    main()
