// Writes the program's icon, an XPM file, as a PNG data URL for the page's
// <link rel="icon">:            node pageicon.mjs ICON.xpm
// or as a PNG file SCALE times as large, each of its pixels a SCALE x SCALE
// block, for the web app manifest: node pageicon.mjs ICON.xpm SCALE OUT.png
import { readFileSync, writeFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';

const [xpm, scaleArgument, out] = process.argv.slice(2);
const scale = scaleArgument === undefined ? 1 : Number(scaleArgument);
if (!Number.isInteger(scale) || scale < 1)
    throw new Error(`the scale must be a whole number from 1 up, not ${scaleArgument}`);
const source = readFileSync(xpm, 'latin1');
const strings = [...source.matchAll(/"([^"]*)"/g)].map(match => match[1]);
const [xpmWidth, xpmHeight, colourCount, charsPerPixel] = strings[0].trim().split(/\s+/).map(Number);
const [width, height] = [xpmWidth * scale, xpmHeight * scale];

// Each colour line: the pixel's characters, then "c" and #RRGGBB or None.
const colours = new Map();
for (const line of strings.slice(1, 1 + colourCount)) {
    const key = line.slice(0, charsPerPixel);
    const value = line.slice(charsPerPixel).trim().split(/\s+/)[1];
    colours.set(key, /^none$/i.test(value) ? [0, 0, 0, 0]
        : [1, 3, 5].map(i => parseInt(value.slice(i, i + 2), 16)).concat(255));
}

// Rows of RGBA pixels, each after its filter byte: 0 (none) for the first
// row of each block, 2 (up, all zeros) for the rows that repeat it, which
// makes the large icons a fraction of their size.
const rows = Buffer.alloc(height * (1 + width * 4));
const xpmRows = strings.slice(1 + colourCount, 1 + colourCount + xpmHeight);
for (let y = 0; y < height; ++y) {
    const row = xpmRows[Math.floor(y / scale)];
    if (y % scale !== 0) {
        rows[y * (1 + width * 4)] = 2;
        continue;
    }
    for (let x = 0; x < width; ++x) {
        const at = Math.floor(x / scale) * charsPerPixel;
        Buffer.from(colours.get(row.slice(at, at + charsPerPixel))).copy(rows, y * (1 + width * 4) + 1 + x * 4);
    }
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k)
        c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
});
const crc32 = bytes => {
    let c = 0xffffffff;
    for (const byte of bytes)
        c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
};
const chunk = (type, body) => {
    const typed = Buffer.concat([Buffer.from(type, 'latin1'), body]);
    const length = Buffer.alloc(4);
    length.writeUInt32BE(body.length);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(typed));
    return Buffer.concat([length, typed, crc]);
};

const header = Buffer.alloc(13);
header.writeUInt32BE(width, 0);
header.writeUInt32BE(height, 4);
header.set([8, 6, 0, 0, 0], 8); // 8 bits, RGBA, deflate, no filter set, not interlaced
const png = Buffer.concat([
    Buffer.from('89504e470d0a1a0a', 'hex'),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
]);
if (out === undefined)
    process.stdout.write(`data:image/png;base64,${png.toString('base64')}`);
else
    writeFileSync(out, png);
