"""The inventory as authored in assets/inventory.txt: which template each cell spawns, on which page."""

import os


def inventory(source):
    """The cells in authored order, as (template, page) pairs; a cell's object is named TEMPLATE + "Cell"."""
    cells = []
    with open(os.path.join(source, "assets", "inventory.txt")) as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if words:
                cells.append((words[0], int(words[1])))
    return cells


def page_cells(source, page):
    """The names of the cell objects of one page."""
    return {template + "Cell" for template, p in inventory(source) if p == page}


def page_of(source, template):
    """The page whose cell spawns the template."""
    return next(p for t, p in inventory(source) if t == template)
