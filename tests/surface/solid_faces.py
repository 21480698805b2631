"""Prints what another reader shows of the one solid among the triangles of model space of a saved drawing.

solid_faces.py FILE [PNG]   prints "faces N volume V", of every face it shows; draws it into PNG
"""
import sys

import ezdxf


def meshes(entity):
    if entity.dxftype() == "INSERT":
        for inner in entity.virtual_entities():
            yield from meshes(inner)
    elif entity.dxftype() == "POLYLINE" and entity.is_poly_face_mesh:
        yield entity


def triple(p, q, r):
    return (p[0] * (q[1] * r[2] - q[2] * r[1]) - p[1] * (q[0] * r[2] - q[2] * r[0])
            + p[2] * (q[0] * r[1] - q[1] * r[0]))


def main(path, png=None):
    doc = ezdxf.readfile(path)
    shown = [e for e in doc.modelspace() if e.dxftype() == "INSERT" or any(meshes(e))]
    if len(shown) != 1:
        sys.exit(f"model space holds {len(shown)} solids")
    faces = 0
    six_times = 0.0
    origin = None
    for mesh in meshes(shown[0]):
        for face in mesh.faces():
            corners = [v.dxf.location for v in face[:-1]]
            origin = origin or corners[0]
            corners = [(c - origin).xyz for c in corners]
            faces += 1
            for k in range(1, len(corners) - 1):
                six_times += triple(corners[0], corners[k], corners[k + 1])
    print(f"faces {faces} volume {six_times / 6!r}")
    if png:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
        from ezdxf.addons.drawing import Frontend, RenderContext
        from ezdxf.addons.drawing.matplotlib import MatplotlibBackend
        figure = plt.figure(figsize=(8, 8))
        axes = figure.add_axes([0, 0, 1, 1])
        Frontend(RenderContext(doc), MatplotlibBackend(axes)).draw_layout(doc.modelspace())
        figure.savefig(png, dpi=100)


if __name__ == "__main__":
    main(*sys.argv[1:])
