"""Drawing helpers that the asset tools share: SVG documents and shapes in the project's ink. Writing what
they draw is tools/asset_writing.py's part."""

import re

# The outline colour of every picture.
INK = "#1d1d22"


def svg(width, height, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="0 0 %g %g">\n%s\n</svg>\n'
            % (width, height, width, height, body))


def outline(width=3):
    return 'stroke="%s" stroke-width="%g" stroke-linejoin="round"' % (INK, width)


def rect(x, y, w, h, fill, rx=0, width=3):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" %s/>' % (x, y, w, h, rx, fill,
                                                                               outline(width))


def path(d, fill, width=3, extra=""):
    return '<path d="%s" fill="%s" %s %s/>' % (d, fill, outline(width), extra)


def line(d, colour, width):
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round"/>' % (d, colour, width)


def r4(v):
    return round(v, 4)


def body_of(text):
    """The drawing inside an SVG document, and its view box size."""
    m = re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"[^>]*>\n?(.*)</svg>', text, re.S)
    return m.group(3).strip(), (float(m.group(1)), float(m.group(2)))
