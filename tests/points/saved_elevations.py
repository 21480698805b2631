"""Prints, for each reference of a block in a saved drawing, its insertion point and the value of
its attribute with the given tag (the rest of the arguments), one reference on a line: X Y Z VALUE."""
import sys

import ezdxf

document = ezdxf.readfile(sys.argv[1])
if document.audit().has_errors:
    sys.exit("audit found errors")
for reference in document.modelspace().query("INSERT"):
    if reference.dxf.name.lower() != sys.argv[2].lower():
        continue
    x, y, z = reference.dxf.insert
    print(repr(x), repr(y), repr(z), reference.get_attrib_text(" ".join(sys.argv[3:])))
