// What the browser tests share: the three engines (headless Chromium through
// Playwright, Firefox ESR through puppeteer-core, WebKitGTK through its
// WebDriver), the served site, the page's geometry, reading canvases back and
// the desktop core's pictures.
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

import { firefoxPage, launchFirefox } from './firefox.mjs';
import { startServer } from './server.mjs';
import { launchWebKit, webkitPage } from './webkit.mjs';

const setting = name => {
    const value = process.env[name];
    if (!value)
        throw new Error(`${name} is not set: run these tests through ctest in the web build`);
    return value;
};

export const siteAddress = setting('JULIA_CATALOGUE_SITE_ADDRESS');
export const pageAddress = setting('JULIA_CATALOGUE_PAGE_ADDRESS');
export const restingCaption = `Cataloga gli insiemi di Julia - dal sito ${siteAddress}`;
export const busyCaption = 'Attendere prego...';

export const PictureSize = 220; // pixels, both areas
// Where the drawable regions lie in the window, in CSS pixels at scale 1.
export const Pic1Origin = { x: 2, y: 2 };
export const Pic2Origin = { x: 250, y: 2 };
export const ButtonCentre = { x: 480 + 44, y: 36 };
export const WindowSize = { width: 572, height: 334 };

// Headless Chromium with no traffic beyond this machine: every request that
// the tests do not answer themselves goes to a closed port on the loopback.
export const browserArguments = ['--headless=new', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--disable-gpu', '--proxy-server=http://127.0.0.1:9'];

// The engines that the suites that run in several engines run in, and the
// languages of the browser that those that run in several languages run in:
// both as ctest gives them (JULIA_CATALOGUE_ENGINES, _LANGUAGES), by
// default Chromium and Firefox, in a language of the decimal point and one of
// the comma. "C" is the language of a bare machine, which no browser maps to
// a number format.
export const engines = (process.env.JULIA_CATALOGUE_ENGINES || 'chromium,firefox').split(',');
export const languages = (process.env.JULIA_CATALOGUE_LANGUAGES || 'en-US,it-IT').split(',');
// The decimal separator that the desktop writes in that language.
export const separatorOf = language => (/^it\b/.test(language) ? ',' : '.');
// WebKit takes its language from LANG as it is: a locale's name.
const webkitLocales = { 'en-US': 'en_US.UTF-8', 'it-IT': 'it_IT.UTF-8', C: 'C.UTF-8' };

// A browser of that engine and the site's server. Firefox and WebKit take
// their language at launch (`language`); Chromium takes it by context. The
// language is by default the first of the suite's languages. A suite that
// takes screenshots says so (`photographed`): WebKit draws for them the way
// it draws for its users, composited.
export async function launchBrowser({ engine = 'chromium', language = languages[0], photographed = false } = {}) {
    const home = setting('JULIA_CATALOGUE_BROWSER_HOME');
    const browser = engine === 'firefox'
        ? await launchFirefox(setting('JULIA_CATALOGUE_FIREFOX'), join(home, 'firefox'), language)
        : engine === 'webkit'
        ? await launchWebKit(join(home, 'webkit'), webkitLocales[language] ?? language, { photographed })
        : await chromium.launch({
            executablePath: setting('JULIA_CATALOGUE_CHROMIUM'),
            // A bare machine's language is the process's own.
            ...(language === 'C' ? { env: { ...process.env, LANG: 'C.UTF-8', LC_ALL: '', LANGUAGE: '' } } : {}),
            headless: true,
            // Chromium's sandbox needs user namespaces, which it refuses as root.
            chromiumSandbox: process.getuid() !== 0,
            args: browserArguments,
        });
    const server = await startServer(setting('JULIA_CATALOGUE_SITE'));
    return {
        engine,
        language,
        browser,
        server,
        // The server ends even when the browser's end fails, so that
        // nothing keeps the suite from ending.
        close: async () => {
            try {
                await browser.close();
            } finally {
                await server.close();
            }
        },
    };
}

// A page in a context of its own, not yet navigated. Chromium's options go
// to browser.newContext (locale, deviceScaleFactor, javaScriptEnabled...).
// With `record`, the page records its calls (takeCalls).
export async function newPage({ engine, browser }, { record = false, ...options } = {}) {
    const viewport = options.viewport ?? WindowSize;
    if (engine === 'firefox')
        return firefoxPage(browser, { viewport, initScripts: record ? [[recordCalls, { openPages: false }]] : [] });
    if (engine === 'webkit')
        return webkitPage(browser, { viewport, initScripts: record ? [[recordCalls, { openPages: false }]] : [] });
    const context = await browser.newContext({ viewport, ...options });
    if (record)
        await context.addInitScript(recordCalls, { openPages: true });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', error => errors.push(error));
    page.errors = errors;
    return page;
}

// The catalogue is on its canvas.
export const catalogueShown = page => page.waitForFunction(() =>
    document.getElementById('Pic1').getContext('2d').getImageData(0, 0, 1, 1).data[3] === 255);

// A new page with the site loaded and its catalogue on the canvas.
export async function openPage(session, options = {}) {
    const page = await newPage(session, options);
    await page.goto(session.server.address);
    await catalogueShown(page);
    return page;
}

// A canvas's pixels as RGBA rows, read back exactly and sent as base64.
export async function readCanvas(page, id) {
    const base64 = await page.evaluate(canvasId => {
        const canvas = document.getElementById(canvasId);
        const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000)
            text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return btoa(text);
    }, id);
    return Buffer.from(base64, 'base64');
}

