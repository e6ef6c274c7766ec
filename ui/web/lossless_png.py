"""Writes a picture again as PNG, pixel for pixel, in as few bytes as Pillow
manages: lossless_png.py FROM TO"""
import sys

from PIL import Image

with Image.open(sys.argv[1]) as picture:
    picture.save(sys.argv[2], optimize=True)
