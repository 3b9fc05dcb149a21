#!/usr/bin/env bash
# docs/glossary.md names every registered behaviour and every template, and agrees with the data: a template's
# row lists the behaviours the template carries and the cell that assets/inventory.txt gives it, a
# behaviour's row its registry, class and header, and every file the page names exists. Then the check
# itself is shown to catch a missing row and a wrong cell, on copies of the page.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

check() { # glossary file; prints the faults and fails when there are any
  python3 - "$root" "$1" <<'PY'
import glob, json, os, re, sys

root, glossary = sys.argv[1], sys.argv[2]
text = open(glossary).read()
faults = []


def rows(header):
    """The rows of every table whose header line starts with `header`, as lists of cells."""
    found, inside = [], False
    for line in text.splitlines():
        if line.startswith("| " + header + " |"):
            inside = True
        elif inside and line.startswith("|---"):
            continue
        elif inside and line.startswith("|"):
            found.append([c.strip() for c in line.strip().strip("|").split("|")])
        else:
            inside = False
    return found


def names(cell):
    return re.findall(r"`([^`]+)`", cell)


# The built-in components, from the table in assets/README.md.
readme = open(os.path.join(root, "assets/README.md")).read()
builtin_part = readme.split("## Built-in components")[1].split("\n## ")[0]
builtin = set(re.findall(r"^\| `(\w+)` \|", builtin_part, re.M))
if len(builtin) < 10:
    sys.exit("could not read the built-in components of assets/README.md")

# Registered behaviours: each registry's add<Class>(Class::kTypeName), the type name from the class's header.
registered = {}
for registry in sorted(glob.glob(os.path.join(root, "*/*_registry.cpp"))):
    folder = os.path.dirname(registry)
    rel = os.path.relpath(registry, root)
    for cls in re.findall(r"registry\.add<(\w+)>\(\1::kTypeName\)", open(registry).read()):
        header = None
        for h in sorted(glob.glob(os.path.join(folder, "*.h"))):
            m = re.search(r"class %s\b[^;{]*\{[^}]*?kTypeName = \"(\w+)\"" % cls, open(h).read(), re.S)
            if m:
                header = (m.group(1), os.path.relpath(h, root))
                break
        if not header:
            faults.append("%s registers %s, whose header was not found" % (rel, cls))
            continue
        registered[header[0]] = (rel, cls, header[1])
if len(registered) < 40:
    sys.exit("found only %d registered behaviours; the registries have changed shape" % len(registered))

listed = {}
for cells in rows("Registry"):
    if len(cells) != 4 or len(names(cells[1])) != 1:
        faults.append("bad row in the behaviour table: " + " | ".join(cells))
        continue
    listed[names(cells[1])[0]] = (cells[0], names(cells[2])[0] if names(cells[2]) else "", cells[3])
for type_name, (registry, cls, header) in sorted(registered.items()):
    if type_name not in listed:
        faults.append("behaviour `%s` (%s) has no row in the behaviour table" % (type_name, header))
    elif listed[type_name] != (registry, cls, header):
        faults.append("behaviour `%s`: the table says %s, the code %s" % (type_name, listed[type_name],
                                                                          (registry, cls, header)))
for type_name in sorted(set(listed) - set(registered)):
    faults.append("the behaviour table lists `%s`, which no registry registers" % type_name)

# Templates: the behaviour types each carries, and its inventory cell.
def types_of(obj, found):
    for c in obj.get("components", []):
        if c["type"] not in builtin:
            found.add(c["type"])
    for child in obj.get("children", []):
        types_of(child, found)
    return found


templates = {}
for f in sorted(glob.glob(os.path.join(root, "assets/templates/*.json"))):
    templates[os.path.basename(f)[:-5]] = types_of(json.load(open(f)), set())
cells_of = {}
for line in open(os.path.join(root, "assets/inventory.txt")):
    words = line.split()
    if words and not words[0].startswith("#"):
        cells_of[words[0]] = (words[1], words[2], words[3], words[5] if len(words) > 5 else "swish")

seen = {}
for cells in rows("Item"):
    if len(cells) != 6 or len(names(cells[1])) != 1:
        faults.append("bad row in an item table: " + " | ".join(cells))
        continue
    name = names(cells[1])[0]
    if name in seen:
        faults.append("template `%s` has two rows" % name)
    seen[name] = cells
    if name not in templates:
        faults.append("the glossary names template `%s`, which does not exist" % name)
        continue
    if set(names(cells[2])) != templates[name]:
        faults.append("`%s`: the glossary lists behaviours %s, the template carries %s"
                      % (name, sorted(names(cells[2])), sorted(templates[name])))
    for t in names(cells[2]):
        if t not in registered:
            faults.append("`%s`: behaviour `%s` is not registered" % (name, t))
    m = re.fullmatch(r"page (\d), row (\d), col (\d); (\w+)", cells[5])
    cell = (m.group(1), m.group(2), m.group(3), m.group(4)) if m else None
    if cell != cells_of.get(name):
        faults.append("`%s`: the glossary gives the cell '%s', assets/inventory.txt %s"
                      % (name, cells[5], cells_of.get(name, "none")))
for name in sorted(set(templates) - set(seen)):
    faults.append("template `%s` has no row in the glossary" % name)

# Every file the page names exists.
for path in sorted(set(re.findall(
        r"\b(?:app|world|figures|hazards|devices|monetisation|tools|tests|assets|docs)/[\w./-]*\w\.(?:cpp|h|py|sh|json|txt|md)\b",
        text))):
    if not os.path.exists(os.path.join(root, path)):
        faults.append("the glossary names %s, which does not exist" % path)

for fault in faults:
    print(fault)
if faults:
    sys.exit(1)
print("the glossary covers %d behaviours and %d templates" % (len(registered), len(templates)))
PY
}

check "$root/docs/glossary.md"

# A missing row and a wrong cell are caught.
grep -v '^| pistol |' "$root/docs/glossary.md" >"$work/missing.md"
if out="$(check "$work/missing.md")"; then echo "a glossary without the pistol's row passed"; exit 1; fi
grep -q 'template `puska1` has no row' <<<"$out" || { echo "expected the missing puska1 row, got: $out"; exit 1; }
sed 's/^\(| cake .*\)page 1, row 1, col 2;/\1page 1, row 1, col 1;/' "$root/docs/glossary.md" >"$work/cell.md"
if out="$(check "$work/cell.md")"; then echo "a glossary with a wrong cell for the cake passed"; exit 1; fi
grep -q '`torta1`: the glossary gives the cell' <<<"$out" || { echo "expected the cake's cell, got: $out"; exit 1; }
echo ok
