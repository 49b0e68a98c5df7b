#!/usr/bin/python3
# check_dxf.py FILE -- the drawing writer's tests read every file they write with ezdxf
# (Debian's python3-ezdxf) as a CAD program would: exit 0 when it reads, its audit finds no
# error and nothing to fix, and every entity names a layer of the LAYER table and every
# text a style of the STYLE table; 1 when not (the reasons printed); 2 when unreadable;
# 77 when ezdxf is missing.
import sys
try:
    import ezdxf
    from ezdxf.lldxf.const import DXFStructureError
except ImportError:
    print("ezdxf missing: apt-get install python3-ezdxf")
    sys.exit(77)

try:
    doc = ezdxf.readfile(sys.argv[1])
except (IOError, DXFStructureError, ValueError, UnicodeDecodeError) as e:
    print(f"cannot read: {type(e).__name__}: {e}")
    sys.exit(2)

layers = {l.dxf.name.upper() for l in doc.layers}
styles = {s.dxf.name.upper() for s in doc.styles}
problems = []
spaces = [doc.modelspace()] + [b for b in doc.blocks if not b.name.startswith("*")]
for space in spaces:
    for e in space:
        if e.dxf.layer.upper() not in layers:
            problems.append(f"layer '{e.dxf.layer}' of {e.dxftype()} is not in the LAYER table")
        if e.dxftype() in ("TEXT", "ATTRIB", "ATTDEF") and e.dxf.style.upper() not in styles:
            problems.append(f"style '{e.dxf.style}' of {e.dxftype()} is not in the STYLE table")
auditor = doc.audit()
problems += [f"audit error {x.code}: {x.message}" for x in auditor.errors]
problems += [f"audit fix {x.code}: {x.message}" for x in auditor.fixes]
for p in problems:
    print(p)
sys.exit(1 if problems else 0)