// The desktop build's picture of that name (see desktoppictures.cpp).
export function desktopPicture(name) {
    const folder = setting('JULIA_CATALOGUE_DESKTOP_PICTURES');
    const file = join(folder, name);
    if (!existsSync(file))
        throw new Error(`${file} is missing: build the desktop build (scripts/test.sh does) and point `
            + 'JULIA_CATALOGUE_DESKTOP_PICTURES at its tests/web/desktop-pictures');
    return readFileSync(file);
}

export function desktopMachine() {
    return readFileSync(join(setting('JULIA_CATALOGUE_DESKTOP_PICTURES'), 'machine.txt'), 'latin1').trim();
}

export const pixelAt = (rgba, x, y) => [...rgba.subarray((y * PictureSize + x) * 4, (y * PictureSize + x) * 4 + 3)];

// Equal to the last bit; otherwise says how many pixels differ and where.
export function assertSamePicture(actual, expected, what) {
    assert.equal(actual.length, expected.length, `${what}: size`);
    if (actual.equals(expected))
        return;
    let differing = 0, first = null;
    for (let p = 0; p < actual.length / 4; ++p) {
        if (actual.compare(expected, p * 4, p * 4 + 4, p * 4, p * 4 + 4) !== 0) {
            ++differing;
            first ??= p;
        }
    }
    const [x, y] = [first % PictureSize, Math.floor(first / PictureSize)];
    assert.fail(`${what}: ${differing} pixels differ, the first at (${x}, ${y}): `
        + `${pixelAt(actual, x, y)} instead of ${pixelAt(expected, x, y)}`);
}

// Two display frames later: input that the browser holds for the next frame,
// such as a finger's moves, has been handled by then.
export const settle = page =>
    page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve))));

// The canvas shows `expected` once the input sent so far has been handled:
// looked at after it settled, and again each frame up to a limit.
export async function expectCanvas(page, id, expected, what, limitMs = 5000) {
    const end = Date.now() + limitMs;
    for (;;) {
        await settle(page);
        const actual = await readCanvas(page, id);
        if (actual.equals(expected) || Date.now() > end)
            return assertSamePicture(actual, expected, what);
    }
}

// A picture with a one-pixel black outline of the rectangle with these
// corners, far corner included, clipped to the picture.
export function withFrame(rgba, x1, y1, x2, y2) {
    const out = Buffer.from(rgba);
    const [left, right] = [Math.min(x1, x2), Math.max(x1, x2)];
    const [top, bottom] = [Math.min(y1, y2), Math.max(y1, y2)];
    const black = (x, y) => {
        if (x >= 0 && y >= 0 && x < PictureSize && y < PictureSize)
            out.set([0, 0, 0, 255], (y * PictureSize + x) * 4);
    };
    for (let x = left; x <= right; ++x) {
        black(x, top);
        black(x, bottom);
    }
    for (let y = top; y <= bottom; ++y) {
        black(left, y);
        black(right, y);
    }
    return out;
}

export function withPixel(rgba, x, y, colour) {
    const out = Buffer.from(rgba);
    out.set([...colour, 255], (y * PictureSize + x) * 4);
    return out;
}

// The middle of a picture pixel on the page, in CSS pixels at scale 1.
export const onPicture = (origin, x, y) => ({ x: origin.x + x + 0.5, y: origin.y + y + 0.5 });

// The table of presses shared with the desktop build: how, and the pixel.
export function presses() {
    return readFileSync(new URL('./presses.txt', import.meta.url), 'latin1').split('\n')
        .map(line => line.trim().split(/\s+/))
        .filter(fields => fields[0] && !fields[0].startsWith('#'))
        .map(([how, x, y]) => x === undefined
            ? { how, name: 'julia-none.rgba' }
            : { how, x: Number(x), y: Number(y), name: `julia-${x}-${y}.rgba` });
}

// Records in the page, in the order they happen, the captions set, each
// with a digest of what Pic2 shows at that moment, the pictures put on a
// canvas (with the time since navigation began) and the pages asked for,
// which it opens only with `openPages`.
function recordCalls({ openPages }) {
    window.juliaCalls = [];
    // FNV-1a over Pic2's pixels, read as the caption is set.
    window.juliaPic2Digest = () => {
        const canvas = document.getElementById('Pic2');
        const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let hash = 0x811c9dc5;
        for (let i = 0; i < bytes.length; ++i)
            hash = Math.imul(hash ^ bytes[i], 0x01000193) >>> 0;
        return hash.toString(16);
    };
    const title = Object.getOwnPropertyDescriptor(Document.prototype, 'title');
    Object.defineProperty(Document.prototype, 'title', {
        ...title,
        set(text) {
            const pic2 = document.getElementById('Pic2') ? window.juliaPic2Digest() : null;
            window.juliaCalls.push({ caption: text, pic2 });
            title.set.call(this, text);
        },
    });
    const open = window.open;
    window.open = function (address, ...rest) {
        window.juliaCalls.push({ open: String(address) });
        return openPages ? open.call(this, address, ...rest) : null;
    };
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        window.juliaCalls.push({ put: this.canvas.id, at: performance.now() });
        return put.apply(this, args);
    };
}

// The calls recorded since the last look, and no longer kept in the page.
export const takeCalls = page => page.evaluate(() => window.juliaCalls.splice(0));

// The digest of what Pic2 shows now, as recordCalls makes it.
export const pic2Digest = page => page.evaluate(() => window.juliaPic2Digest());
