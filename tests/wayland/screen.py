"""Reads a screenshot for the compositor tests.
    screen.py IMAGE box R,G,B          the box of the pixels of one colour, as "x y w h", or nothing
    screen.py IMAGE pixel X Y          one pixel, as "r,g,b"
    screen.py IMAGE contrast X Y W H   the contrast between the commonest colour of the box (its ground) and the
                                       colour drawn on it that stands out most from it (its ink), as WCAG counts it
"""
import sys
from collections import Counter

from PIL import Image, ImageChops

image = Image.open(sys.argv[1]).convert("RGB")
command = sys.argv[2]


def luminance(colour):
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)))
    return (lb + 0.05) / (la + 0.05)


if command == "box":
    wanted = [int(c) for c in sys.argv[3].split(",")]
    bands = [band.point(lambda v, c=c: 255 if v == c else 0) for band, c in zip(image.split(), wanted)]
    box = ImageChops.multiply(ImageChops.multiply(bands[0], bands[1]), bands[2]).getbbox()
    if box:
        print(box[0], box[1], box[2] - box[0], box[3] - box[1])
elif command == "pixel":
    print("%d,%d,%d" % image.getpixel((int(sys.argv[3]), int(sys.argv[4]))))
elif command == "contrast":
    x, y, w, h = (int(v) for v in sys.argv[3:7])
    colours = Counter(image.crop((x, y, x + w, y + h)).getdata())
    ground = colours.most_common(1)[0][0]
    # A colour of a few pixels at least: the ink, not a stray pixel of its smoothed edge.
    inks = [colour for colour, count in colours.items() if count >= 4]
    print("%.2f" % max(contrast(ground, ink) for ink in inks))
else:
    sys.exit("no such command: " + command)
