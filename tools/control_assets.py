"""Draws the pictures of the time controls (pause, slow, normal speed, one step), the object menu (freeze,
unfreeze, clone, delete), the undo button and the pin drawn on a frozen body.

The buttons share the toolbar's look: a light rounded square with a grey rim and a dark symbol, 128 x 128.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_writing import run_alone  # noqa: E402
from svg_drawing import svg  # noqa: E402

SYMBOL = "#23262d"
FRAME = ('<rect x="4" y="4" width="120" height="120" rx="22" fill="#f7f8fa" stroke="#9aa3b2" '
         'stroke-width="4"/>')
ACCENT_RED = "#e0453a"
ACCENT_BLUE = "#3a7be0"


def button(symbol):
    return svg(128, 128, FRAME + "\n" + symbol)


def stroke(d, width=9):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % (d, SYMBOL, width))


def filled(d, colour=SYMBOL):
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (d, colour, colour)


def bars():
    return filled("M40 34 H56 V94 H40 Z") + filled("M72 34 H88 V94 H72 Z")


def triangle(x, width=44):
    return filled("M%g 34 L%g 64 L%g 94 Z" % (x, x + width, x))


def snail():
    # A small snail for a quarter speed: a shell spiral on a foot.
    return (stroke("M26 90 H102", 8) + '<circle cx="62" cy="62" r="24" fill="none" stroke="%s" stroke-width="8"/>'
            % SYMBOL + stroke("M62 62 m-10 0 a10 10 0 1 1 10 10", 7) + stroke("M92 90 L100 64 M100 64 L96 56", 6))


def pin(colour=ACCENT_RED):
    return ('<circle cx="64" cy="40" r="20" fill="%s" stroke="%s" stroke-width="5"/>' % (colour, SYMBOL) +
            stroke("M64 60 V100", 8))



def build(writer):
    writer.pictures({
        "ui_time_pause": button(bars()),
        "ui_time_slow": button(snail()),
        "ui_time_normal": button(triangle(44, 46)),
        "ui_time_step": button(filled("M34 34 H48 V94 H34 Z") + triangle(58, 40)),
        "ui_menu_freeze": button(pin()),
        "ui_menu_unfreeze": button(pin("#f7f8fa") + stroke("M34 34 L94 94", 8)),
        "ui_menu_clone": button('<rect x="30" y="44" width="48" height="54" rx="8" fill="#f7f8fa" stroke="%s" '
                                'stroke-width="8"/><rect x="50" y="28" width="48" height="54" rx="8" fill="%s" '
                                'stroke="%s" stroke-width="8"/>' % (SYMBOL, ACCENT_BLUE, SYMBOL)),
        "ui_menu_delete": button(stroke("M38 44 H90 M56 44 V34 H72 V44 M44 44 L48 98 H80 L84 44", 8) +
                                 stroke("M58 56 V86 M70 56 V86", 6)),
        "ui_undo": button(stroke("M40 52 H78 A22 22 0 0 1 78 96 H52", 10) + filled("M24 52 L46 32 L46 72 Z")),
        # The pin on a frozen body: 40 x 64 pixels, its centre on the frozen body.
        "frozen_pin": svg(40, 64, '<circle cx="20" cy="18" r="15" fill="%s" stroke="%s" stroke-width="4"/>'
                          % (ACCENT_RED, SYMBOL) + '<path d="M20 33 V62" fill="none" stroke="%s" '
                          'stroke-width="6" stroke-linecap="round"/>' % SYMBOL),
    })
    writer.sprite_settings({"frozen_pin": {"pixelsPerUnit": 160, "pivot": [0.5, 0.5]}})


if __name__ == "__main__":
    run_alone(build)
