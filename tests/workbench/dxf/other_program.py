"""Makes a drawing as another program would, or tells what changed between two drawings.

other_program.py make FILE [VERSION]   writes a drawing with many kinds of entity, tables and objects
other_program.py compare OLD NEW       prints each difference; exits 1 when there is one
other_program.py show FILE HANDLE      prints what is known of one entity
"""
import math
import sys

import ezdxf


def make(path, version="R2007"):
    doc = ezdxf.new(version)
    modern = version != "R12"
    if version < "R2007":
        doc.encoding = "gbk"  # Written as $DWGCODEPAGE ANSI_936.
    doc.appids.new("SURVEY")
    doc.layers.new("地形", dxfattribs={"color": 3})
    doc.layers.new("关闭", dxfattribs={"color": 4}).off()
    doc.layers.new("冻结").freeze()
    doc.layers.new("锁定").lock()
    doc.styles.new("宋体", dxfattribs={"font": "simsun.ttf"})
    msp = doc.modelspace()
    x0, y0 = 38500000.0, 3400000.0
    first_line = msp.add_line((x0, y0, 1.5), (x0 + 10.1, y0 + 0.3, 2.25),
                              dxfattribs={"layer": "地形"})
    msp.add_circle((x0 + 5, y0 + 5), 2.5, dxfattribs={"color": 1})
    msp.add_circle((-(x0 + 7), y0 + 7, -3), 1.25, dxfattribs={"extrusion": (0, 0, -1)})
    msp.add_arc((x0, y0), 3, 10, 120)
    msp.add_arc((-(x0 + 20), y0), 2, 0, 90, dxfattribs={"extrusion": (0, 0, -1)})
    msp.add_text("高程 12.5", dxfattribs={"insert": (x0 + 1, y0 + 2), "height": 0.5,
                                          "style": "宋体"})
    msp.add_text("\\U+6D4B\\U+7AD9", dxfattribs={"insert": (x0, y0 + 30), "height": 1})
    if modern:
        msp.add_mtext("多行\\P文字", dxfattribs={"insert": (x0, y0 + 20)})
    msp.add_point((x0 + 3.3, y0 + 4.4, 5.5), dxfattribs={"layer": "关闭"})
    contour = None
    if modern:
        contour = msp.add_lwpolyline([(x0, y0, 0.25, 0.25, 0.5), (x0 + 4, y0, 0, 0, 0),
                                      (x0 + 4, y0 + 4)],
                                     format="xyseb", close=True, dxfattribs={"elevation": 7.0})
    msp.add_polyline2d([(x0, y0), (x0 + 1, y0 + 2), (x0 + 3, y0 + 1)])
    for i in range(3):
        tri = [(x0 + i, y0, 10.0 + i * 0.1), (x0 + i + 1, y0, 10.2), (x0 + i + 0.5, y0 + 1, 10.4)]
        msp.add_polyline3d(tri, close=True, dxfattribs={"layer": "地形"})
    face = msp.add_polyface()
    face.append_face([(x0, y0, 1), (x0 + 1, y0, 1), (x0 + 1, y0 + 1, 2)])
    face.append_face([(x0, y0, 1), (x0 + 1, y0 + 1, 2), (x0, y0 + 1, 2)])
    mesh = msp.add_polymesh(size=(2, 3))
    for m in range(2):
        for n in range(3):
            mesh.set_mesh_vertex((m, n), (x0 + n, y0 + m, m * n * 0.5))
    msp.add_3dface([(x0, y0, 0), (x0 + 2, y0, 1), (x0 + 2, y0 + 2, 2), (x0, y0 + 2, 3)])
    msp.add_solid([(x0, y0), (x0 + 1, y0), (x0, y0 + 1), (x0 + 1, y0 + 1)])
    if modern:
        msp.add_spline([(x0, y0), (x0 + 1, y0 + 2), (x0 + 3, y0 + 1), (x0 + 4, y0 + 4)])
        msp.add_ellipse((x0, y0), major_axis=(3, 1), ratio=0.5)
        hatch = msp.add_hatch(color=2)
        hatch.paths.add_polyline_path([(x0, y0), (x0 + 5, y0), (x0 + 5, y0 + 5)], is_closed=True)
    block = doc.blocks.new("BLpoint", base_point=(0, 0))
    block.add_circle((0, 0), 0.5)
    block.add_attdef("GC", (0.6, 0), dxfattribs={"height": 0.3, "prompt": "高程"})
    ref = msp.add_blockref("BLpoint", (x0 + 8, y0 + 8, 12.5))
    ref.add_auto_attribs({"GC": "12.50"})
    msp.add_blockref("BLpoint", (x0 + 9, y0 + 9), dxfattribs={"xscale": 2, "rotation": 30})
    tagged = msp.add_line((x0, y0), (x0 + 1, y0 + 1), dxfattribs={"linetype": "Continuous"})
    tagged.set_xdata("SURVEY", [(1000, "测站 A"), (1040, 3.14159), (1070, 7)])
    if modern:
        tagged.dxf.true_color = 0x123456
        tagged.new_extension_dict()
        xrecord = doc.rootdict.add_xrecord("SURVEY_DATA")
        xrecord.reset([(1, "自定义"), (40, 2.5), (70, 3)])
        doc.groups.new("组一").extend([tagged, first_line])
        doc.layout("Layout1").add_line((0, 0), (100, 100))
    doc.saveas(path)
    print(tagged.dxf.handle)
    print(contour.dxf.handle if contour else "")


