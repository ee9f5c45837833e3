// The Julia picture a press must leave in Pic2, made apart from the program:
// the drawing rule written again in plain JavaScript, as
// tests/support/juliadigests.py writes it in Python, each single-precision
// operation rounded to the nearest single (Math.fround of the double result,
// which is the correctly rounded single for these operations), and checked
// against the rule's own figures before any picture is handed out.
const f = Math.fround;
const Size = 220; // pixels, both sides of both pictures

// Round half to even, as the rule rounds a colour component.
function roundHalfEven(value) {
    const floor = Math.floor(value);
    const rest = value - floor;
    if (rest > 0.5)
        return floor + 1;
    if (rest < 0.5)
        return floor;
    return floor % 2 === 0 ? floor : floor + 1;
}

// c of a press on the 220 x 220 catalogue, an empty press counting as 0.
function parameter(px, py) {
    const cx = f(f(f(-Size + f(px * 2)) * 2) / Size);
    const cy = f(f(f(-Size + f(py * 2)) * -2) / Size);
    return [cx, cy];
}

// The picture as a canvas reads back: RGBA rows, top to bottom.
function render(px, py) {
    const [cx, cy] = parameter(px, py);
    const rgba = Buffer.alloc(Size * Size * 4);
    for (let i = 3; i < rgba.length; i += 4)
        rgba[i] = 255;
    const row = Size - 5; // the progress row, black once the run is over
    const plot = (p, q, r, g) => {
        if (p >= 0 && q >= 0 && p < Size && q < Size)
            rgba.set([r, g, 0, 255], (q * Size + p) * 4);
    };
    for (let p = 0; p <= Size; ++p) {
        for (let q = 0; q <= Size; ++q) {
            let x = f(-2 + f(4 * p / Size));
            let y = f(2 - f(4 * q / Size));
            let escaped = false;
            let s = 0;
            for (let n = 0; n < 20; ++n) {
                const x1 = f(f(f(x * x) - f(y * y)) + cx);
                const y1 = f(f(f(x * 2) * y) + cy);
                s = f(f(x1 * x1) + f(y1 * y1));
                if (s > 4) {
                    escaped = true;
                    break;
                }
                [x, y] = [x1, y1];
            }
            if (escaped) {
                plot(p, q, 0, 0);
            } else {
                const v = f(s * 100);
                plot(p, q, Math.min(255, roundHalfEven(4 * v + 30)), Math.min(255, roundHalfEven(v + 15)));
            }
        }
    }
    for (let p = 0; p < Size; ++p)
        plot(p, row, 0, 0);
    return rgba;
}

const pixel = (rgba, x, y) => [...rgba.subarray((y * Size + x) * 4, (y * Size + x) * 4 + 3)];
const staying = rgba => {
    const points = [];
    for (let y = 0; y < Size; ++y)
        for (let x = 0; x < Size; ++x)
            if (pixel(rgba, x, y).some(v => v !== 0))
                points.push(`${x},${y}`);
    return points;
};

// The rule's own figures, by hand: counts and colours of the pixels that stay.
function check() {
    const fail = what => { throw new Error(`the Julia oracle is wrong: ${what}`); };
    if (staying(render(0, 0)).length !== 0)
        fail('c = -2 + 2i keeps a pixel');
    const c0 = render(110, 110);
    if (staying(c0).length !== 9477 || pixel(c0, 110, 110).join() !== '30,15,0')
        fail('c = 0');
    for (const [x, y] of [[165, 110], [55, 110], [110, 55], [110, 165]])
        if (pixel(c0, x, y).join() !== '255,115,0')
            fail(`c = 0 at ${x}, ${y}`);
    const m2 = render(0, 110);
    if (staying(m2).sort().join() !== Array.from({ length: Size }, (_, x) => `${x},110`).sort().join()
        || pixel(m2, 110, 110).join() !== '255,255,0')
        fail('c = -2');
    const c11 = render(165, 55);
    if (staying(c11).sort().join() !== ['55,55', '165,165', '110,55', '110,165'].sort().join()
        || pixel(c11, 55, 55).join() !== '255,215,0' || pixel(c11, 110, 55).join() !== '255,115,0')
        fail('c = 1 + i');
}

let checked = false;
const drawn = new Map();

// What Pic2 shows after a press at (x, y), or none (null), and the button.
export function juliaPicture(x, y) {
    if (!checked) {
        check();
        checked = true;
    }
    const key = x === null ? 'none' : `${x},${y}`;
    if (!drawn.has(key))
        drawn.set(key, render(x ?? 0, y ?? 0));
    return drawn.get(key);
}
