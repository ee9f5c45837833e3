#!/usr/bin/env python3
# The digests of the Julia pictures the tests expect, made apart from the
# program: the drawing rule written again here in plain Python, each single-
# precision operation rounded to the nearest single through struct (an
# operation on two singles done in double and then rounded to single gives
# the correctly rounded single), and the result checked against the rule's
# own figures before any digest is printed.
#
#   python3 tests/support/juliadigests.py X,Y ... [none] [probe]
#
# prints, for each press, the SHA-256 of the 220 x 220 picture's RGB bytes,
# rows top to bottom, as tests/support/pinnedpictures.cpp holds them; for
# "probe", that of the press (88, 88) drawn 440 x 220.
import struct, hashlib, sys
def f(v): return struct.unpack('<f', struct.pack('<f', v))[0]
W = H = 220.0
def param(x, y):
    a = f(x*2); b = f(-W + a); d = f(b*2); cx = f(d/W)
    a2 = f(y*2); b2 = f(-H + a2); d2 = f(b2*-2); cy = f(d2/H)
    return cx, cy
def render(px, py, w=220, h=220):
    # A press on the 220 x 220 catalogue, drawn on an area w x h.
    cx, cy = param(px, py)
    img = [[(0,0,0)]*w for _ in range(h)]
    R = h - 5
    def plot(p, q, c):
        if 0 <= p < w and 0 <= q < h: img[q][p] = c
    for p in range(w + 1):
        for q in range(h + 1):
            plot(p, R, (255,0,0))
            x = f(-2.0 + f(4.0*p/w)); y = f(2.0 - f(4.0*q/w))
            escaped = False
            for n in range(20):
                x1 = f(f(f(x*x) - f(y*y)) + cx)
                y1 = f(f(f(x*2)*y) + cy)
                s = f(f(x1*x1) + f(y1*y1))
                if s > 4: escaped = True; break
                x, y = x1, y1
            if escaped: plot(p, q, (0,0,0))
            else:
                v = f(s*100)
                r = min(255, round(4*v+30)); g = min(255, round(v+15))
                plot(p, q, (r, g, 0))
    for p in range(w + 1): plot(p, R, (0,0,0))
    return img
def digest(img):
    return hashlib.sha256(bytes(b for row in img for px in row for b in px)).hexdigest()
def stay(img): return [(x,y) for y in range(220) for x in range(220) if img[y][x] != (0,0,0)]
def checks():
    # The rule's own figures, by hand: counts and colours of the pixels that stay.
    none = render(0, 0); assert not stay(none)
    c0 = render(110, 110); assert len(stay(c0)) == 9477 and c0[110][110] == (30, 15, 0)
    for (x, y) in [(165, 110), (55, 110), (110, 55), (110, 165)]: assert c0[y][x] == (255, 115, 0)
    m2 = render(0, 110); assert sorted(stay(m2)) == sorted((x, 110) for x in range(220)) and m2[110][110] == (255, 255, 0)
    c11 = render(165, 55); assert sorted(stay(c11)) == sorted([(55, 55), (165, 165), (110, 55), (110, 165)])
    assert c11[55][55] == c11[165][165] == (255, 215, 0) and c11[55][110] == c11[165][110] == (255, 115, 0)


if __name__ == '__main__':
    checks()
    for arg in sys.argv[1:]:
        if arg == 'probe':
            # The press (88, 88) on an area 440 x 220, whose progress row runs
            # through the set: the core's check before any picture is used.
            probe = render(88, 88, 440, 220)
            assert sum(probe[214][x] != (0,0,0) for x in range(440)) > 100 and not any(probe[215][x] != (0,0,0) for x in range(440))
            print('probe', digest(probe))
        elif arg == 'none':
            print('none', digest(render(0, 0)))  # an empty press counts as 0
        else:
            x, y = map(int, arg.split(','))
            print(x, y, digest(render(x, y)))