def layer_state(layer):
    return (layer.dxf.color, layer.dxf.flags, layer.dxf.get("lineweight"))


def describe(entity):
    attributes = {k: v for k, v in entity.dxfattribs().items() if k not in ("owner",)}
    described = [entity.dxftype(), sorted((k, repr(v)) for k, v in attributes.items())]
    if entity.has_xdata("SURVEY"):
        described.append(list(entity.get_xdata("SURVEY")))
    if entity.dxftype() == "POLYLINE":
        described.append([v.dxfattribs().get("location") for v in entity.vertices])
    if entity.dxftype() == "LWPOLYLINE":
        described.append(list(entity.get_points()))
    if entity.dxftype() == "INSERT":
        described.append([(a.dxf.tag, a.dxf.text) for a in entity.attribs])
    return described


def inventory(path):
    doc = ezdxf.readfile(path)
    found = {"version": doc.dxfversion}
    for layout in doc.layouts:
        for entity in layout:
            found["entity " + entity.dxf.handle] = describe(entity)
    for block in doc.blocks:
        if block.is_any_layout:
            continue
        for entity in block:
            found["block entity " + entity.dxf.handle] = describe(entity)
        found["block " + block.name] = block.block.dxf.handle
    for layer in doc.layers:
        found["layer " + layer.dxf.name] = layer_state(layer)
    for style in doc.styles:
        found["style " + style.dxf.name] = style.dxf.font
    if doc.dxfversion > "AC1009":  # An R12 file has none; the reader makes its own.
        for obj in doc.objects:
            found["object " + obj.dxf.handle] = obj.dxftype()
        found["xrecord"] = list(doc.rootdict["SURVEY_DATA"].tags) if "SURVEY_DATA" in \
            doc.rootdict else None
        found["groups"] = sorted(name for name, _ in doc.groups)
    return found, doc


def compare(old_path, new_path):
    old, _ = inventory(old_path)
    new, doc = inventory(new_path)
    differences = 0
    for key in sorted(set(old) | set(new)):
        if old.get(key) != new.get(key):
            print(f"{key}:\n  was {old.get(key)}\n  now {new.get(key)}")
            differences += 1
    auditor = doc.audit()
    for error in auditor.errors:
        print("audit error:", error.message)
    for fix in auditor.fixes:
        print("audit fix:", fix.message)
    differences += len(auditor.errors) + len(auditor.fixes)
    sys.exit(1 if differences else 0)


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(*sys.argv[2:])
    elif sys.argv[1] == "show":
        print(describe(ezdxf.readfile(sys.argv[2]).entitydb[sys.argv[3]]))
    else:
        compare(*sys.argv[2:])
