#!/usr/bin/python3
"""Writes the DXF plans of the plan import tests with ezdxf (run from this folder).

plan_r12.dxf    R12, Windows-1250: layer "Sieć" holds a POLYLINE A-B-C and a LINE B-D;
                layer "gaz" a LINE crossing A-B and a LINE crossing B-D; layer "inne" a
                LINE far away.
plan_r2000.dxf  R2000, UTF-8: the same network as a LWPOLYLINE A-B-C and a POLYLINE B-D
                on layer "Sieć wodna", and three LINEs P-Q, R-S, Q-R out of order on
                layer "działki" (one chain P-Q-R-S, crossing A-B-C twice and B-D once).
"""
import ezdxf

A, B, C, D = (100.0, 100.0), (200.0, 100.0), (300.0, 100.0), (200.0, 200.0)


def r12():
    doc = ezdxf.new("R12")
    doc.header["$DWGCODEPAGE"] = "ANSI_1250"
    for name in ("Sieć", "gaz", "inne"):
        doc.layers.add(name)
    msp = doc.modelspace()
    msp.add_polyline2d([A, B, C], dxfattribs={"layer": "Sieć"})
    msp.add_line(B, D, dxfattribs={"layer": "Sieć"})
    msp.add_line((150.0, 50.0), (150.0, 150.0), dxfattribs={"layer": "gaz"})
    msp.add_line((150.0, 180.0), (250.0, 180.0), dxfattribs={"layer": "gaz"})
    msp.add_line((1000.0, 1000.0), (1100.0, 1000.0), dxfattribs={"layer": "inne"})
    doc.saveas("plan_r12.dxf", encoding="cp1250")


def r2000():
    doc = ezdxf.new("R2000")
    for name in ("Sieć wodna", "działki"):
        doc.layers.add(name)
    msp = doc.modelspace()
    msp.add_lwpolyline([A, B, C], dxfattribs={"layer": "Sieć wodna"})
    msp.add_polyline3d([(200.0, 100.0, 101.5), (200.0, 200.0, 102.25)], dxfattribs={"layer": "Sieć wodna"})
    P, Q, R, S = (120.0, 50.0), (120.0, 150.0), (250.0, 150.0), (250.0, 50.0)
    msp.add_line(P, Q, dxfattribs={"layer": "działki"})
    msp.add_line(R, S, dxfattribs={"layer": "działki"})
    msp.add_line(Q, R, dxfattribs={"layer": "działki"})
    doc.saveas("plan_r2000.dxf", encoding="utf-8")


r12()
r2000()
