"""Drawings before R2007 whose header names no code page, as many small programs write them.

no_code_page.py make FILE VERSION [ENCODING]
    writes a drawing with a layer and a text of its own, not in ASCII, in ENCODING (GBK by
    default). Without ENCODING, the header names no code page, and an R12 drawing has no header.
no_code_page.py check OLD NEW
    tells what in NEW, OLD saved again by the workbench, reads otherwise than it should: what the
    workbench added, read as ezdxf reads any such file and decoded with its decode_dxf_unicode,
    must read as written, and what OLD held must have kept its bytes. Exits 1 when anything does.

Both are read by ezdxf's recovering reader, which decodes every \\U+XXXX with decode_dxf_unicode as
it reads: its strict reader (of Debian 12) refuses any file that holds a polyline or a block
reference on a layer with such a name, the files it writes itself too.
"""
import re
import sys

import ezdxf
from ezdxf import recover
from ezdxf.lldxf.encoding import decode_dxf_unicode

OWN = {"gbk": ("地形", "高程"), "cp1252": ("Böschung", "Höhe")}
STYLES = ["仿宋体", "隶变简体", "方正舒体", "方正姚体", "黑体", "华文彩云", "华文细黑", "华文新魏",
          "华文行楷", "华文中宋", "楷体", "隶书", "宋体&新宋体", "宋体-方正超大", "幼圆"]


def make(path, version, encoding=None):
    doc = ezdxf.new(version)
    doc.encoding = encoding or "gbk"
    layer, text = OWN[doc.encoding]
    doc.layers.new(layer)
    doc.modelspace().add_text(text, dxfattribs={"layer": layer, "insert": (38500000, 3400000)})
    doc.saveas(path)
    if encoding:
        return
    with open(path, "rb") as file:
        data = file.read()
    data = re.sub(rb"  9\r?\n\$DWGCODEPAGE\r?\n  3\r?\n[^\r\n]*\r?\n", b"", data)
    if version == "R12":
        data = re.sub(rb"  0\r?\nSECTION\r?\n  2\r?\nHEADER\r?\n.*?  0\r?\nENDSEC\r?\n", b"", data,
                      count=1, flags=re.S)
    with open(path, "wb") as file:
        file.write(data)


def foreign_lines(path):
    """The lines that are not ASCII, each with how often it stands in the file."""
    counts = {}
    with open(path, "rb") as file:
        for line in file.read().splitlines():
            if any(byte >= 0x80 for byte in line):
                counts[line] = counts.get(line, 0) + 1
    return counts


def texts(doc):
    return {(entity.dxf.text, entity.dxf.layer) for entity in doc.modelspace().query("TEXT")}


def check(old_path, new_path):
    problems = []
    old_lines, new_lines = foreign_lines(old_path), foreign_lines(new_path)
    for line, count in old_lines.items():
        if new_lines.get(line, 0) < count:
            problems.append(f"the file's own line {line!r} is lost")
    for line in new_lines:
        if line not in old_lines:
            problems.append(f"a line in bytes of a code page that the file does not name: {line!r}")
    with open(old_path, "rb") as file:
        old_bytes = file.read()
    with open(new_path, "rb") as file:
        new_bytes = file.read()
    for mark in (b"$DWGCODEPAGE", b"HEADER"):
        if (mark in old_bytes) != (mark in new_bytes):
            problems.append(f"{mark.decode()} is there in one file and not in the other")

    old, new = recover.readfile(old_path)[0], recover.readfile(new_path)[0]
    old_layers = {layer.dxf.name for layer in old.layers}
    new_layers = {layer.dxf.name for layer in new.layers}
    if not old_layers <= new_layers:
        problems.append(f"the file's own layers {old_layers - new_layers} read otherwise")
    if not texts(old) <= texts(new):
        problems.append(f"the file's own texts {texts(old) - texts(new)} read otherwise")
    styles = [decode_dxf_unicode(style.dxf.name) for style in new.styles]
    if [name for name in styles if name in STYLES] != STYLES:
        problems.append(f"the styles read as {styles}")
    decoded_layers = {decode_dxf_unicode(name) for name in new_layers}
    if not {"新层", "点号"} <= decoded_layers:
        problems.append(f"the layers read as {sorted(decoded_layers)}")
    added = {(decode_dxf_unicode(text), decode_dxf_unicode(layer)) for text, layer in texts(new)}
    if ("测站甲", "点号") not in added:
        problems.append(f"the texts read as {sorted(added)}")
    if b"HEADER" in new_bytes:
        style = decode_dxf_unicode(new.header.get("$TEXTSTYLE", ""))
        if style != "仿宋体":
            problems.append(f"the current style reads as {style!r}")
        if new.header.get("$CLAYER") not in old_layers:
            problems.append(f"the current layer {new.header.get('$CLAYER')!r} is none of the file's")
    print("\n".join(problems))
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(*sys.argv[2:])
    else:
        check(*sys.argv[2:])
